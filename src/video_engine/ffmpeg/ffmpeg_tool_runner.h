#pragma once

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QCoro/QCoroTask>
#include <chrono>
#include <functional>
#include <optional>

namespace kav {
class ProcessGroup;
}

namespace kav::engine {

// Thrown by confirmTool when the tool an operation started with failed its check but another
// candidate works: the operation's runs are void, and it can start again.
struct ToolReplaced {};

// Finds ffmpeg once, runs it with argument lists (never through a shell) and owns the current
// runs (several at once while an operation renders independent pieces side by side) and the
// cancel flag that every engine operation shares.
class FfmpegToolRunner : public QObject {
  Q_OBJECT
 public:
  explicit FfmpegToolRunner(QObject* parent = nullptr);
  ~FfmpegToolRunner() override;

  // The working tool; remembered once found, searched again while missing. Throws ffmpeg_missing.
  // While a check started by resolveAhead is running, its candidate.
  QCoro::Task<QString> resolve();
  // Takes the first candidate at once and checks its "-version" beside the runs that use it, so
  // an operation does not wait for the check before its first run. Throws ffmpeg_missing, before
  // anything starts, when there is no candidate at all. Nothing to do once a tool is known.
  void resolveAhead();
  // Completes once the tool the runs used is known to work; at once when nothing is being
  // checked. Throws export_cancelled after a cancel; when the check failed, ffmpeg_missing, or
  // ToolReplaced when another candidate works (the runs so far used a broken tool).
  QCoro::Task<> confirmTool();
  // Seconds of output the tool has written, as it reports them while it runs.
  using ProgressSink = std::function<void(double outputSeconds)>;

  // Completes when the tool exits with 0; throws export_cancelled or ffmpeg_failed. With a sink
  // the tool reports its progress on its standard output instead of its status line.
  QCoro::Task<> run(QStringList arguments, ProgressSink onProgress = {});
  // The whole error output, whatever the exit status; throws export_cancelled after a cancel.
  QCoro::Task<QString> runAndCapture(QStringList arguments);
  // Every step that is not a tool run checks here, so a cancel between runs is never lost.
  void throwIfCancelled() const;

  // Sets the flag and stops every current run at once.
  void requestCancel();
  // Stops every current run without the flag: their runs fail (a sibling's failure has already
  // decided the operation's outcome).
  void stopRunning();
  // How long each candidate may take to answer "-version" (tests shorten it).
  void setVersionCheckLimit(std::chrono::milliseconds limit) { m_versionCheckLimit = limit; }
  void clearCancel() { m_cancelRequested = false; }
  bool cancelRequested() const { return m_cancelRequested; }
  bool isRunning() const;

 signals:
  // A check started by resolveAhead has ended.
  void toolChecked();

 private:
  struct Outcome {
    QString errorOutput;
    bool succeeded = false;
  };
  QCoro::Task<Outcome> execute(QStringList arguments, ProgressSink onProgress);

  QCoro::Task<> checkAhead(QString candidate);

  std::optional<QString> m_tool;
  // The candidate resolveAhead took, until confirmTool has seen its check end.
  std::optional<QString> m_unconfirmed;
  std::optional<bool> m_checkPassed;
  ProcessGroup* m_versionChecks;
  std::chrono::milliseconds m_versionCheckLimit;
  QList<QPointer<QProcess>> m_running;
  bool m_cancelRequested = false;
};

}  // namespace kav::engine
