#include "desktop_ffmpeg_video_engine.h"

#include "engine_guard.h"
#include "ffmpeg_arguments.h"
#include "ffmpeg_tool_runner.h"
#include "file_tasks.h"
#include "core/platform/app_directories.h"
#include "core/platform/clock.h"
#include "core/platform/paths.h"

#include <QMetaObject>

namespace kav {

using namespace engine;

DesktopFfmpegVideoEngine::DesktopFfmpegVideoEngine(const AppDirectories& directories, const Clock& clock,
                                                   QObject* parent)
    : KavendumVideoEngine(parent), m_directories(directories), m_clock(clock), m_runner(new FfmpegToolRunner(this)) {}

DesktopFfmpegVideoEngine::~DesktopFfmpegVideoEngine() = default;

QString DesktopFfmpegVideoEngine::exportsFolder() const {
  return paths::join(m_directories.documents(), QStringLiteral("Kavendum Exports"));
}

QCoro::Task<DesktopFfmpegVideoEngine::Operation> DesktopFfmpegVideoEngine::beginOperation() {
  QPointer<DesktopFfmpegVideoEngine> self(this);
  co_await m_runner->resolve();
  ensureAlive(self);
  m_runner->clearCancel();
  const QString folder = exportsFolder();
  makeFolder(folder);
  co_return Operation{folder, QString::number(m_clock.nowMicroseconds())};
}

void DesktopFfmpegVideoEngine::emitProgress(ExportStage stage, const QString& message, double fraction) {
  const ExportProgress event = ExportProgress::clamped(stage, fraction, message);
  // Listeners hear of the step after the engine has moved on, never inside it.
  QMetaObject::invokeMethod(this, [this, event] { emit progress(event); }, Qt::QueuedConnection);
}

void DesktopFfmpegVideoEngine::cancelExport() { m_runner->requestCancel(); }

QCoro::Task<ExportResult> DesktopFfmpegVideoEngine::exportReel(QString audioPath, int durationSeconds, QString effect,
                                                               QString transition, QList<ReelLayerSpec> layers,
                                                               int width, int height) {
  QPointer<DesktopFfmpegVideoEngine> self(this);
  const Operation operation = co_await beginOperation();
  ensureAlive(self);
  const QString output = paths::join(operation.exportsFolder, QStringLiteral("kavendum-reel-%1.mp4").arg(operation.stamp));
  const int seconds = std::max(1, durationSeconds);
  emitProgress(ExportStage::preparingImage, QStringLiteral("Preparing reel"), 0.05);
  const QStringList arguments = reelArguments(audioPath, durationSeconds, effect, transition, layers, width, height, output);
  emitProgress(ExportStage::generatingVideo, QStringLiteral("Compositing layers"), 0.4);
  co_await m_runner->run(arguments);
  ensureAlive(self);
  emitProgress(ExportStage::done, QStringLiteral("Reel export complete"), 1.0);
  co_return ExportResult{output, width, height, seconds};
}

QCoro::Task<ExportResult> DesktopFfmpegVideoEngine::exportWatermark(QString videoPath, int durationSeconds,
                                                                    QList<WatermarkLayerSpec> layers, int width,
                                                                    int height) {
  QPointer<DesktopFfmpegVideoEngine> self(this);
  const Operation operation = co_await beginOperation();
  ensureAlive(self);
  const QString output =
      paths::join(operation.exportsFolder, QStringLiteral("kavendum-watermark-%1.mp4").arg(operation.stamp));
  const int seconds = std::max(1, durationSeconds);
  emitProgress(ExportStage::preparingImage, QStringLiteral("Preparing watermark"), 0.05);
  const QStringList arguments = watermarkArguments(videoPath, seconds, layers, width, height, output);
  emitProgress(ExportStage::generatingVideo, QStringLiteral("Compositing watermark"), 0.4);
  co_await m_runner->run(arguments);
  ensureAlive(self);
  emitProgress(ExportStage::done, QStringLiteral("Watermark export complete"), 1.0);
  co_return ExportResult{output, width, height, seconds};
}

QCoro::Task<> DesktopFfmpegVideoEngine::joinSegments(QStringList segments, QString workFolder, QString target) {
  if (segments.size() == 1) {
    const QString only = segments.front();
    co_await copyFileReplacing(only, target);
    co_return;
  }
  const QString listPath = paths::join(workFolder, QStringLiteral("segments.txt"));
  writeTextFile(listPath, joinListText(segments));
  const QStringList arguments = joinArguments(listPath, target);
  co_await m_runner->run(arguments);
}

}  // namespace kav
