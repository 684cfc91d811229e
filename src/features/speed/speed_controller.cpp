#include "speed_controller.h"

#include "core/platform/clock.h"
#include "features/gallery/gallery_controller.h"
#include "video_engine/engine_error.h"
#include "video_engine/kavendum_video_engine.h"

#include <QPointer>

namespace kav {

SpeedController::SpeedController(VideoToolServices services, QObject* parent)
    : QObject(parent), m_services(services), m_store(services.directories, services.clock) {}

void SpeedController::publish(SpeedState next) {
  if (next == m_state) return;
  m_state = std::move(next);
  emit stateChanged();
}

QCoro::Task<> SpeedController::pickVideo() {
  QPointer<SpeedController> self(this);
  auto picking = pickAndStore(m_services.picker, m_store, videoToolVideoExtensions(), EditorMediaStoreKind::media);
  const std::optional<QString> stored = co_await picking;
  if (!self || !stored) co_return;
  publish(m_state.copyWith({.videoPath = *stored, .videoName = lastPathSegment(*stored)}));
  co_await readMeta(*stored);
}

QCoro::Task<> SpeedController::readMeta(QString path) {
  QPointer<SpeedController> self(this);
  auto reading = m_services.metadata.read(path);
  const std::optional<VideoMetadata> metadata = co_await reading;
  if (!self || !metadata) co_return;
  const VideoSourceFacts facts = sourceFactsOf(*metadata);
  publish(m_state.copyWith(
      {.sourceWidth = facts.width, .sourceHeight = facts.height, .sourceDurationSeconds = facts.durationSeconds}));
}

QCoro::Task<> SpeedController::pickNewAudio() {
  QPointer<SpeedController> self(this);
  auto picking = pickAndStore(m_services.picker, m_store, videoToolAudioExtensions(), EditorMediaStoreKind::audio);
  const std::optional<QString> stored = co_await picking;
  if (!self || !stored) co_return;
  publish(m_state.copyWith({.muteAudio = true, .newAudioPath = *stored, .newAudioName = lastPathSegment(*stored)}));
}

void SpeedController::removeNewAudio() { publish(m_state.copyWith({.clearNewAudio = true})); }

void SpeedController::setMuteAudio(bool value) { publish(m_state.copyWith({.muteAudio = value})); }

void SpeedController::setSpeed(int value) { publish(m_state.copyWith({.speed = value})); }

void SpeedController::setQuality(ExportQuality quality) { publish(m_state.copyWith({.quality = quality})); }

void SpeedController::setQualityIndex(int index) {
  const QList<ExportQuality>& qualities = allExportQualities();
  if (index >= 0 && index < qualities.size()) setQuality(qualities.at(index));
}

QCoro::Task<std::optional<ExportResult>> SpeedController::run() {
  // A copy: settings changed while the engine runs belong to the next run.
  const SpeedState state = m_state;
  if (!state.videoPath) co_return std::nullopt;
  QPointer<SpeedController> self(this);
  GalleryController* library = &m_services.library;
  const Clock* clock = &m_services.clock;
  // The engine copies a file it cannot analyse unchanged; a file that is no video must fail
  // instead of landing in the library.
  auto checking = m_services.metadata.read(*state.videoPath);
  const std::optional<VideoMetadata> source = co_await checking;
  if (!source) throw EngineError::failed(QStringLiteral("The file is not a readable video."));
  const QSize size = state.outputResolution();
  // A threshold no ordinary sound reaches and an hour-long minimum: nothing is cut, so only
  // the speed and the sound change.
  const RemoveSilenceOptions nothingCut{.minSilenceMs = 3'600'000, .paddingMs = 0};
  auto removing = m_services.engine.removeSilence(*state.videoPath, -80.0, state.speed, state.muteAudio,
                                                  state.newAudioPath, size.width(), size.height(), nothingCut);
  const ExportResult result = co_await removing;
  const qint64 now = clock->nowMicroseconds();
  LocalExportRecord record{.id = QString::number(now),
                           .outputPath = result.outputPath,
                           .thumbnailPath = std::nullopt,
                           .preset = QStringLiteral("Speed %1x \u00b7 ").arg(state.speed) + exportQualityLabel(state.quality),
                           .width = result.width,
                           .height = result.height,
                           .durationSeconds = result.durationSeconds,
                           .createdAtMicroseconds = now};
  auto adding = library->addRecord(std::move(record));
  co_await adding;
  co_return result;
}

}  // namespace kav
