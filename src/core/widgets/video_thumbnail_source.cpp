/*
 * Turns a video path, a time and a box size into one image URL by asking the shared
 * ThumbnailCache. A new path or time goes through restart, which drops the old result and numbers
 * a new request. A new size or the end of QML creation only calls startWhenSized, which starts one
 * load per request at most. That load is a coroutine that may end after the object is gone or has
 * moved on, so it checks both before it stores anything.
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
  restart();
}

void VideoThumbnailSource::setAtSeconds(double seconds) {
  seconds = seconds > 0 ? seconds : 0;
  // qFuzzyCompare is unreliable against 0, the default here, so both sides are shifted by one.
  if (qFuzzyCompare(m_atSeconds + 1, seconds + 1)) return;
  m_atSeconds = seconds;
  emit pathChanged();
  restart();
}

void VideoThumbnailSource::restart() {
  ++m_request;
  m_started = false;
  if (m_ready || m_failed) {
    m_ready = false;
    m_failed = false;
    m_image.clear();
    emit statusChanged();
  }
  startWhenSized();
}

void VideoThumbnailSource::setPixelSize(QSize size) {
  if (m_pixelSize == size) return;
  m_pixelSize = size;
  emit pixelSizeChanged();
  startWhenSized();
}

void VideoThumbnailSource::setDevicePixelRatio(qreal ratio) {
  if (!(ratio > 0) || qFuzzyCompare(m_devicePixelRatio, ratio)) return;
  m_devicePixelRatio = ratio;
  emit pixelSizeChanged();
}

QSize VideoThumbnailSource::frameSize(QSize box, qreal devicePixelRatio) {
  if (box.isEmpty()) return {};
  const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
  // The small subtraction absorbs floating-point noise: 100 * 1.1 comes out just above 110 and
  // would otherwise round up to 111.
  return {static_cast<int>(std::ceil(box.width() * ratio - 1e-9)), static_cast<int>(std::ceil(box.height() * ratio - 1e-9))};
}

void VideoThumbnailSource::componentComplete() {
  m_complete = true;
  startWhenSized();
}

void VideoThumbnailSource::startWhenSized() {
  // Once per path: a thumbnail does not retry a frame that failed.
  if (!m_complete || m_started || m_pixelSize.isEmpty()) return;
  m_started = true;
  [](QPointer<VideoThumbnailSource> self, int request, QString path, QSize size, double atSeconds) -> QCoro::Task<> {
    std::optional<QString> frame;
    try {
      auto loading = ThumbnailCache::instance()->frameFor(path, size, atSeconds);
      frame = co_await std::move(loading);
      // A record's length can be wrong (or the video shorter than it says): its first frame then.
      if (!frame && atSeconds > 0 && self) {
        auto first = ThumbnailCache::instance()->frameFor(path, size);
        frame = co_await std::move(first);
      }
    } catch (...) {
    }
    // A restart during the wait has raised m_request, so this answer belongs to an earlier path or
    // time and is dropped.
    if (!self || self->m_request != request) co_return;
    if (frame) {
      self->m_image = QUrl::fromLocalFile(*frame);
      self->m_ready = true;
    } else {
      self->m_failed = true;
    }
    emit self->statusChanged();
  }(this, m_request, m_path, frameSize(m_pixelSize, m_devicePixelRatio), m_atSeconds);
}

}  // namespace kav

#include "moc_video_thumbnail_source.cpp"
