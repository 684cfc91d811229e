#pragma once

#include "video_engine/media_probe.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

namespace kav {

// "notes.mp4 is not a video Kavendum can read"
QString unreadableVideoMessage(const QString& path);

// The video's metadata, probed once; throws FileError naming the file when it has no picture
// the probe can read.
QCoro::Task<VideoMetadata> readableVideo(MediaProbe& probe, QString path);

// Probes each of `paths` that names itself a video and throws FileError naming the first one
// that cannot be read, so a picked or dropped file is refused before it is taken in.
QCoro::Task<> refuseUnreadableVideos(MediaProbe& probe, QStringList paths);

}  // namespace kav
