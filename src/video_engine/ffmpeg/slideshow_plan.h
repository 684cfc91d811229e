#pragma once

#include <QList>
#include <QString>

namespace kav::engine {

// Seconds for each of `itemCount` items: the given per-item list when it matches the items,
// otherwise the total shared out (the first items take the remainder). Never below 1.
QList<int> itemDurations(int itemCount, const QList<int>& clipDurations, int totalSeconds);

// Item i's volume, 0..1; 1 when the list has no entry for it.
double clipVolume(const QList<double>& volumes, int index);

// A known video extension (after the last '.', any case) makes an item a clip; anything else is a photo.
bool isVideoPath(const QString& path);

// How the segments of `items` are shared out over tool runs, each run a list of item indexes:
// a clip has a run of its own; photos share runs in their order, as few runs as the limits allow
// and as even as they can be. Each output of a run keeps its own encoder (with its look-ahead
// frames) in memory until the run ends, hence the limit on the pixels a run writes at once: about
// 140 MB an output at 540x960, so a run holds about what one 1080x1920 output would.
inline constexpr qint64 photoRunPixels = 1080LL * 1920;
inline constexpr int photoRunOutputs = 8;
QList<QList<int>> segmentRuns(const QStringList& items, int width, int height);

// HEIC/HEIF stills, which ffmpeg cannot read and the engine decodes itself.
bool isHeifPath(const QString& path);

}  // namespace kav::engine
