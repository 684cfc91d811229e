/*
 * Turns a share of work done and an estimate in seconds into short display text. progressLine
 * joins the two parts and stays empty without a share.
 */
#include "video_engine/progress_text.h"

#include <algorithm>
#include <cmath>

namespace kav {

QString progressPercentText(double fraction) {
  // The 1e-9 offsets binary rounding: 0.29 * 100.0 comes out just under 29 and would floor to 28.
  const int percent = int(std::floor(std::clamp(fraction, 0.0, 1.0) * 100.0 + 1e-9));
  return QString::number(percent) + QLatin1Char('%');
}

QString timeLeftText(std::optional<double> seconds) {
  if (!seconds || !std::isfinite(*seconds)) return {};
  const double left = *seconds;
  // Nothing worth saying is left.
  if (left < 0.5) return {};
  if (left < 59.5) {
    int shown = int(std::ceil(left));
    // Finer steps than five seconds only read as noise until the very end.
    if (shown > 10) shown = int(std::ceil(shown / 5.0)) * 5;
    shown = std::max(1, shown);
    // Above 55 the step rounds to 60, so 55.2 falls through and reads as "about 1 min left".
    if (shown < 60) return QStringLiteral("about %1 s left").arg(shown);
  }
  const int minutes = std::max(1, int(std::lround(left / 60.0)));
  return QStringLiteral("about %1 min left").arg(minutes);
}

QString progressLine(std::optional<double> fraction, std::optional<double> secondsLeft) {
  if (!fraction) return {};
  const QString left = timeLeftText(secondsLeft);
  const QString percent = progressPercentText(*fraction);
  return left.isEmpty() ? percent : percent + QStringLiteral(" \u00b7 ") + left;
}

}  // namespace kav
