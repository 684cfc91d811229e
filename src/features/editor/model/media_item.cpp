/*
 * Builds timeline items and changed copies of them, normalising play time and volume on both
 * paths.
 */
#include "media_item.h"

#include "shared/media/editor_format.h"

namespace kav {

// The kind is read from m_path, which must stay declared before m_kind because the parameter is
// already moved from.
MediaItem::MediaItem(QString path, int durationSeconds, double volume)
    : m_path(std::move(path)),
      m_kind(mediaKindForPath(m_path)),
      m_durationSeconds(normalizeDurationSeconds(durationSeconds)),
      m_volume(normalizeClipVolume(volume)) {}

MediaItem MediaItem::copyWith(const Patch& patch) const {
  MediaItem item = *this;
  if (patch.durationSeconds) item.m_durationSeconds = normalizeDurationSeconds(*patch.durationSeconds);
  if (patch.volume) item.m_volume = normalizeClipVolume(*patch.volume);
  return item;
}

}  // namespace kav

#include "moc_media_item.cpp"
