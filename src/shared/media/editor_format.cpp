/*
 * Turns raw sizes, times and user values into bounded numbers and display text, keeping no state
 * between calls. Sizes printed as text go through integer rounding, while export dimensions and
 * the byte estimate are computed in floating point and rounded last. Preset scaling forwards to
 * the general scaling function, so both follow the same rules.
 */
#include "editor_format.h"

#include "core/platform/media_extensions.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace kav {
namespace {

// numerator / denominator (denominator > 0) to the nearest integer, halves away from zero,
// in exact integer arithmetic so binary fractions cannot tip a tie.
qint64 roundedQuotient(qint64 numerator, qint64 denominator) {
  // Adding half the divisor before dividing rounds halves up: 1536 / 1024 becomes (3072 + 1024) /
  // 2048 = 2. The doubled magnitude must fit in 64 bits.
  const qint64 magnitude = (std::llabs(numerator) * 2 + denominator) / (denominator * 2);
  return numerator < 0 ? -magnitude : magnitude;
}

// bytes / unit with exactly `decimals` digits (0 or 1), halves away from zero.
QString fixed(qint64 bytes, qint64 unit, int decimals) {
  const qint64 scale = decimals == 0 ? 1 : 10;
  // Scaling by 10 first keeps one decimal as an integer: 1.5 MiB gives 15, printed as "1.5".
  const qint64 scaled = roundedQuotient(bytes * scale, unit);
  if (decimals == 0) return QString::number(scaled);
  const QString sign = scaled < 0 ? QStringLiteral("-") : QString();
  const qint64 magnitude = std::llabs(scaled);
  return sign + QString::number(magnitude / 10) + QLatin1Char('.') + QString::number(magnitude % 10);
}

QString twoDigits(qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

}  // namespace

int normalizeDurationSeconds(qint64 seconds) {
  if (seconds <= 0) return 1;
  // Capped before the cast, because a larger value would not survive narrowing to int.
  return static_cast<int>(std::min<qint64>(seconds, std::numeric_limits<int>::max()));
}

double normalizeClipVolume(double volume) {
  // Clamping compares, and comparisons with NaN are false, so NaN would pass through it unchanged.
  if (std::isnan(volume)) return 0.0;
  return std::clamp(volume, 0.0, 1.0);
}

MediaKind mediaKindForPath(const QString& path) {
  return media_extensions::isVideoPath(path) ? MediaKind::video : MediaKind::image;
}

QSize scaleDimensionsToQuality(int width, int height, ExportQuality quality) {
  const int w = width < 1 ? 1080 : width;
  const int h = height < 1 ? 1080 : height;
  const double factor = static_cast<double>(exportQualityShortSide(quality)) / std::min(w, h);
  auto scaled = [factor](int side) {
    // For 1080 by 1921 at 720 the factor is 2/3: the long side gives 1280.67, rounds to 1281 and
    // is raised to 1282.
    auto value = static_cast<int>(std::round(side * factor));
    return value % 2 != 0 ? value + 1 : value;
  };
  return {scaled(w), scaled(h)};
}

QSize scaledResolution(const VideoPreset& preset, ExportQuality quality) {
  return scaleDimensionsToQuality(preset.width, preset.height, quality);
}

qint64 estimateExportBytes(int durationSeconds, bool hasAudio, bool hasVideo, int width, int height, int fps) {
  const double k = hasVideo ? 0.08 : 0.02;
  // Widening the first factor makes the whole product 64-bit. 1080 x 1920 at 30 fps is 62208000
  // pixels a second; ten seconds of video with audio come to 6380800 bytes.
  const qint64 pixelRate = static_cast<qint64>(width) * height * fps;
  double bits = static_cast<double>(pixelRate) * k * durationSeconds;
  if (hasAudio) bits += 128000.0 * durationSeconds;
  return static_cast<qint64>(std::round(bits / 8));
}

QString formatFileSize(qint64 bytes) {
  constexpr qint64 kib = 1024;
  constexpr qint64 mib = 1048576;
  constexpr qint64 gib = 1073741824;
  if (bytes >= gib) return fixed(bytes, gib, 1) + QStringLiteral(" GB");
  if (bytes < mib) return QString::number(roundedQuotient(bytes, kib)) + QStringLiteral(" KB");
  // "below 10" is decided on the exact quotient, before any rounding.
  return fixed(bytes, mib, bytes < 10 * mib ? 1 : 0) + QStringLiteral(" MB");
}

QString formatDuration(qint64 seconds) {
  const qint64 hours = seconds / 3600;
  // Total minutes, not the remainder: 3725 seconds gives 1 hour, 62 minutes and 5 seconds left,
  // and the modulo below prints "1:02:05".
  const qint64 minutes = seconds / 60;
  const qint64 rest = seconds % 60;
  if (hours == 0 && minutes == 0) return QString::number(seconds) + QLatin1Char('s');
  if (hours == 0) return QString::number(minutes) + QLatin1Char(':') + twoDigits(rest);
  return QString::number(hours) + QLatin1Char(':') + twoDigits(minutes % 60) + QLatin1Char(':') + twoDigits(rest);
}

}  // namespace kav
