#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace kav::test {

// QCoro::waitFor never returns when the awaited task throws, so failures are turned into a
// value inside a coroutine first: the message of the Error thrown, or nothing on success.
template <typename Error, typename T>
QCoro::Task<std::optional<QString>> failureOf(QCoro::Task<T> task) {
  try {
    co_await task;
  } catch (const Error& error) {
    co_return error.message();
  }
  co_return std::nullopt;
}

}  // namespace kav::test
