#pragma once

// QtTest's check macros report to QtTest's own logger, which only exists inside QTest::qExec.
// Under GoogleTest a failed QVERIFY, QCOMPARE or QTRY_* is silent and the test passes (after a
// timed-out QTRY also waited twice its time again for a debug message). This header makes them
// GoogleTest failures that end the test, as they end a QtTest function; the build includes it
// first in every test file.

#include <QDebug>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace kav::test::qt_checks {

template <typename T>
std::string describe(const T& value) {
  if constexpr (requires(QDebug debug) { debug << value; }) {
    QString text;
    QDebug(&text).nospace() << value;
    return text.toStdString();
  } else {
    return ::testing::PrintToString(value);
  }
}

}  // namespace kav::test::qt_checks

#undef QVERIFY
#define QVERIFY(statement)                                                 \
  do {                                                                     \
    if (!static_cast<bool>(statement)) {                                   \
      ADD_FAILURE_AT(__FILE__, __LINE__) << "QVERIFY(" #statement ")";     \
      return;                                                              \
    }                                                                      \
  } while (false)

#undef QVERIFY2
#define QVERIFY2(statement, description)                                                        \
  do {                                                                                          \
    if (!static_cast<bool>(statement)) {                                                        \
      ADD_FAILURE_AT(__FILE__, __LINE__) << "QVERIFY2(" #statement "): " << (description);      \
      return;                                                                                   \
    }                                                                                           \
  } while (false)

#undef QCOMPARE
#define QCOMPARE(actual, expected)                                                               \
  do {                                                                                           \
    const auto& kavActual = (actual);                                                            \
    const auto& kavExpected = (expected);                                                        \
    if (!(kavActual == kavExpected)) {                                                           \
      ADD_FAILURE_AT(__FILE__, __LINE__) << "QCOMPARE(" #actual ", " #expected ")\n  actual:   " \
                                         << ::kav::test::qt_checks::describe(kavActual)          \
                                         << "\n  expected: "                                     \
                                         << ::kav::test::qt_checks::describe(kavExpected);       \
      return;                                                                                    \
    }                                                                                            \
  } while (false)

#undef QFAIL
#define QFAIL(message)                                     \
  do {                                                     \
    ADD_FAILURE_AT(__FILE__, __LINE__) << (message);       \
    return;                                                \
  } while (false)

// No second wait after a timeout: the failure is reported at once.
#undef QTRY_TIMEOUT_DEBUG_IMPL
#define QTRY_TIMEOUT_DEBUG_IMPL(expr, timeoutValue, step)
