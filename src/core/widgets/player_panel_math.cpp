/*
 * Time, position and ratio arithmetic for the player, with out-of-range input clamped instead of
 * rejected.
 */
#include "player_panel_math.h"

#include <algorithm>
#include <cmath>

namespace kav::player_panel {

QString formatTime(qint64 milliseconds) {
  // Whole seconds, rounded down: 65999 ms gives 65, shown as "1:05"; negative times show "0:00".
  const qint64 seconds = std::max<qint64>(0, milliseconds / 1000);
  return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

qint64 clampPosition(qint64 position, qint64 duration) {
  // std::clamp needs low <= high, so a negative duration counts as 0.
  return std::clamp<qint64>(position, 0, std::max<qint64>(0, duration));
}

qint64 seekTarget(qint64 position, qint64 delta, qint64 duration) { return clampPosition(position + delta, duration); }

// At least 1, so the slider's range is never empty while the duration is 0.
qint64 sliderMaximum(qint64 duration) { return std::max<qint64>(duration, 1); }

qint64 sliderValue(qint64 position, qint64 duration) {
  return std::clamp<qint64>(position, 0, sliderMaximum(duration));
}

qint64 roundToMillisecond(double value) { return qint64(std::round(value)); }

double aspectRatio(bool ready, int width, int height) {
  if (!ready || width == 0 || height == 0) return 1.0;
  return double(width) / double(height);
}

}  // namespace kav::player_panel

#include "moc_player_panel_math.cpp"
