#pragma once

#include "editor_options.h"
#include "video_preset.h"

#include <QSize>
#include <QString>

// Pure helpers for sizing, estimating and printing; the quick tools use them too.
namespace kav {

// The value itself when above 0, else 1. No upper bound.
int normalizeDurationSeconds(qint64 seconds);
// Clamped to 0.0 .. 1.0 (NaN counts as 0.0).
double normalizeClipVolume(double volume);

// Only the text after the last "." of the whole path counts, lower-cased.
MediaKind mediaKindForPath(const QString& path);

// Scales so the shorter side equals the quality's, halves rounded away from zero, odd sides
// raised by one. Sides below 1 count as 1080.
QSize scaleDimensionsToQuality(int width, int height, ExportQuality quality);
QSize scaledResolution(const VideoPreset& preset, ExportQuality quality);

qint64 estimateExportBytes(int durationSeconds, bool hasAudio, bool hasVideo, int width, int height, int fps = 30);

// Binary units: "512 KB", "1.5 MB", "12 MB", "1.0 GB".
QString formatFileSize(qint64 bytes);
// "45s", "1:05", "1:02:05".
QString formatDuration(qint64 seconds);

}  // namespace kav
