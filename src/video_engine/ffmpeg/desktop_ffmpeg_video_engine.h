#pragma once

#include "video_engine/kavendum_video_engine.h"
#include "video_engine/progress_tracker.h"
#include "desktop_media_probe.h"
#include "tool_output.h"

#include <QElapsedTimer>
#include <QPointer>
#include <exception>
#include <functional>
#include <memory>

class QLockFile;

namespace kav {
class AppDirectories;
class Clock;
}  // namespace kav

namespace kav::engine {
class FfmpegToolRunner;
class RunScheduler;
}

namespace kav {

// The engine on desktop systems: every operation is a sequence of ffmpeg runs. The folders and
// the clock it is given must outlive it.
class DesktopFfmpegVideoEngine final : public KavendumVideoEngine {
  Q_OBJECT
 public:
  DesktopFfmpegVideoEngine(const AppDirectories& directories, const Clock& clock, QObject* parent = nullptr);
  ~DesktopFfmpegVideoEngine() override;

  QCoro::Task<ExportResult> exportVideo(QString imagePath, int durationSeconds, int width, int height,
                                        ResizeMode resizeMode, ExportVideoOptions options = {},
                                        EngineOperation* operation = nullptr) override;
  QCoro::Task<ExportResult> exportReel(QString audioPath, int durationSeconds, QString effect, QString transition,
                                       QList<ReelLayerSpec> layers, int width, int height,
                                       EngineOperation* operation = nullptr) override;
  QCoro::Task<ExportResult> exportWatermark(QString videoPath, int durationSeconds, QList<WatermarkLayerSpec> layers,
                                            int width, int height, EngineOperation* operation = nullptr) override;
  QCoro::Task<ExportResult> removeSilence(QString videoPath, double noiseDb, double speed, bool muteAudio,
                                          std::optional<QString> newAudioPath, int width, int height,
                                          RemoveSilenceOptions options = {},
                                          EngineOperation* operation = nullptr) override;
  void cancelExport() override;

  // "Kavendum Exports" in the documents folder (not created by this call).
  QString exportsFolder() const;
  // How many cores the runs of all operations share; the machine's unless set.
  void setParallelRuns(int runs);
  // The memory the runs of all operations may take at once, by their estimated peaks; half of
  // what the system has available at the start unless set.
  void setMemoryBudget(qint64 bytes);
  // The pool the runs take their turns from (its figures show how they went).
  const engine::RunScheduler& scheduler() const;

 private:
  // What one call measures of its own progress.
  struct Measurement {
    ProgressTracker tracker;
    TimeLeftEstimator timeLeft;
    QElapsedTimer clock;
    // The last step event, which measured events repeat with their own share.
    ExportProgress step;
    double lastPublishedShare = -1.0;
  };
  // One operation's places and its handle. Every file is made in the work folder; only
  // `publish` puts the finished output at `output` in the exports folder.
  struct Operation {
    QPointer<EngineOperation> handle;
    std::shared_ptr<Measurement> measurement;
    QString exportsFolder;
    QString stamp;
    QString workFolder;
    QString output;      // final place in the exports folder
    QString workOutput;  // where the operation writes it first
    std::shared_ptr<QLockFile> workLock;
    // The exports folder did not exist before: it goes again when the tool turns out missing.
    bool madeExportsFolder = false;
  };
  // Resolve the tool, clear the cancel flag, create the exports folder, read the time stamp and
  // claim the work folder. `outputPrefix` names the output ("kavendum-", "kavendum-reel-", …).
  // With `checkAhead`, a tool not known yet is checked beside the operation's first runs; the
  // operation then confirms it before it publishes anything.
  QCoro::Task<Operation> beginOperation(EngineOperation* handle, QString outputPrefix, bool checkAhead = false);
  // The caller's operation, or the default one.
  EngineOperation* handleOf(EngineOperation* given) { return given ? given : m_defaultOperation; }
  // Awaits the operation's work, then removes its work folder whatever the outcome.
  QCoro::Task<ExportResult> finishOperation(Operation operation, QCoro::Task<ExportResult> work);
  // Moves the complete output into place, unless a cancel came first.
  void publish(const Operation& operation);
  void emitProgress(const Operation& operation, ExportStage stage, const QString& message, double fraction);
  // The layers with each HEIC/HEIF picture (which ffmpeg cannot read) decoded into the work folder.
  template <typename Layer>
  QCoro::Task<QList<Layer>> withReadablePhotos(QList<Layer> layers, Operation operation);

