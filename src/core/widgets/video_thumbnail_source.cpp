#include "video_thumbnail_source.h"

#include "thumbnail_cache.h"

#include <QPointer>

namespace kav {

void VideoThumbnailSource::setPath(const QString& path) {
  if (m_path == path) return;
  m_path = path;
  emit pathChanged();
}

void VideoThumbnailSource::setPixelSize(QSize size) {
  if (m_pixelSize == size) return;
  m_pixelSize = size;
  emit pixelSizeChanged();
}

void VideoThumbnailSource::componentComplete() {
  // Once per view: a thumbnail does not retry while it exists.
  if (m_started) return;
  m_started = true;
  [](QPointer<VideoThumbnailSource> self, QString path, QSize size) -> QCoro::Task<> {
    std::optional<QString> frame;
    try {
      auto loading = ThumbnailCache::instance()->frameFor(path, size);
      frame = co_await std::move(loading);
    } catch (...) {
    }
    if (!self) co_return;
    if (frame) {
      self->m_image = QUrl::fromLocalFile(*frame);
      self->m_ready = true;
    } else {
      self->m_failed = true;
    }
    emit self->statusChanged();
  }(this, m_path, m_pixelSize);
}

}  // namespace kav
