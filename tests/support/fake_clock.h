#pragma once

#include "core/platform/clock.h"

namespace kav::test {

// A clock that stands still until told to move, so ids and file names are predictable.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(qint64 microseconds = 1'700'000'000'000'000) : m_micros(microseconds) {}
  qint64 nowMicroseconds() const override { return m_micros; }
  void set(qint64 microseconds) { m_micros = microseconds; }
  void advance(qint64 microseconds) { m_micros += microseconds; }

 private:
  qint64 m_micros;
};

}  // namespace kav::test
