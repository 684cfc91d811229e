#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QCoro/QCoroTask>
#include <chrono>

namespace kav {

// Waits for a started process to end, at most `limit`. A process still running then is killed.
// True only when it ended by itself, in time (its exit code is then the caller's to read).
QCoro::Task<bool> finishWithin(QProcess& process, std::chrono::milliseconds limit);

// The short helper runs (version checks, probes, thumbnail frames) a service has in flight, so
// that all of them can be stopped at once: a cancel, or the application quitting.
class ProcessGroup : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  ~ProcessGroup() override { stopAll(); }

  void track(QProcess* process);
  // Kills every tracked process that still runs; their waits then end with false.
  void stopAll();

 private:
  QList<QPointer<QProcess>> m_processes;
};

}  // namespace kav
