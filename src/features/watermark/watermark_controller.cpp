/*
 * Holds the watermark being edited as one state value and burns it into a video on export. Edits
 * build a changed copy of that value and hand it to publish, which stores it and signals the
 * views. Picking, measuring and exporting are coroutines: they suspend while files are read or
 * copied, so they check afterwards that the controller still exists, and the picking steps change
 * the state as it is then. An export works from a snapshot, claims the run, copies the sources,
 * calls the engine and lets the run file the result.
 */
#include "watermark_controller.h"

#include "core/platform/media_extensions.h"

#include "core/platform/file_drop.h"
#include "core/platform/clock.h"
#include "video_engine/engine_error.h"
#include "video_engine/kavendum_video_engine.h"
#include "video_engine/operation_unavailable.h"
#include "video_engine/readable_media.h"

#include <QDebug>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace kav {

const QStringList WatermarkController::kOverlayExtensions = media_extensions::photosAndVideos();

WatermarkController::WatermarkController(VideoToolServices services, QObject* parent)
    : QObject(parent), m_services(services), m_store(services.directories, services.clock),
      m_run(services.library, services.clock) {
  connect(&m_run, &ToolRun::progress, this, &WatermarkController::runProgress);
  connect(&m_run, &ToolRun::runningChanged, this, &WatermarkController::runningChanged);
}

void WatermarkController::publish(WatermarkState next) {
  // An edit that changes nothing, such as selecting the selected overlay again, stops here and
  // emits no signal.
  if (next == m_state) return;
  m_state = std::move(next);
  emit stateChanged();
}

QCoro::Task<std::optional<VideoSourceFacts>> WatermarkController::readVideoMeta(QString path) {
  auto reading = m_services.probe.videoMetadata(path);
  const std::optional<VideoMetadata> metadata = co_await reading;
  if (!metadata || !(metadata->width > 0) || !(metadata->height > 0)) co_return std::nullopt;
  const std::optional<VideoSourceFacts> facts = sourceFactsOf(*metadata);
  co_return facts;
}

QCoro::Task<> WatermarkController::pickBaseVideo() {
  QPointer<WatermarkController> self(this);
  auto picking = pickAndStoreVideo(m_services.picker, m_store, m_services.probe);
  const std::optional<PickedVideo> picked = co_await picking;
  // The controller can be destroyed while the dialog is open, so the guarded pointer is tested
  // before any member is touched; no picked video leaves the current state alone.
  if (!self || !picked) co_return;
  const VideoSourceFacts facts = sourceFactsOf(picked->metadata);
  WatermarkState fresh;
  fresh.basePath = picked->path;
  fresh.baseWidth = facts.width;
  fresh.baseHeight = facts.height;
  fresh.baseDurationSeconds = facts.durationSeconds;
  publish(fresh);
}

QCoro::Task<> WatermarkController::addOverlays() {
  // An overlay's window ends at the base video's length, so there has to be a base first.
  if (!m_state.hasBase()) co_return;
  QPointer<WatermarkController> self(this);
  auto picking = pickFilesOrDrop(m_services.picker, kOverlayExtensions, true);
  const QStringList picked = co_await picking;
  if (!self || picked.isEmpty()) co_return;
  auto checking = refuseUnreadableVideos(m_services.probe, picked);
  co_await checking;
  if (!self) co_return;
  // Every picked file or none: a failed copy throws with its message and the overlays stay.
  auto storing = m_store.materializePicked(picked, EditorMediaStoreKind::media);
  const QStringList stored = co_await std::move(storing);
  if (!self) co_return;

  // Read only after the last wait, so overlays moved or removed while the files were being copied
  // are not brought back in their old form.
  QList<WatermarkOverlay> overlays = m_state.overlays;
  const int oldCount = static_cast<int>(overlays.size());
  QStringList newVideos;
  for (const QString& path : stored) {
    // The check runs against the growing list, so a path that occurs twice in one pick is added
    // once, just like one that was there before.
    const bool known = std::any_of(overlays.cbegin(), overlays.cend(),
                                   [&path](const WatermarkOverlay& overlay) { return overlay.path == path; });
    if (known) continue;
    const WatermarkOverlay overlay = WatermarkOverlay::placed(path, m_state.baseDurationSeconds);
    if (overlay.isVideo()) newVideos.append(path);
    overlays.append(overlay);
  }
  if (overlays.size() == oldCount) co_return;
  // The old count is the index of the first new overlay: with two present and three added, index 2
  // becomes selected.
  publish(m_state.copyWith({.overlays = overlays, .selectedOverlay = oldCount}));
  // Started after publish, because measureOverlay looks its path up in the published state. The
  // tasks are not awaited, so the overlays show at once and their lengths follow.
  for (const QString& path : newVideos) measureOverlay(path);
}

QCoro::Task<> WatermarkController::measureOverlay(QString path) {
  QPointer<WatermarkController> self(this);
  auto reading = readVideoMeta(path);
  const std::optional<VideoSourceFacts> facts = co_await reading;
  if (!self || !facts) co_return;
  QList<WatermarkOverlay> overlays = m_state.overlays;
  // Matched by path and not by index, since overlays may have been removed during the reading. If
  // this one is gone, nothing matches and publish sees an equal state.
  for (WatermarkOverlay& overlay : overlays)
    if (overlay.path == path) overlay = overlay.copyWith({.sourceDurationSeconds = facts->durationSeconds});
  publish(m_state.copyWith({.overlays = overlays}));
}

void WatermarkController::selectOverlay(int index) {
  if (inRange(index)) publish(m_state.copyWith({.selectedOverlay = index}));
}

