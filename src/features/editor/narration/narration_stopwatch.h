#pragma once

#include "core/platform/clock.h"

namespace kav {

// Measures running time on a clock, keeping what it measured across stops.
class NarrationStopwatch {
 public:
  explicit NarrationStopwatch(const Clock& clock) : m_clock(&clock) {}

  void start();
  void stop();
  void reset();
  bool isRunning() const { return m_running; }
  qint64 elapsedMilliseconds() const;

 private:
  const Clock* m_clock;
  bool m_running = false;
  qint64 m_startedAt = 0;
  qint64 m_accumulated = 0;
};

// A clock for measuring intervals: never goes back when the wall clock is set.
class SteadyClock final : public Clock {
 public:
  qint64 nowMicroseconds() const override;
};

}  // namespace kav
