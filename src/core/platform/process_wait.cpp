/*
 * Bounds the wait for a child process and keeps track of running ones, so they can be killed
 * together.
 */
#include "process_wait.h"

#include <QCoro/QCoroProcess>

namespace kav {

QCoro::Task<bool> finishWithin(QProcess& process, std::chrono::milliseconds limit) {
  auto awaitable = qCoro(process);
  auto waiting = awaitable.waitForFinished(limit);
  const bool finished = co_await std::move(waiting);
  if (!finished && process.state() != QProcess::NotRunning) {
    process.kill();
    // kill() returns before the process has ended, so up to five more seconds are allowed for
    // that.
    auto ending = awaitable.waitForFinished(std::chrono::seconds(5));
    co_await std::move(ending);
  }
  co_return finished && process.exitStatus() == QProcess::NormalExit;
}

void ProcessGroup::track(QProcess* process) {
  // Processes deleted since the last call have become null pointers; dropping them keeps the list
  // from growing.
  m_processes.removeAll(QPointer<QProcess>());
  m_processes << process;
}

void ProcessGroup::stopAll() {
  const QList<QPointer<QProcess>> running = m_processes;
  m_processes.clear();
  for (const QPointer<QProcess>& process : running)
    if (process && process->state() != QProcess::NotRunning) process->kill();
}

}  // namespace kav

#include "moc_process_wait.cpp"
