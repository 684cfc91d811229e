/*
 * Plans a slideshow before any tool runs: how long each item shows, how loud it plays, and which
 * items share an ffmpeg run. Items are referred to by their index in the list, and the file
 * extension alone decides whether one is a clip or a photo.
 */
#include "slideshow_plan.h"

#include "core/platform/media_extensions.h"

#include <QStringList>
#include <algorithm>

namespace kav::engine {

namespace {

QString extensionOf(const QString& path) {
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : path.mid(dot + 1).toLower();
}

}  // namespace

// Ten seconds over 3 items give 4, 3 and 3. With more items than seconds the floor of 1 wins, so 5
// items in 3 seconds last 5.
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
  // Negative values and NaN both end up as silence.
  return volume > 0.0 ? std::min(volume, 1.0) : 0.0;
}

bool isVideoPath(const QString& path) { return media_extensions::isVideoPath(path); }

QList<QList<int>> segmentRuns(const QStringList& items, int width, int height) {
  QList<int> photos;
  for (int i = 0; i < items.size(); ++i)
    if (!isVideoPath(items[i])) photos << i;
  const qint64 outputPixels = qint64(std::max(1, width)) * std::max(1, height);
  // At 540x960 four outputs fit the pixel limit; at 1080x1920 or larger each photo gets its own
  // run.
  const qsizetype perRun = std::clamp<qint64>(photoRunPixels / outputPixels, 1, photoRunOutputs);
  const qsizetype photoRunCount = (photos.size() + perRun - 1) / perRun;
  // The photos in even consecutive shares; each share's run goes where its first photo is, so
  // the lanes take the items roughly in order.
  QList<QList<int>> shares;
  for (qsizetype run = 0, taken = 0; run < photoRunCount; ++run) {
    // Rounds up the photos left over the runs left: 10 photos in 3 runs are shared as 4, 3 and 3.
    const qsizetype size = (photos.size() - taken + (photoRunCount - run) - 1) / (photoRunCount - run);
    shares << photos.mid(taken, size);
    taken += size;
  }
  QList<QList<int>> runs;
  qsizetype nextShare = 0;
  for (int i = 0; i < items.size(); ++i) {
    // Photos that are not the first of their share add nothing here, as their run already holds
    // them.
    if (isVideoPath(items[i])) runs << QList<int>{i};
    else if (nextShare < shares.size() && shares[nextShare].front() == i) runs << shares[nextShare++];
  }
  return runs;
}

bool isHeifPath(const QString& path) {
  const QString extension = extensionOf(path);
  return extension == QLatin1String("heic") || extension == QLatin1String("heif");
}

}  // namespace kav::engine
