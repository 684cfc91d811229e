/*
 * Turns a probe's result into a verdict on a video file: metadata with a positive width and height
 * is returned, anything else ends in a FileError that carries the file's name.
 */
#include "video_engine/readable_media.h"

#include "core/platform/media_extensions.h"
#include "video_engine/file_error.h"

#include <QFileInfo>

namespace kav {

QString unreadableVideoMessage(const QString& path) {
  return QStringLiteral("%1 is not a video Kavendum can read").arg(QFileInfo(path).fileName());
}

QCoro::Task<VideoMetadata> readableVideo(MediaProbe& probe, QString path) {
  auto reading = probe.videoMetadata(path);
  const std::optional<VideoMetadata> metadata = co_await reading;
  if (!metadata || !(metadata->width > 0) || !(metadata->height > 0)) throw FileError(unreadableVideoMessage(path));
  co_return *metadata;
}

QCoro::Task<> refuseUnreadableVideos(MediaProbe& probe, QStringList paths) {
  for (const QString& path : paths) {
    if (!media_extensions::isVideoPath(path)) continue;
    // Awaited one at a time in list order, so the first failure leaves the later paths unprobed.
    auto checking = readableVideo(probe, path);
    co_await checking;
  }
}

}  // namespace kav
