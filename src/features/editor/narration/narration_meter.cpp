#include "narration_meter.h"

#include <algorithm>
#include <cmath>

namespace kav {

// -25 gives 0.5. NaN needs its own test because clamp would let it through.
double levelFromDbfs(double dbfs) {
  if (std::isnan(dbfs)) return 0.0;
  return std::clamp((dbfs + 50.0) / 50.0, 0.0, 1.0);
}

// Dropping one bar per new one keeps the count; level 0.5 adds 0.52.
NarrationMeter NarrationMeter::withDbfs(double dbfs) const {
  NarrationMeter next = *this;
  next.level = levelFromDbfs(dbfs);
  if (!next.history.isEmpty()) next.history.removeFirst();
  next.history.append(next.level * 0.96 + kRestingBar);
  return next;
}

double meterBarHeight(double value) {
  return std::clamp(8.0 + 56.0 * value, 4.0, 64.0);
}

}  // namespace kav
