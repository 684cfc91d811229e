#include "speed_state.h"

#include "features/editor/model/editor_format.h"
#include "features/silence/video_tool_support.h"

#include <algorithm>

namespace kav {

SpeedState SpeedState::copyWith(const Patch& patch) const {
  SpeedState next = *this;
  if (patch.videoPath) next.videoPath = patch.videoPath;
  if (patch.videoName) next.videoName = patch.videoName;
  if (patch.sourceWidth) next.sourceWidth = *patch.sourceWidth;
  if (patch.sourceHeight) next.sourceHeight = *patch.sourceHeight;
  if (patch.sourceDurationSeconds) next.sourceDurationSeconds = *patch.sourceDurationSeconds;
  if (patch.quality) next.quality = *patch.quality;
  if (patch.speed) next.speed = *patch.speed;
  if (patch.muteAudio) next.muteAudio = *patch.muteAudio;
  if (patch.newAudioPath) next.newAudioPath = patch.newAudioPath;
  if (patch.newAudioName) next.newAudioName = patch.newAudioName;
  if (patch.clearNewAudio) {
    next.newAudioPath.reset();
    next.newAudioName.reset();
  }
  return next;
}

QSize SpeedState::outputResolution() const { return videoToolOutputResolution(sourceWidth, sourceHeight, quality); }

int spedUpSeconds(int seconds, int speed) {
  // The view offers 1 to 4; any other stored value must not divide by zero.
  const int divisor = std::max(speed, 1);
  return (seconds + divisor - 1) / divisor;
}

int SpeedState::estimatedSeconds() const {
  const int seconds = sourceDurationSeconds >= 1 ? sourceDurationSeconds : 10;
  return std::max(hasNewAudio() ? seconds : spedUpSeconds(seconds, speed), 1);
}

qint64 SpeedState::estimatedBytes() const {
  const QSize size = outputResolution();
  const bool hasAudio = !(muteAudio && !hasNewAudio());
  return estimateExportBytes(estimatedSeconds(), hasAudio, true, size.width(), size.height());
}

bool showsSpeedOutputLine(const SpeedState& state) {
  return state.hasVideo() && state.speed >= 2 && !state.hasNewAudio();
}

QString speedOutputLine(const SpeedState& state) {
  return QStringLiteral("Output \u2248 %1s at %2x").arg(spedUpSeconds(state.sourceDurationSeconds, state.speed)).arg(state.speed);
}

int SpeedState::qualityIndex() const { return static_cast<int>(allExportQualities().indexOf(quality)); }

}  // namespace kav