  // Measured progress: every run of an operation is planned with its expected work before the
  // first one starts; each run then reports how much of its expected output it has written.
  static int planRun(const Operation& operation, double work);
  // The operation's length is known from here on; the time-left clock starts.
  static void startMeasuring(const Operation& operation);
  // Feeds a run's reports of its output seconds into its share, out of `expectedSeconds`.
  // Several runs may report at once.
  static std::function<void(double)> measure(const Operation& operation, int run, double expectedSeconds);
  static void finishRun(const Operation& operation, int run);
  static void stampMeasurement(Measurement& measurement, ExportProgress& event);

  QCoro::Task<ExportResult> exportVideoOnce(QString imagePath, int durationSeconds, int width, int height,
                                            ResizeMode resizeMode, ExportVideoOptions options,
                                            EngineOperation* handle);
  QCoro::Task<ExportResult> renderSlideshow(QStringList items, QList<int> durations, QList<double> volumes,
                                            int width, int height, ResizeMode resizeMode, QString audioPath,
                                            Operation operation);
  // Which clips are heard: those with a sound track and a volume above 0.
  QCoro::Task<QList<engine::SoundStreamReport>> audibleClips(Operation operation, QStringList items,
                                                             QList<double> volumes);
  QCoro::Task<engine::SoundStreamReport> soundStream(Operation operation, QString path);
  // What the lanes of one slideshow share while they render its segments side by side.
  struct SegmentPlan {
    Operation operation;
    int width = 0;
    int height = 0;
    int lanes = 1;
    QStringList items;
    QList<int> durations;
    QList<int> runs;  // each segment's handle in the progress tracker
    QString filter;
    QString workFolder;
    QStringList segments;
    QList<QList<int>> toolRuns;  // the items each tool run writes, taken in this order
    int next = 0;
    int finished = 0;
    std::exception_ptr failure;
  };
  QCoro::Task<> renderSegments(std::shared_ptr<SegmentPlan> plan);
  // The arguments of the tool run that writes the segments of `indexes` (one clip, or photos).
  QCoro::Task<QStringList> segmentArguments(std::shared_ptr<SegmentPlan> plan, QList<int> indexes);
  // Feeds the reports of a run that writes several outputs side by side into their shares: the
  // tool reports the furthest output's time, and the outputs advance together, each up to its end.
  static std::function<void(double)> measureOutputs(const Operation& operation, QList<int> runs,
                                                    QList<double> expectedSeconds);
  QCoro::Task<> joinSegments(Operation operation, QStringList segments, QString target, int run, double seconds);
  QCoro::Task<ExportResult> cutSilence(QString videoPath, double noiseDb, double speed, bool dropSound,
                                       std::optional<QString> newAudio, int width, int height,
                                       RemoveSilenceOptions options, Operation operation);
  QCoro::Task<ExportResult> compositeLayers(QStringList arguments, QString doneMessage, int width, int height,
                                            int seconds, int run, Operation operation);

  const AppDirectories& m_directories;
  const Clock& m_clock;
  engine::FfmpegToolRunner* m_runner;
  // Reads how long a clip's picture lasts, which ffmpeg's own report does not tell.
  DesktopMediaProbe m_probe;
  // The operation of callers that bring none: the Create export's.
  EngineOperation* m_defaultOperation;
};

}  // namespace kav
