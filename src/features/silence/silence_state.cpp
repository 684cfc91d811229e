#include "silence_state.h"

#include "features/editor/model/editor_format.h"
#include "video_tool_support.h"

namespace kav {

SilenceState SilenceState::copyWith(const Patch& patch) const {
  SilenceState next = *this;
  if (patch.videoPath) next.videoPath = patch.videoPath;
  if (patch.videoName) next.videoName = patch.videoName;
  if (patch.sourceWidth) next.sourceWidth = *patch.sourceWidth;
  if (patch.sourceHeight) next.sourceHeight = *patch.sourceHeight;
  if (patch.sourceDurationSeconds) next.sourceDurationSeconds = *patch.sourceDurationSeconds;
  if (patch.quality) next.quality = *patch.quality;
  if (patch.sensitivity) next.sensitivity = *patch.sensitivity;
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

QSize SilenceState::outputResolution() const {
  return videoToolOutputResolution(sourceWidth, sourceHeight, quality);
}

qint64 SilenceState::estimatedBytes() const {
  const QSize size = outputResolution();
  const int seconds = sourceDurationSeconds > 0 ? sourceDurationSeconds : 10;
  return estimateExportBytes(seconds, true, true, size.width(), size.height());
}

int SilenceState::qualityIndex() const { return static_cast<int>(allExportQualities().indexOf(quality)); }

QString sensitivityWording(double sensitivity) {
  if (sensitivity < 0.34) return QStringLiteral("Gentle \u2014 only clear silence is cut");
  if (sensitivity <= 0.66) return QStringLiteral("Balanced");
  return QStringLiteral("Aggressive \u2014 trims quiet pauses too");
}

}  // namespace kav
