#pragma once

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QCoro/QCoroTask>
#include <chrono>
#include <functional>
#include <optional>

#include "run_scheduler.h"

namespace kav {
class EngineOperation;
class ProcessGroup;
}

namespace kav::engine {

// Thrown by confirmTool when the tool an operation started with failed its check but another
// candidate works: the operation's runs are void, and it can start again.
struct ToolReplaced {};

// Finds ffmpeg once and runs it with argument lists (never through a shell). Every run belongs
// to one operation, which alone its cancel or its failure stops; runs of all operations take
// their turns from one scheduler, and each child dies with this process.
class FfmpegToolRunner : public QObject {
  Q_OBJECT
 public:
  explicit FfmpegToolRunner(QObject* parent = nullptr);
  ~FfmpegToolRunner() override;

  // The working tool; remembered once found, searched again while missing. Throws ffmpeg_missing,
  // or export_cancelled when the operation is cancelled during the search. While a check started
  // by resolveAhead is running, its candidate.
  QCoro::Task<QString> resolve(EngineOperation* operation);
  // Takes the first candidate at once and checks its "-version" beside the runs that use it, so
  // an operation does not wait for the check before its first run. Throws ffmpeg_missing, before
  // anything starts, when there is no candidate at all. Nothing to do once a tool is known.
  void resolveAhead();
  // Completes once the tool the runs used is known to work; at once when nothing is being
  // checked. Throws export_cancelled after a cancel; when the check failed, ffmpeg_missing, or
  // ToolReplaced when another candidate works (the runs so far used a broken tool).
  QCoro::Task<> confirmTool(EngineOperation* operation);
  // Seconds of output the tool has written, as it reports them while it runs.
  using ProgressSink = std::function<void(double outputSeconds)>;

  // Completes when the tool exits with 0; throws export_cancelled or ffmpeg_failed. With a sink
  // the tool reports its progress on its standard output instead of its status line. The run
  // waits for its turn as `demand` describes it.
  QCoro::Task<> run(EngineOperation* operation, QStringList arguments, ProgressSink onProgress = {},
                    RunDemand demand = {});
  // The whole error output, whatever the exit status; throws export_cancelled after a cancel.
  QCoro::Task<QString> runAndCapture(EngineOperation* operation, QStringList arguments);
  // Every step that is not a tool run checks here, so a cancel between runs is never lost.
  static void throwIfCancelled(const EngineOperation* operation);

  // Stops the runs of every operation: the tool turned out not to work, or the engine goes.
  void stopAll();
  // How long each candidate may take to answer "-version" (tests shorten it).
  void setVersionCheckLimit(std::chrono::milliseconds limit) { m_versionCheckLimit = limit; }
  bool isRunning() const;
  RunScheduler& scheduler() { return *m_scheduler; }

 signals:
  // A check started by resolveAhead has ended.
  void toolChecked();

 private:
  struct Outcome {
    QString errorOutput;
    bool succeeded = false;
  };
  QCoro::Task<Outcome> execute(EngineOperation* operation, QStringList arguments, ProgressSink onProgress,
                               RunDemand demand);

  QCoro::Task<> checkAhead(QString candidate);
  void killAll();

  std::optional<QString> m_tool;
  // The candidate resolveAhead took, until confirmTool has seen its check end.
  std::optional<QString> m_unconfirmed;
  std::optional<bool> m_checkPassed;
  ProcessGroup* m_versionChecks;
  std::chrono::milliseconds m_versionCheckLimit;
  RunScheduler* m_scheduler;
  QList<QPointer<QProcess>> m_running;
};

}  // namespace kav::engine
