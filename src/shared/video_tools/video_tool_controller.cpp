/*
 * Drives a tool from picking files to a finished video in the library. Picks and setters all go
 * through changeSelection(), which the derived class turns into a new state. A run works on copies
 * of the selection and request, probes the source, calls the engine and lets ToolRun record the
 * result. Each coroutine checks that the controller still exists after an await before using its
 * members again.
 */
#include "video_tool_controller.h"
#include "shared/media/original_names.h"

#include "core/platform/clock.h"
#include "core/platform/paths.h"
#include "shared/video_library/video_library.h"
#include "video_engine/engine_error.h"
#include "video_engine/kavendum_video_engine.h"

#include <QPointer>

namespace kav {

VideoToolController::VideoToolController(VideoToolServices services, QObject* parent)
    : QObject(parent), m_services(services), m_store(services.directories, services.clock),
      m_run(services.library, services.clock) {
  // ToolRun's signals are passed on as the controller's own, so views never need to know the run
  // object.
  connect(&m_run, &ToolRun::progress, this, &VideoToolController::runProgress);
  connect(&m_run, &ToolRun::runningChanged, this, &VideoToolController::runningChanged);
}

QCoro::Task<> VideoToolController::pickVideo() {
  QPointer<VideoToolController> self(this);
  auto picking = pickAndStoreVideo(m_services.picker, m_store, m_services.probe);
  const std::optional<PickedVideo> picked = co_await picking;
  // A cancelled pick leaves the selection untouched, and a controller destroyed during the pick is
  // not written to.
  if (!self || !picked) co_return;
  const VideoSourceFacts facts = sourceFactsOf(picked->metadata);
  // Path, name and facts travel in one patch, so no listener sees the new video with the old one's
  // size.
  changeSelection({.videoPath = picked->path,
                   .videoName = original_names::forPath(picked->path),
                   .sourceWidth = facts.width,
                   .sourceHeight = facts.height,
                   .sourceDurationSeconds = facts.durationSeconds});
  // Comes after the selection change, so an override already finds the new video in selection().
  videoPicked(picked->path);
}

QCoro::Task<> VideoToolController::pickNewAudio() {
  QPointer<VideoToolController> self(this);
  auto picking = pickAndStore(m_services.picker, m_store, videoToolAudioExtensions(), EditorMediaStoreKind::audio);
  const std::optional<QString> stored = co_await picking;
  if (!self || !stored) co_return;
  // Replacement audio also switches the mute setting on, in the same change.
  changeSelection({.muteAudio = true, .newAudioPath = *stored, .newAudioName = original_names::forPath(*stored)});
}

// The mute setting stays as it is, so a video muted by pickNewAudio() remains muted after the
// removal.
void VideoToolController::removeNewAudio() { changeSelection({.clearNewAudio = true}); }

void VideoToolController::setMuteAudio(bool value) { changeSelection({.muteAudio = value}); }

void VideoToolController::setSpeed(double value) { changeSelection({.speed = quarterSpeed(value)}); }

void VideoToolController::setQuality(ExportQuality quality) { changeSelection({.quality = quality}); }

void VideoToolController::setQualityIndex(int index) {
  const QList<ExportQuality>& qualities = allExportQualities();
  if (index >= 0 && index < qualities.size()) setQuality(qualities.at(index));
}

QCoro::Task<std::optional<ExportResult>> VideoToolController::run() {
  // Copies: settings changed while the engine runs belong to the next run.
  return runWith(selection(), runRequest());
}

void VideoToolController::cancel() { m_run.cancel(); }

QCoro::Task<std::optional<ExportResult>> VideoToolController::runWith(VideoToolSelection selection,
                                                                      VideoToolRunRequest request) {
  // The path is tested first: without a video, begin() is not reached and runningChanged is not
  // emitted.
  if (!selection.videoPath || !m_run.begin()) co_return std::nullopt;
  // Ends the run on every way out below, exceptions included. It holds a guarded pointer, so it
  // does nothing if the controller and its run are destroyed first.
  const ToolRun::Scope running(m_run);
  QPointer<VideoToolController> self(this);
  KavendumVideoEngine* engine = &m_services.engine;
  // The engine copies a file it cannot analyse unchanged; a file that is no video (or, when
  // silence is looked for, has no sound) must fail instead of landing in the library.
  auto checking = m_services.probe.videoMetadata(*selection.videoPath);
  const std::optional<VideoMetadata> source = co_await checking;
  if (!source) throw EngineError::failed(QStringLiteral("The file is not a readable video."));
  if (request.needsSound && !source->hasAudio)
    throw EngineError::failed(QStringLiteral("The video has no sound to look for silence in."));
  // Must come before the next line, which uses a member. A controller that has gone is reported as
  // a cancel.
  if (!self) throw EngineError::cancelled();
  // Catches a cancel made during the probe, before the engine is started.
  m_run.throwIfCancelled();
  const QSize size = selection.outputResolution();
  auto removing = engine->removeSilence(*selection.videoPath, request.noiseDb, selection.speed, selection.muteAudio,
                                        selection.newAudioPath, size.width(), size.height(), request.options,
                                        m_run.operation());
  const ExportResult result = co_await removing;
  if (!self) throw EngineError::cancelled();
  // keep() checks once more for a cancel that arrived while the engine was finishing.
  auto keeping = m_run.keep(result, request.preset);
  co_return co_await keeping;
}

}  // namespace kav

#include "moc_video_tool_controller.cpp"
