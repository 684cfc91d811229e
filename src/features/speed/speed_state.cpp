#include "speed_state.h"

#include "shared/media/editor_format.h"

#include <algorithm>
#include <cmath>

namespace kav {

SpeedState SpeedState::copyWith(const Patch& patch) const {
  SpeedState next = *this;
  next.apply(patch);
  return next;
}

int spedUpSeconds(int seconds, double speed) {
  // The view offers 1 to 4; any other stored value must not divide by zero.
  const double divisor = speed >= 1.0 ? speed : 1.0;
  // A hair below a whole number stays on it: 10 s at 2.5x is 4 s, not 5.
  return int(std::ceil(seconds / divisor - 1e-9));
}

int SpeedState::estimatedSeconds() const {
  // An unknown length counts as 10 seconds, which gives 5 at speed 2.
  const int seconds = sourceDurationSeconds >= 1 ? sourceDurationSeconds : 10;
  // With replacement audio the source length is not divided: 60 seconds at speed 4 stay 60, not
  // 15.
  return std::max(hasNewAudio() ? seconds : spedUpSeconds(seconds, speed), 1);
}

qint64 SpeedState::estimatedBytes() const {
  const QSize size = outputResolution();
  // Muting removes the audio share only when there is no replacement audio.
  const bool hasAudio = !(muteAudio && !hasNewAudio());
  return estimateExportBytes(estimatedSeconds(), hasAudio, true, size.width(), size.height());
}

bool showsSpeedOutputLine(const SpeedState& state) {
  return state.hasVideo() && state.speed > 1.0 && !state.hasNewAudio();
}

QString speedOutputLine(const SpeedState& state) {
  return QStringLiteral("Output \u2248 %1s at %2x").arg(spedUpSeconds(state.sourceDurationSeconds, state.speed)).arg(state.speed);
}

}  // namespace kav

#include "moc_speed_state.cpp"
