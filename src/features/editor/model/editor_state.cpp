/*
 * Makes patched copies of the project and derives from its fields what export and QML ask for. No
 * method alters the state it is called on. Length, paths and export kind are worked out from the
 * media list on each call, so they cannot drift from it.
 */
#include "editor_state.h"

#include <QVariant>
#include <algorithm>

namespace kav {

// Only the project length is normalised here. selectedIndex is taken as given, so a caller that
// changes the media list must supply a fitting index.
EditorState EditorState::copyWith(const Patch& patch) const {
  EditorState next = *this;
  if (patch.media) next.media = *patch.media;
  if (patch.selectedIndex) next.selectedIndex = *patch.selectedIndex;
  if (patch.audioPath) next.audioPath = *patch.audioPath;
  // One dereference removes the outer optional only, so an inner none is copied and marks the
  // length as unknown.
  if (patch.audioDurationSeconds) next.audioDurationSeconds = *patch.audioDurationSeconds;
  if (patch.audioIsNarration) next.audioIsNarration = *patch.audioIsNarration;
  if (patch.preset) next.preset = *patch.preset;
  if (patch.durationSeconds) next.durationSeconds = normalizeDurationSeconds(*patch.durationSeconds);
  if (patch.resizeMode) next.resizeMode = *patch.resizeMode;
  if (patch.exportQuality) next.exportQuality = *patch.exportQuality;
  if (patch.effect) next.effect = *patch.effect;
  if (patch.transition) next.transition = *patch.transition;
  // Has to follow the audio fields above in order to override them.
  if (patch.clearAudio) {
    next.audioPath.reset();
    next.audioDurationSeconds.reset();
    next.audioIsNarration = false;
  }
  return next;
}

// Can differ from durationSeconds, for example after one clip was re-timed alone.
int EditorState::totalDurationSeconds() const {
  if (media.isEmpty()) return durationSeconds;
  int total = 0;
  for (const MediaItem& item : media) total += item.durationSeconds();
  return total;
}

QList<int> EditorState::clipDurations() const {
  QList<int> durations;
  for (const MediaItem& item : media) durations.append(item.durationSeconds());
  return durations;
}

QList<double> EditorState::clipVolumes() const {
  QList<double> volumes;
  for (const MediaItem& item : media) volumes.append(item.volume());
  return volumes;
}

QStringList EditorState::mediaPaths() const {
  QStringList paths;
  for (const MediaItem& item : media) paths.append(item.path());
  return paths;
}

// Skips videos, so positions here do not match those in `media`.
QStringList EditorState::imagePaths() const {
  QStringList paths;
  for (const MediaItem& item : media)
    if (item.kind() == MediaKind::image) paths.append(item.path());
  return paths;
}

std::optional<QString> EditorState::imagePath() const {
  if (media.isEmpty()) return std::nullopt;
  return media.first().path();
}

bool EditorState::hasVideos() const {
  return std::any_of(media.cbegin(), media.cend(), [](const MediaItem& item) { return item.isVideo(); });
}

bool EditorState::hasImages() const { return !imagePaths().isEmpty(); }

bool EditorState::exportsImageSlideshow() const { return hasImages() && !hasVideos(); }

bool EditorState::exportsMixedTimeline() const { return hasImages() && hasVideos(); }

// True for exactly one clip, a video. Several videos without an image match none of the three
// export kinds.
bool EditorState::exportsVideoSource() const {
  const auto selected = selectedMedia();
  return !hasImages() && media.size() == 1 && selected && selected->isVideo();
}

// An index of 5 with three items gives the last one, and -1 the first. The empty case must leave
// earlier, as clamp requires its upper bound not to be below the lower.
std::optional<MediaItem> EditorState::selectedMedia() const {
  if (media.isEmpty()) return std::nullopt;
  const auto index = std::clamp<qsizetype>(selectedIndex, 0, media.size() - 1);
  return media.at(index);
}

QSize EditorState::outputResolution() const { return scaledResolution(preset, exportQuality); }

qint64 EditorState::estimatedExportBytes() const {
  const QSize size = outputResolution();
  return estimateExportBytes(totalDurationSeconds(), audioPath.has_value(), hasVideos(), size.width(), size.height());
}

bool EditorState::canReset() const { return kav::canReset(*this); }

QVariantList EditorState::mediaForQml() const {
  QVariantList items;
  for (const MediaItem& item : media) items.append(QVariant::fromValue(item));
  return items;
}

// The 10 repeats the default of durationSeconds; if they differed, a new project would count as
// changed.
bool canReset(const EditorState& state) {
  const bool untouched = state.media.isEmpty() && !state.audioPath && state.preset == defaultVideoPreset() &&
                         state.durationSeconds == 10 && state.resizeMode == ResizeMode::fit;
  return !untouched;
}

}  // namespace kav

#include "moc_editor_state.cpp"