void WatermarkController::setOverlayTransform(int index, double x, double y, double scale) {
  if (!inRange(index)) return;
  QList<WatermarkOverlay> overlays = m_state.overlays;
  overlays[index] = overlays[index].copyWith({.x = x, .y = y, .scale = scale});
  publish(m_state.copyWith({.overlays = overlays}));
}

void WatermarkController::setOverlayWindow(int index, double start, double end) {
  if (!inRange(index)) return;
  const double length = static_cast<double>(m_state.baseDurationSeconds);
  // The start is clamped first and then serves as the lower bound of the end. On a 10 s base, 12
  // to 5 becomes 10 to 10, an empty window. The inner max calls keep each upper bound from falling
  // below its lower one, which std::clamp requires.
  const double clampedStart = std::clamp(start, 0.0, std::max(length, 0.0));
  const double clampedEnd = std::clamp(end, clampedStart, std::max(length, clampedStart));
  QList<WatermarkOverlay> overlays = m_state.overlays;
  overlays[index] = overlays[index].copyWith({.start = clampedStart, .end = clampedEnd});
  publish(m_state.copyWith({.overlays = overlays}));
}

void WatermarkController::removeOverlay(int index) {
  if (!inRange(index)) return;
  QList<WatermarkOverlay> overlays = m_state.overlays;
  overlays.removeAt(index);
  const int count = static_cast<int>(overlays.size());
  int selected = m_state.selectedOverlay;
  // Keeps the index valid after a removal: with three overlays and the last selected, removing one
  // leaves two, so 2 becomes 1. An empty list gives 0.
  if (selected >= count) selected = count > 0 ? count - 1 : 0;
  publish(m_state.copyWith({.overlays = overlays, .selectedOverlay = selected}));
}

void WatermarkController::reset() { publish(WatermarkState{}); }

void WatermarkController::cancel() { m_run.cancel(); }

QCoro::Task<std::optional<ExportResult>> WatermarkController::exportVideo() {
  // A copy: edits made while the engine runs belong to the next export.
  const WatermarkState state = m_state;
  // begin stands last, so an export refused for its state never claims the run. While another
  // export is running, begin returns false and this call ends without a result.
  if (!state.canExport() || state.allWindowsEmpty() || !m_run.begin()) co_return std::nullopt;
  const ToolRun::Scope running(m_run);
  QPointer<WatermarkController> self(this);
  KavendumVideoEngine* engine = &m_services.engine;

  QStringList overlayPaths;
  for (const WatermarkOverlay& overlay : state.overlays) overlayPaths.append(overlay.path);
  const QStringList baseList{*state.basePath};
  auto storingBase = m_store.materializeMediaPaths(baseList);
  const QStringList bases = co_await storingBase;
  auto storingOverlays = m_store.materializeMediaPaths(overlayPaths);
  const QStringList stored = co_await storingOverlays;
  // The layers below pair stored paths with overlays by index, so a shorter list would give an
  // overlay the wrong file or read past the end.
  if (bases.isEmpty() || stored.size() < state.overlays.size()) co_return std::nullopt;
  const QString base = bases.first();
  if (!self) throw EngineError::cancelled();
  // Catches a cancel made while the sources were being copied, before the engine is started.
  m_run.throwIfCancelled();

  const QSize size = state.outputResolution();
  const int seconds = state.baseDurationSeconds > 0 ? state.baseDurationSeconds : 5;
  qDebug().noquote() << QStringLiteral("[Watermark] export base=%1 overlays=%2 %3x%4 engine=%5")
                            .arg(base)
                            .arg(state.overlays.size())
                            .arg(size.width())
                            .arg(size.height())
                            .arg(QString::fromLatin1(engine->metaObject()->className()));

  QList<WatermarkLayerSpec> layers;
  for (qsizetype i = 0; i < state.overlays.size(); ++i) {
    const WatermarkOverlay& overlay = state.overlays.at(i);
    layers.append({.path = stored.at(i),
                   .isImage = !overlay.isVideo(),
                   .x = overlay.x,
                   .y = overlay.y,
                   .scale = overlay.scale,
                   .start = overlay.start,
                   .end = overlay.end});
  }

  ExportResult result;
  // C++ does not allow co_await inside a catch handler, so the handler only sets this flag and the
  // fallback runs after it. Other exceptions, a cancel among them, leave the export without trying
  // the fallback.
  bool unavailable = false;
  try {
    auto burning = engine->exportWatermark(base, seconds, layers, size.width(), size.height(), m_run.operation());
    result = co_await burning;
  } catch (const EngineOperationUnavailable&) {
    unavailable = true;
  }
  if (unavailable) {
    qDebug().noquote() << QStringLiteral("[Watermark] export: FELL BACK to exportReel (no exportWatermark)");
    // The base becomes the bottom full-frame layer and carries the sound; the time windows go.
    QList<ReelLayerSpec> reelLayers{{.path = base, .isImage = false, .x = 0.0, .y = 0.0, .scale = 1.0}};
    // Appended in overlay order after the base, so the stacking stays the same as in the list.
    for (const WatermarkLayerSpec& layer : layers)
      reelLayers.append({.path = layer.path, .isImage = layer.isImage, .x = layer.x, .y = layer.y, .scale = layer.scale});
    auto composing = engine->exportReel(base, seconds, QStringLiteral("none"), QStringLiteral("none"), reelLayers,
                                        size.width(), size.height(), m_run.operation());
    result = co_await composing;
  }
  if (!self) throw EngineError::cancelled();
  auto keeping = m_run.keep(result, QStringLiteral("Watermark"));
  co_return co_await keeping;
}

}  // namespace kav

#include "moc_watermark_controller.cpp"
