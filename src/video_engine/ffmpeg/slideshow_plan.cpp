#include "slideshow_plan.h"

#include <QStringList>
#include <algorithm>

namespace kav::engine {

namespace {

QString extensionOf(const QString& path) {
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : path.mid(dot + 1).toLower();
}

}  // namespace

QList<int> itemDurations(int itemCount, const QList<int>& clipDurations, int totalSeconds) {
  QList<int> result;
  if (clipDurations.size() == itemCount) {
    for (int seconds : clipDurations) result << std::max(1, seconds);
    return result;
  }
  const int total = std::max(1, totalSeconds);
  if (itemCount <= 1) return {total};
  const int base = total / itemCount;
  const int extra = total - itemCount * base;
  for (int i = 0; i < itemCount; ++i) result << std::max(1, i < extra ? base + 1 : base);
  return result;
}

double clipVolume(const QList<double>& volumes, int index) {
  if (index < 0 || index >= volumes.size()) return 1.0;
  const double volume = volumes.at(index);
  return volume > 0.0 ? std::min(volume, 1.0) : 0.0;
}

bool isVideoPath(const QString& path) {
  static const QStringList videoExtensions = {QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("m4v"),
                                              QStringLiteral("webm"), QStringLiteral("avi"), QStringLiteral("mkv"),
                                              QStringLiteral("3gp"), QStringLiteral("m2ts")};
  return videoExtensions.contains(extensionOf(path));
}

bool isHeifPath(const QString& path) {
  const QString extension = extensionOf(path);
  return extension == QLatin1String("heic") || extension == QLatin1String("heif");
}

}  // namespace kav::engine
