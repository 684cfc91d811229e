/*
 * Builds each extension list once, on first use, and hands out references to it, so callers share
 * one copy for the life of the process. The combined list is joined from the photo and video
 * lists, so an addition to either reaches it too.
 */
#include "media_extensions.h"

namespace kav::media_extensions {

const QStringList& videos() {
  static const QStringList list{QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("m4v"),
                                QStringLiteral("webm"), QStringLiteral("avi"), QStringLiteral("mkv"),
                                QStringLiteral("3gp"), QStringLiteral("m2ts")};
  return list;
}

const QStringList& photos() {
  static const QStringList list{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                QStringLiteral("webp"), QStringLiteral("heic"), QStringLiteral("heif")};
  return list;
}

const QStringList& photosAndVideos() {
  static const QStringList list = photos() + videos();
  return list;
}

const QStringList& audio() {
  static const QStringList list{QStringLiteral("mp3"), QStringLiteral("m4a"), QStringLiteral("aac"), QStringLiteral("wav")};
  return list;
}

// "a/CLIP.MP4" gives "mp4" and is true. Without a dot the search returns -1 and the answer is
// false.
bool isVideoPath(const QString& path) {
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  return dot >= 0 && videos().contains(path.mid(dot + 1).toLower());
}

}  // namespace kav::media_extensions
