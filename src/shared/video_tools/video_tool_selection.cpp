#include "video_tool_selection.h"

#include <algorithm>
#include <cmath>

#include "video_tool_support.h"

namespace kav {

QSize VideoToolSelection::outputResolution() const {
  return videoToolOutputResolution(sourceWidth, sourceHeight, quality);
}

int VideoToolSelection::qualityIndex() const { return static_cast<int>(allExportQualities().indexOf(quality)); }

QString VideoToolSelection::speedText() const { return QString::number(speed) + QLatin1Char('x'); }

double quarterSpeed(double value) {
  // NaN and anything outside the offer land on the nearest end.
  const double clamped = value >= 1.0 ? std::min(value, 4.0) : 1.0;
  return std::round(clamped * 4.0) / 4.0;
}

}  // namespace kav
