/*
 * Shared helpers of the video tools: picking a file and copying it into the media store, rounding
 * source facts, composing display lines and queueing messages. Both public pick functions run
 * pickOne first and storeOne last, and an empty result from either step ends them with nothing.
 * Failures travel as exceptions, which failureText turns into text for the user.
 */
#include "video_tool_support.h"

#include "video_engine/readable_media.h"

#include "core/platform/file_drop.h"
#include "core/platform/media_extensions.h"
#include "shared/media/editor_format.h"
#include "shared/media/video_preset.h"
#include "video_engine/engine_error.h"

#include <QRegularExpression>
#include <cmath>

namespace kav {

const QStringList& videoToolVideoExtensions() { return media_extensions::videos(); }

const QStringList& videoToolAudioExtensions() {
  return media_extensions::audio();
}

VideoSourceFacts sourceFactsOf(const VideoMetadata& metadata) {
  const double seconds = metadata.durationSeconds;
  // Sides and length round to the nearest whole number: 61.5 seconds becomes 62, while 0.3 becomes
  // 1 instead of 0.
  return {.width = static_cast<int>(std::lround(metadata.width)),
          .height = static_cast<int>(std::lround(metadata.height)),
          .durationSeconds = seconds < 1.0 ? 1 : static_cast<int>(std::lround(seconds))};
}

QSize videoToolOutputResolution(int sourceWidth, int sourceHeight, ExportQuality quality) {
  // A width of 0, the selection's initial value, marks the size as unknown; the height is not
  // consulted.
  if (sourceWidth < 1) return scaledResolution(defaultVideoPreset(), quality);
  return scaleDimensionsToQuality(sourceWidth, sourceHeight, quality);
}

QStringList videoToolQualityLabels() {
  QStringList labels;
  // Labels follow allExportQualities(), the same list that setQualityIndex() and qualityIndex()
  // use, so a label's position is a valid index there.
  for (ExportQuality quality : allExportQualities()) labels.append(exportQualityLabel(quality));
  return labels;
}

QString videoToolEstimateLine(QSize resolution, qint64 estimatedBytes, ExportQuality quality) {
  return QStringLiteral("%1 \u00d7 %2  \u00b7  \u2264 %3  \u00b7  %4")
      .arg(resolution.width())
      .arg(resolution.height())
      .arg(formatFileSize(estimatedBytes), exportQualityCaption(quality));
}

QString videoToolSourceLine(int durationSeconds, int width, int height) {
  return QStringLiteral("%1s \u00b7 %2\u00d7%3").arg(durationSeconds).arg(width).arg(height);
}

QString savedToLibraryMessage(const ExportResult& result) {
  return QStringLiteral("Saved to Library \u00b7 %1s (%2\u00d7%3)")
      .arg(result.durationSeconds)
      .arg(result.width)
      .arg(result.height);
}

QString failureText(const std::exception& error) {
  // The pointer form of the cast yields null for other exception types, which then fall through to
  // their what() text, read as UTF-8.
  if (const auto* engineError = dynamic_cast<const EngineError*>(&error)) return engineError->userText();
  return QString::fromUtf8(error.what());
}

namespace {

QCoro::Task<std::optional<QString>> pickOne(FilePicker& picker, QStringList extensions) {
  const QStringList picked = co_await pickFilesOrDrop(picker, std::move(extensions), false);
  // An empty first path is treated like a cancelled pick.
  if (picked.isEmpty() || picked.first().isEmpty()) co_return std::nullopt;
  co_return picked.first();
}

QCoro::Task<std::optional<QString>> storeOne(LocalEditorMediaStore& store, QString path, EditorMediaStoreKind kind) {
  // A copy that fails throws with a message for the user; the state keeps what it had.
  auto storing = store.materializePicked(QStringList{path}, kind);
  const QStringList stored = co_await std::move(storing);
  co_return stored.isEmpty() ? std::nullopt : std::optional<QString>(stored.first());
}

}  // namespace

QCoro::Task<std::optional<QString>> pickAndStore(FilePicker& picker, LocalEditorMediaStore& store,
                                                 QStringList extensions, EditorMediaStoreKind kind) {
  const std::optional<QString> picked = co_await pickOne(picker, std::move(extensions));
  if (!picked) co_return std::nullopt;
  co_return co_await storeOne(store, *picked, kind);
}

QCoro::Task<std::optional<PickedVideo>> pickAndStoreVideo(FilePicker& picker, LocalEditorMediaStore& store,
                                                          MediaProbe& probe) {
  const std::optional<QString> picked = co_await pickOne(picker, videoToolVideoExtensions());
  if (!picked) co_return std::nullopt;
  auto checking = readableVideo(probe, *picked);
  // An exception from the check leaves here, before storeOne runs, so a rejected file leaves no
  // copy behind.
  const VideoMetadata metadata = co_await checking;
  const std::optional<QString> stored = co_await storeOne(store, *picked, EditorMediaStoreKind::media);
  if (!stored) co_return std::nullopt;
  // The path is that of the stored copy, while the metadata was read from the picked original.
  co_return PickedVideo{*stored, metadata};
}

bool MessageQueue::push(const QString& message) {
  // The shown message stays at the front until next() drops it. Pushing A then B returns true,
  // then false; next() then returns true for B, and false once B is dropped too.
  m_pending.append(message);
  return m_pending.size() == 1;
}

bool MessageQueue::next() {
  // Calling this on an empty queue is allowed and returns false.
  if (!m_pending.isEmpty()) m_pending.removeFirst();
  return !m_pending.isEmpty();
}

}  // namespace kav
