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
#include <QtConcurrent/QtConcurrentRun>
#include <exception>

namespace kav {

using namespace engine;

DesktopFfmpegVideoEngine::DesktopFfmpegVideoEngine(const AppDirectories& directories, const Clock& clock,
                                                   QObject* parent)
    : KavendumVideoEngine(parent), m_directories(directories), m_clock(clock), m_runner(new FfmpegToolRunner(this)) {
  // Work folders of runs that were killed outright would otherwise stay forever. Off the UI
  // thread: a left-behind folder can hold large files.
  const QString folder = exportsFolder();
  QFuture<int> sweeping = QtConcurrent::run([folder] { return removeStaleWorkFolders(folder, QDateTime::currentDateTime()); });
  Q_UNUSED(sweeping)
}

DesktopFfmpegVideoEngine::~DesktopFfmpegVideoEngine() = default;

QString DesktopFfmpegVideoEngine::exportsFolder() const {
  return paths::join(m_directories.documents(), QStringLiteral("Kavendum Exports"));
}

QCoro::Task<DesktopFfmpegVideoEngine::Operation> DesktopFfmpegVideoEngine::beginOperation(QString outputPrefix,
                                                                                       bool checkAhead) {
  QPointer<DesktopFfmpegVideoEngine> self(this);
  // Cleared before the tool search, so a cancel during the search is not lost.
  m_runner->clearCancel();
  if (checkAhead)
    m_runner->resolveAhead();
  else
    co_await m_runner->resolve();
  ensureAlive(self);
  Operation operation;
  operation.exportsFolder = exportsFolder();
  operation.madeExportsFolder = !QFileInfo::exists(operation.exportsFolder);
  makeFolder(operation.exportsFolder);
  operation.stamp = QString::number(m_clock.nowMicroseconds());
  operation.workFolder = paths::join(operation.exportsFolder, QStringLiteral("work-") + operation.stamp);
  operation.workLock = claimWorkFolder(operation.workFolder);
  const QString name = outputPrefix + operation.stamp + QStringLiteral(".mp4");
  operation.output = paths::join(operation.exportsFolder, name);
  operation.workOutput = paths::join(operation.workFolder, name);
  m_tracker.reset();
  m_timeLeft.reset();
  m_operationClock.start();
  m_step = ExportProgress{};
  m_lastPublishedShare = -1.0;
  co_return operation;
}

QCoro::Task<ExportResult> DesktopFfmpegVideoEngine::finishOperation(Operation operation, QCoro::Task<ExportResult> work) {
  QPointer<DesktopFfmpegVideoEngine> self(this);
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
      co_await m_runner->confirmTool();
    } catch (...) {
      failure = std::current_exception();
    }
  }
  bool toolMissing = false;
  if (failure) {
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
  if (failure) std::rethrow_exception(failure);
  co_return result;
}

void DesktopFfmpegVideoEngine::publish(const Operation& operation) {
  // The last point where a cancel can still stop the operation; after the move it is done.
  m_runner->throwIfCancelled();
  moveFileReplacing(operation.workOutput, operation.output);
}

template <typename Layer>
QCoro::Task<QList<Layer>> DesktopFfmpegVideoEngine::withReadablePhotos(QList<Layer> layers, Operation operation) {
  for (qsizetype i = 0; i < layers.size(); ++i) {
    if (!layers[i].isImage) continue;
    const QString png = paths::join(operation.workFolder, QStringLiteral("layer-%1.png").arg(i));
    layers[i].path = co_await readablePhoto(layers[i].path, png);
  }
  co_return layers;
}

void DesktopFfmpegVideoEngine::emitProgress(ExportStage stage, const QString& message, double fraction) {
  ExportProgress event = ExportProgress::clamped(stage, fraction, message);
  stampMeasurement(event);
  m_step = event;
  m_lastPublishedShare = event.fraction.value_or(-1.0);
  // Listeners hear of the step after the engine has moved on, never inside it.
  QMetaObject::invokeMethod(this, [this, event] { emit progress(event); }, Qt::QueuedConnection);
}

void DesktopFfmpegVideoEngine::stampMeasurement(ExportProgress& event) {
  event.fraction = m_tracker.fraction();
  event.secondsLeft = event.fraction ? m_timeLeft.update(*event.fraction, m_operationClock.elapsed() / 1000.0)
                                     : std::nullopt;
}

int DesktopFfmpegVideoEngine::planRun(double work) { return m_tracker.planRun(work); }

void DesktopFfmpegVideoEngine::startMeasuring() {
  if (!m_timeLeft.started()) m_timeLeft.start(m_operationClock.elapsed() / 1000.0);
}

std::function<void(double)> DesktopFfmpegVideoEngine::measure(int run, double expectedSeconds) {
  return measureOutputs({run}, {expectedSeconds});
}

