#pragma once

#include "video_engine/export_types.h"

#include <QObject>

namespace kav {

// One engine call as its caller sees it: its own runs, progress, cancel and failure. A caller
// keeps one for its calls and hands it to each; a cancel or a failure of one operation never
// reaches another's runs. A new call on the same operation starts it afresh (the cancel flag
// is cleared then, so a caller checks its own cancel before it calls).
class EngineOperation : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  // Sets the cancel flag and stops the operation's runs at once; the call then fails with
  // export_cancelled. Harmless while nothing runs.
  void cancel();
  bool cancelRequested() const { return m_cancelRequested; }
  // From the engine's start of a call to its end, success or failure.
  bool isRunning() const { return m_running; }

  // For the engine. A call begins: the flag and the progress so far are forgotten.
  void begin();
  void end();
  // Stops the runs without the cancel flag: a sibling run's failure has decided the outcome.
  void stopRuns();
  bool stopped() const { return m_stopped || m_cancelRequested; }
  // Queued to the listeners; the share never goes back within a call and is 1 at `done`.
  void publish(ExportProgress event);

 signals:
  void progress(const kav::ExportProgress& event);
  void runningChanged();
  // The runs in flight and those waiting for their turn end now.
  void stopRequested();

 private:
  bool m_cancelRequested = false;
  bool m_stopped = false;
  bool m_running = false;
  double m_highest = 0.0;
};

}  // namespace kav
