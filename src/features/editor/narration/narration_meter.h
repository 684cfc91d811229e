#pragma once

#include <QList>

namespace kav {

// The microphone level and the bars behind it: the last 32 levels, oldest first.
struct NarrationMeter {
  static constexpr int kBars = 32;
  static constexpr double kRestingBar = 0.04;

  double level = 0.0;
  QList<double> history = QList<double>(kBars, kRestingBar);

  // A level event of `dbfs`: -50 dBFS and below is silence, 0 dBFS is full.
  NarrationMeter withDbfs(double dbfs) const;
  static NarrationMeter resting() { return {}; }

  friend bool operator==(const NarrationMeter&, const NarrationMeter&) = default;
};

double levelFromDbfs(double dbfs);

// Height in pixels of a meter bar showing `value` (0 to 1).
double meterBarHeight(double value);

}  // namespace kav
