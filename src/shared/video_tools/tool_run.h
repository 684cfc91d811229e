#pragma once

#include "video_engine/engine_operation.h"
#include "video_engine/export_types.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

namespace kav {

class Clock;
class VideoLibrary;

// One quick tool's engine run as its controller holds it: the running flag, the tool's own
// engine operation (its progress and its cancel, which no other caller's reaches), and the
// library record of a finished video. It outlives the views, so a view rebuilt while the run
// goes on sees it running and can cancel it, and no second run starts beside it.
class ToolRun : public QObject {
  Q_OBJECT
 public:
  // The library and the clock must outlive the run.
  ToolRun(VideoLibrary& library, const Clock& clock, QObject* parent = nullptr);

  bool isRunning() const { return m_running; }
  // Handed to each engine call of the run.
  EngineOperation* operation() { return &m_operation; }

  // Marks the run begun; false while one is already running.
  bool begin();
  void end();
  // Stops the run at once; nothing while none runs.
  void cancel();
  bool cancelRequested() const { return m_cancelRequested; }
  // For the steps before the engine call: the engine clears its flag when its operation starts.
  void throwIfCancelled() const;
  // The run's video, recorded in the library, unless a cancel came just as the engine finished
  // (the file then goes and export_cancelled is thrown). A batch keeps each of its videos.
  QCoro::Task<ExportResult> keep(ExportResult result, QString preset);

  // Ends the run when it goes out of scope, whatever way the run ends.
  class Scope {
   public:
    explicit Scope(ToolRun& run) : m_run(&run) {}
    ~Scope() {
      if (m_run) m_run->end();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    QPointer<ToolRun> m_run;
  };

 signals:
  void runningChanged();
  // The engine's progress of this tool's run only.
  void progress(const kav::ExportProgress& event);

 private:
  VideoLibrary& m_library;
  const Clock& m_clock;
  EngineOperation m_operation;
  bool m_running = false;
  bool m_cancelRequested = false;
};

}  // namespace kav