std::function<void(double)> DesktopFfmpegVideoEngine::measureOutputs(QList<int> runs, QList<double> expectedSeconds) {
  QPointer<DesktopFfmpegVideoEngine> self(this);
  return [self, runs, expectedSeconds](double outputSeconds) {
    if (!self) return;
    for (qsizetype i = 0; i < runs.size(); ++i) {
      // Past its own end an output counts as whole.
      const double expected = expectedSeconds[i];
      self->m_tracker.reportRun(runs[i], expected > 0 ? outputSeconds / expected : 1.0);
    }
    ExportProgress event = self->m_step;
    self->stampMeasurement(event);
    // A tenth of a percent is below what any view shows.
    if (!event.fraction || *event.fraction - self->m_lastPublishedShare < 0.001) return;
    self->m_lastPublishedShare = *event.fraction;
    DesktopFfmpegVideoEngine* engine = self;
    QMetaObject::invokeMethod(engine, [engine, event] { emit engine->progress(event); }, Qt::QueuedConnection);
  };
}

void DesktopFfmpegVideoEngine::finishRun(int run) { m_tracker.finishRun(run); }

void DesktopFfmpegVideoEngine::cancelExport() { m_runner->requestCancel(); }

QCoro::Task<ExportResult> DesktopFfmpegVideoEngine::exportReel(QString audioPath, int durationSeconds, QString effect,
                                                               QString transition, QList<ReelLayerSpec> layers,
                                                               int width, int height) {
  QPointer<DesktopFfmpegVideoEngine> self(this);
  const Operation operation = co_await beginOperation(QStringLiteral("kavendum-reel-"));
  ensureAlive(self);
  const int seconds = std::max(1, durationSeconds);
  const int run = planRun(seconds * work::compositeSecond);
  startMeasuring();
  emitProgress(ExportStage::preparingImage, QStringLiteral("Preparing reel"), 0.05);
  layers = co_await withReadablePhotos(layers, operation);
  ensureAlive(self);
  const QStringList arguments =
      reelArguments(audioPath, durationSeconds, effect, transition, layers, width, height, operation.workOutput);
  emitProgress(ExportStage::generatingVideo, QStringLiteral("Compositing layers"), 0.4);
  auto work = compositeLayers(arguments, QStringLiteral("Reel export complete"), width, height, seconds, run, operation);
  co_return co_await finishOperation(operation, std::move(work));
}

QCoro::Task<ExportResult> DesktopFfmpegVideoEngine::exportWatermark(QString videoPath, int durationSeconds,
                                                                    QList<WatermarkLayerSpec> layers, int width,
                                                                    int height) {
  QPointer<DesktopFfmpegVideoEngine> self(this);
  const Operation operation = co_await beginOperation(QStringLiteral("kavendum-watermark-"));
  ensureAlive(self);
  const int seconds = std::max(1, durationSeconds);
  const int run = planRun(seconds * work::compositeSecond);
  startMeasuring();
  emitProgress(ExportStage::preparingImage, QStringLiteral("Preparing watermark"), 0.05);
  // The length asked comes in whole seconds; the base's own length is read here so that the
  // output neither loses the base's last fraction of a second nor freezes past its end.
  const QStringList reportArguments = streamReportArguments(videoPath);
  const QString report = co_await m_runner->runAndCapture(reportArguments);
  ensureAlive(self);
  layers = co_await withReadablePhotos(layers, operation);
  ensureAlive(self);
  const double length = watermarkSeconds(seconds, parseToolDuration(report));
  const QStringList arguments = watermarkArguments(videoPath, length, layers, width, height, operation.workOutput);
  emitProgress(ExportStage::generatingVideo, QStringLiteral("Compositing watermark"), 0.4);
  auto work =
      compositeLayers(arguments, QStringLiteral("Watermark export complete"), width, height, seconds, run, operation);
  co_return co_await finishOperation(operation, std::move(work));
}

QCoro::Task<ExportResult> DesktopFfmpegVideoEngine::compositeLayers(QStringList arguments, QString doneMessage, int width,
                                                                    int height, int seconds, int run,
                                                                    Operation operation) {
  QPointer<DesktopFfmpegVideoEngine> self(this);
  co_await m_runner->run(arguments, measure(run, seconds));
  ensureAlive(self);
  finishRun(run);
  publish(operation);
  emitProgress(ExportStage::done, doneMessage, 1.0);
  co_return ExportResult{operation.output, width, height, seconds};
}

QCoro::Task<> DesktopFfmpegVideoEngine::joinSegments(QStringList segments, QString workFolder, QString target,
                                                     int run, double seconds) {
  if (segments.size() == 1) {
    // The segment is in the work folder already and not needed again: renaming it costs no
    // disk space, which a copy of a long video could run out of.
    moveFileReplacing(segments.front(), target);
    finishRun(run);
    co_return;
  }
  const QString listPath = paths::join(workFolder, QStringLiteral("segments.txt"));
  writeTextFile(listPath, joinListText(segments));
  const QStringList arguments = joinArguments(listPath, target);
  co_await m_runner->run(arguments, measure(run, seconds));
  finishRun(run);
}

}  // namespace kav

#include "moc_desktop_ffmpeg_video_engine.cpp"
