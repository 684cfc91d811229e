/*
 * Adds up finished start/stop spans in microseconds and counts an open span only when read, so
 * paused time is left out.
 */
#include "narration_stopwatch.h"

#include <chrono>

namespace kav {

void NarrationStopwatch::start() {
  if (m_running) return;
  m_running = true;
  m_startedAt = m_clock->nowMicroseconds();
}

void NarrationStopwatch::stop() {
  if (!m_running) return;
  m_accumulated += m_clock->nowMicroseconds() - m_startedAt;
  m_running = false;
}

// Leaves m_running alone: a running stopwatch counts on from zero, a stopped one stays stopped.
void NarrationStopwatch::reset() {
  m_accumulated = 0;
  m_startedAt = m_clock->nowMicroseconds();
}

qint64 NarrationStopwatch::elapsedMilliseconds() const {
  const qint64 running = m_running ? m_clock->nowMicroseconds() - m_startedAt : 0;
  return (m_accumulated + running) / 1000;
}

qint64 SteadyClock::nowMicroseconds() const {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace kav
