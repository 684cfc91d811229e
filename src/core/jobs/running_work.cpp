/*
 * Stops the registered runs and holds back the quit until none is running or the polls run out.
 * The first check is made at once, so with nothing running the quit needs no timer.
 */
#include "core/jobs/running_work.h"

#include <QCoreApplication>
#include <algorithm>

namespace kav {

namespace {
constexpr int kStopPollMs = 50;
// How long a stopped run may take to end before the application goes anyway.
constexpr int kStopPolls = 100;
}  // namespace

RunningWork::RunningWork(std::function<void()> quit, QObject* parent)
    : QObject(parent), m_quit(quit ? std::move(quit) : [] { QCoreApplication::quit(); }) {
  m_poll.setInterval(kStopPollMs);
  connect(&m_poll, &QTimer::timeout, this, &RunningWork::quitWhenStopped);
}

bool RunningWork::anyRunning() const {
  return std::any_of(m_kinds.begin(), m_kinds.end(), [](const Kind& kind) { return kind.running(); });
}

void RunningWork::stopAllAndQuit() {
  for (const Kind& kind : m_kinds)
    if (kind.running()) kind.stop();
  m_pollsLeft = kStopPolls;
  quitWhenStopped();
  // Zero polls left means quitWhenStopped has already quit, so the timer must not start.
  if (m_pollsLeft > 0 && !m_poll.isActive()) m_poll.start();
}

void RunningWork::quitWhenStopped() {
  // The count drops only while something runs; 100 polls at 50 ms give about five seconds.
  if (anyRunning() && --m_pollsLeft > 0) return;
  m_poll.stop();
  m_pollsLeft = 0;
  m_quit();
}

}  // namespace kav
