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

// HEIC/HEIF stills, which ffmpeg cannot read and the engine decodes itself.
bool isHeifPath(const QString& path);

}  // namespace kav::engine
