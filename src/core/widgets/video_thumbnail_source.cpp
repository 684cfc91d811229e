/*
 * Requests one frame from ThumbnailCache and publishes the outcome as ready or failed. Both
 * componentComplete() and setPixelSize() call startWhenSized(), so the request starts at whichever
 * comes last, using the path and pixel ratio held then.
 */
#include "video_thumbnail_source.h"

#include "thumbnail_cache.h"

#include <QPointer>
#include <cmath>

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
  startWhenSized();
}

void VideoThumbnailSource::setDevicePixelRatio(qreal ratio) {
  // Written as !(ratio > 0) so that NaN is rejected too.
  if (!(ratio > 0) || qFuzzyCompare(m_devicePixelRatio, ratio)) return;
  m_devicePixelRatio = ratio;
  emit pixelSizeChanged();
}

QSize VideoThumbnailSource::frameSize(QSize box, qreal devicePixelRatio) {
  if (box.isEmpty()) return {};
  const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
  // Rounds up, but first takes off floating-point noise: 100 * 1.1 is slightly above 110 and would
  // otherwise become 111.
  return {static_cast<int>(std::ceil(box.width() * ratio - 1e-9)), static_cast<int>(std::ceil(box.height() * ratio - 1e-9))};
}

void VideoThumbnailSource::componentComplete() {
  m_complete = true;
  startWhenSized();
}

void VideoThumbnailSource::startWhenSized() {
  // Once per view: a thumbnail does not retry while it exists.
  if (!m_complete || m_started || m_pixelSize.isEmpty()) return;
  m_started = true;
  // Path and size are parameters, so they live in the coroutine frame; QPointer notices when the
  // view is destroyed during the wait.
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
  }(this, m_path, frameSize(m_pixelSize, m_devicePixelRatio));
}

}  // namespace kav

#include "moc_video_thumbnail_source.cpp"
