/*
 * Exports reels and watermarked videos through FFmpeg, each in a work folder of its own.
 * beginOperation starts the handle, finds the tool and claims the folder. The export then plans
 * its run, prepares the layers and gives the compositeLayers task to finishOperation, which awaits
 * it, removes the folder and ends the handle whether the task succeeded or failed. Output is
 * written in the work folder and moved to its final name by publish. Copies of an Operation share
 * one Measurement, which turns the tool's reports into a share done and a time left.
 */
#include "desktop_ffmpeg_video_engine.h"

#include "engine_guard.h"
#include "ffmpeg_arguments.h"
#include "ffmpeg_tool_runner.h"
#include "file_tasks.h"
#include "heif_decoder.h"
#include "silence_analysis.h"
#include "work_folders.h"
#include "work_plan.h"
#include "core/platform/app_directories.h"
#include "core/platform/clock.h"
#include "core/platform/paths.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMetaObject>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>

namespace kav {

using namespace engine;

DesktopFfmpegVideoEngine::DesktopFfmpegVideoEngine(const AppDirectories& directories, const Clock& clock,
                                                   QObject* parent)
    : KavendumVideoEngine(parent), m_directories(directories), m_clock(clock), m_runner(new FfmpegToolRunner(this)),
      m_defaultOperation(new EngineOperation(this)) {
  // Only the default operation's progress reaches the engine's own signal; a caller with its own
  // handle listens to that handle.
  connect(m_defaultOperation, &EngineOperation::progress, this, &KavendumVideoEngine::progress);
  // Work folders of runs that were killed outright would otherwise stay forever. Off the UI
  // thread: a left-behind folder can hold large files.
  const QString folder = exportsFolder();
  // The lambda holds a copy of the path and not `this`, so the sweep may outlive the engine.
  QFuture<int> sweeping = QtConcurrent::run([folder] { return removeStaleWorkFolders(folder, QDateTime::currentDateTime()); });
  Q_UNUSED(sweeping)
}

DesktopFfmpegVideoEngine::~DesktopFfmpegVideoEngine() = default;

void DesktopFfmpegVideoEngine::setParallelRuns(int runs) {
  // Zero or less asks for the machine's ideal thread count.
  m_runner->scheduler().setCores(runs > 0 ? runs : QThread::idealThreadCount());
}

void DesktopFfmpegVideoEngine::setMemoryBudget(qint64 bytes) { m_runner->scheduler().setMemoryBudget(bytes); }

const RunScheduler& DesktopFfmpegVideoEngine::scheduler() const { return m_runner->scheduler(); }

QString DesktopFfmpegVideoEngine::exportsFolder() const {
  return paths::join(m_directories.documents(), QStringLiteral("Kavendum Exports"));
}

// Gets the tool, the folders and a free stamp ready for one call. A failure in the guarded part
// ends the handle here, because finishOperation is not reached then.
QCoro::Task<DesktopFfmpegVideoEngine::Operation> DesktopFfmpegVideoEngine::beginOperation(EngineOperation* handle,
                                                                                       QString outputPrefix,
                                                                                       bool checkAhead) {
  // Either object may be deleted while this coroutine is suspended, so both are watched and
  // checked before members are used again.
  QPointer<DesktopFfmpegVideoEngine> self(this);
  QPointer<EngineOperation> owner(handle);
  // Begun before the tool search, so a cancel during the search is not lost.
  handle->begin();
  Operation operation;
  try {
    // With checkAhead the tool is not awaited here; confirmTool in finishOperation settles whether
    // it works if the export fails.
    if (checkAhead)
      m_runner->resolveAhead();
    else
      co_await m_runner->resolve(handle);
    ensureAlive(self);
    ensureAlive(owner);
    operation.handle = owner;
    operation.exportsFolder = exportsFolder();
    // Read before makeFolder, after which the folder exists in any case. finishOperation uses it
    // to remove only a folder this operation made.
    operation.madeExportsFolder = !QFileInfo::exists(operation.exportsFolder);
    makeFolder(operation.exportsFolder);
    // Operations side by side may start within one microsecond: each takes a stamp of its own.
    qint64 stamp = m_clock.nowMicroseconds();
    // A stamp is taken if its work folder or its finished file exists: with work-1000 present,
    // 1001 is tried next. No await stands between this check and the claim below, so no other
    // operation on this thread can get in between.
    const auto taken = [&](qint64 candidate) {
      const QString text = QString::number(candidate);
      return QFileInfo::exists(paths::join(operation.exportsFolder, QStringLiteral("work-") + text)) ||
             QFileInfo::exists(paths::join(operation.exportsFolder, outputPrefix + text + QStringLiteral(".mp4")));
    };
    while (taken(stamp)) ++stamp;
    operation.stamp = QString::number(stamp);
    operation.workFolder = paths::join(operation.exportsFolder, QStringLiteral("work-") + operation.stamp);
    operation.workLock = claimWorkFolder(operation.workFolder);
  } catch (...) {
    if (owner) owner->end();
    throw;
  }
  const QString name = outputPrefix + operation.stamp + QStringLiteral(".mp4");
  operation.output = paths::join(operation.exportsFolder, name);
  operation.workOutput = paths::join(operation.workFolder, name);
  operation.measurement = std::make_shared<Measurement>();
  operation.measurement->clock.start();
  co_return operation;
}

// The operation comes by value, as the coroutine's frame must own it across suspensions. Cleanup
// runs in a fixed order: settle the error, unlock, remove the folder, end the handle, then rethrow
// or return.
QCoro::Task<ExportResult> DesktopFfmpegVideoEngine::finishOperation(Operation operation, QCoro::Task<ExportResult> work) {
  QPointer<DesktopFfmpegVideoEngine> self(this);
  // The failure is stored because co_await is not allowed inside a catch block, and the cleanup
  // below has to await.
  std::exception_ptr failure;
  ExportResult result;
  try {
    result = co_await std::move(work);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure && self) {
    // A run may have failed only because the tool under check does not work: that decides.
    try {
      // If this throws, its error replaces the run's own.
      co_await m_runner->confirmTool(operation.handle);
    } catch (...) {
      failure = std::current_exception();
    }
  }
  bool toolMissing = false;
  if (failure) {
    // Rethrown only to read its type and code; any other failure leaves toolMissing false. The
    // rmdir that depends on it deletes nothing but an empty folder, so earlier exports stay.
    try {
      std::rethrow_exception(failure);
    } catch (const EngineError& error) {
      toolMissing = error.code() == EngineError::ffmpegMissing;
    } catch (...) {
    }
  }
  // Released before the removal, which could not delete a held lock file everywhere.
  if (operation.workLock) operation.workLock->unlock();
  co_await removeFolderQuietly(operation.workFolder);
  // Without a working tool nothing is left behind, as when none was found at the start.
  if (toolMissing && operation.madeExportsFolder) QDir().rmdir(operation.exportsFolder);
  // Ended after the cleanup, so isRunning() stays true until the work folder has been dealt with.
  if (operation.handle) operation.handle->end();
  if (failure) std::rethrow_exception(failure);
  co_return result;
}

// Moves the finished file out of the work folder. As the tool never writes to the final name
// itself, a failed or cancelled run leaves no partial video there.
void DesktopFfmpegVideoEngine::publish(const Operation& operation) {
  // The last point where a cancel can still stop the operation; after the move it is done.
  FfmpegToolRunner::throwIfCancelled(operation.handle);
  moveFileReplacing(operation.workOutput, operation.output);
}

template <typename Layer>
QCoro::Task<QList<Layer>> DesktopFfmpegVideoEngine::withReadablePhotos(QList<Layer> layers, Operation operation) {
  for (qsizetype i = 0; i < layers.size(); ++i) {
    // Videos keep their path. The layer's index goes into the file name, so two photos never share
    // one: photo, video, photo get the names layer-0.png and layer-2.png.
    if (!layers[i].isImage) continue;
    const QString png = paths::join(operation.workFolder, QStringLiteral("layer-%1.png").arg(i));
    layers[i].path = co_await readablePhoto(layers[i].path, png);
  }
  co_return layers;
}

// Publishes a new step and stores it as the base of the tool reports that follow. The fraction
// given here becomes the event's fixed `progress` value; the event's own `fraction` comes from the
// tracker.
void DesktopFfmpegVideoEngine::emitProgress(const Operation& operation, ExportStage stage, const QString& message,
                                            double fraction) {
  ExportProgress event = ExportProgress::clamped(stage, fraction, message);
  Measurement& measurement = *operation.measurement;
  stampMeasurement(measurement, event);
  measurement.step = event;
  // With no share known yet, -1 lets the first measured share pass the threshold in
  // measureOutputs, even one of 0.0.
  measurement.lastPublishedShare = event.fraction.value_or(-1.0);
  if (operation.handle) operation.handle->publish(event);
}

void DesktopFfmpegVideoEngine::stampMeasurement(Measurement& measurement, ExportProgress& event) {
  // Without a share there is no estimate either. The clock counts milliseconds, the estimate
  // seconds.
  event.fraction = measurement.tracker.fraction();
  event.secondsLeft = event.fraction ? measurement.timeLeft.update(*event.fraction, measurement.clock.elapsed() / 1000.0)
                                     : std::nullopt;
}

// Adds a run of the given weight to the operation's whole work. The returned number identifies the
// run in measure and finishRun.
int DesktopFfmpegVideoEngine::planRun(const Operation& operation, double work) {
  return operation.measurement->tracker.planRun(work);
}

void DesktopFfmpegVideoEngine::startMeasuring(const Operation& operation) {
  Measurement& measurement = *operation.measurement;
  // Only the first call sets the start of the time estimate; later ones change nothing.
  if (!measurement.timeLeft.started()) measurement.timeLeft.start(measurement.clock.elapsed() / 1000.0);
}

std::function<void(double)> DesktopFfmpegVideoEngine::measure(const Operation& operation, int run,
                                                              double expectedSeconds) {
  return measureOutputs(operation, {run}, {expectedSeconds});
}

std::function<void(double)> DesktopFfmpegVideoEngine::measureOutputs(const Operation& operation, QList<int> runs,
                                                                     QList<double> expectedSeconds) {
  // The callback holds the shared measurement and a guarded handle, not `this`, so a late report
  // works even after the engine is gone.
  std::shared_ptr<Measurement> measurement = operation.measurement;
  QPointer<EngineOperation> handle = operation.handle;
  return [measurement, handle, runs, expectedSeconds](double outputSeconds) {
    // One position is compared with each output's own length: 15 s against 10 and 30 gives 1.5 and
    // 0.5. An expected length of 0 is reported as whole, which avoids a division by zero.
    for (qsizetype i = 0; i < runs.size(); ++i) {
      // Past its own end an output counts as whole.
      const double expected = expectedSeconds[i];
      measurement->tracker.reportRun(runs[i], expected > 0 ? outputSeconds / expected : 1.0);
    }
    ExportProgress event = measurement->step;
    stampMeasurement(*measurement, event);
    // A tenth of a percent is below what any view shows.
    if (!event.fraction || *event.fraction - measurement->lastPublishedShare < 0.001) return;
    // Moved on only when an event goes out, so small steps add up: after 0.1000, a share of 0.1006
    // is dropped and 0.1012 is published.
    measurement->lastPublishedShare = *event.fraction;
    if (handle) handle->publish(event);
  };
}

void DesktopFfmpegVideoEngine::finishRun(const Operation& operation, int run) {
  operation.measurement->tracker.finishRun(run);
}

// Reaches only calls made without a handle of their own; the others are cancelled through their
// handle.
void DesktopFfmpegVideoEngine::cancelExport() { m_defaultOperation->cancel(); }

QCoro::Task<ExportResult> DesktopFfmpegVideoEngine::exportReel(QString audioPath, int durationSeconds, QString effect,
                                                               QString transition, QList<ReelLayerSpec> layers,
                                                               int width, int height, EngineOperation* handle) {
  QPointer<DesktopFfmpegVideoEngine> self(this);
  const Operation operation = co_await beginOperation(handleOf(handle), QStringLiteral("kavendum-reel-"));
  ensureAlive(self);
  // At least one second, so that the planned work and the expected length are above zero.
  const int seconds = std::max(1, durationSeconds);
  const int run = planRun(operation, seconds * work::compositeSecond);
  startMeasuring(operation);
  emitProgress(operation, ExportStage::preparingImage, QStringLiteral("Preparing reel"), 0.05);
  layers = co_await withReadablePhotos(layers, operation);
  ensureAlive(self);
  const QStringList arguments =
      reelArguments(audioPath, durationSeconds, effect, transition, layers, width, height, operation.workOutput);
  emitProgress(operation, ExportStage::generatingVideo, QStringLiteral("Compositing layers"), 0.4);
  // A QCoro task starts when it is created, so compositing is already under way here;
  // finishOperation waits for its end.
  auto work = compositeLayers(arguments, QStringLiteral("Reel export complete"), width, height, seconds, run, operation);
  co_return co_await finishOperation(operation, std::move(work));
}

QCoro::Task<ExportResult> DesktopFfmpegVideoEngine::exportWatermark(QString videoPath, int durationSeconds,
                                                                    QList<WatermarkLayerSpec> layers, int width,
                                                                    int height, EngineOperation* handle) {
  QPointer<DesktopFfmpegVideoEngine> self(this);
  const Operation operation = co_await beginOperation(handleOf(handle), QStringLiteral("kavendum-watermark-"));
  ensureAlive(self);
  const int seconds = std::max(1, durationSeconds);
  const int run = planRun(operation, seconds * work::compositeSecond);
  startMeasuring(operation);
  emitProgress(operation, ExportStage::preparingImage, QStringLiteral("Preparing watermark"), 0.05);
  // The length asked comes in whole seconds; the base's own length is read here so that the
  // output neither loses the base's last fraction of a second nor freezes past its end.
  const QStringList reportArguments = streamReportArguments(videoPath);
  const QString report = co_await m_runner->runAndCapture(operation.handle, reportArguments);
  ensureAlive(self);
  layers = co_await withReadablePhotos(layers, operation);
  ensureAlive(self);
  // This exact length goes to the tool, while the whole seconds still serve for the share done and
  // the result.
  const double length = watermarkSeconds(seconds, parseToolDuration(report));
  const QStringList arguments = watermarkArguments(videoPath, length, layers, width, height, operation.workOutput);
  emitProgress(operation, ExportStage::generatingVideo, QStringLiteral("Compositing watermark"), 0.4);
  auto work =
      compositeLayers(arguments, QStringLiteral("Watermark export complete"), width, height, seconds, run, operation);
  co_return co_await finishOperation(operation, std::move(work));
}

// The last part of both exports. Arguments come by value because the task outlives the statement
// that creates it.
QCoro::Task<ExportResult> DesktopFfmpegVideoEngine::compositeLayers(QStringList arguments, QString doneMessage, int width,
                                                                    int height, int seconds, int run,
                                                                    Operation operation) {
  QPointer<DesktopFfmpegVideoEngine> self(this);
  co_await m_runner->run(operation.handle, arguments, measure(operation, run, seconds),
                         RunDemand::encoding(width, height));
  ensureAlive(self);
  // The run is marked whole first, then the file is moved and only then `done` is sent, so a
  // listener that hears it can open the output.
  finishRun(operation, run);
  publish(operation);
  emitProgress(operation, ExportStage::done, doneMessage, 1.0);
  co_return ExportResult{operation.output, width, height, seconds};
}

// Makes one file at target from the segments; target may still lie in the work folder, as nothing
// is published here.
QCoro::Task<> DesktopFfmpegVideoEngine::joinSegments(Operation operation, QStringList segments, QString target,
                                                     int run, double seconds) {
  if (segments.size() == 1) {
    // The segment is in the work folder already and not needed again: renaming it costs no
    // disk space, which a copy of a long video could run out of.
    moveFileReplacing(segments.front(), target);
    // A rename sends no tool reports, so the planned run is closed here; otherwise its share would
    // stay missing from the total.
    finishRun(operation, run);
    co_return;
  }
  // The list lies in the work folder and is removed with it by finishOperation.
  const QString listPath = paths::join(operation.workFolder, QStringLiteral("segments.txt"));
  writeTextFile(listPath, joinListText(segments));
  const QStringList arguments = joinArguments(listPath, target);
  co_await m_runner->run(operation.handle, arguments, measure(operation, run, seconds));
  finishRun(operation, run);
}

}  // namespace kav

#include "moc_desktop_ffmpeg_video_engine.cpp"
