#pragma once

#include "shared/video_tools/video_tool_selection.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace kav {

// What the speed tool holds: the picked video, its size and length, and the settings.
struct SpeedState : VideoToolSelection {
  Q_GADGET
  QML_VALUE_TYPE(speedState)
  Q_PROPERTY(bool hasVideo READ hasVideo CONSTANT)
  Q_PROPERTY(QString videoName READ videoNameText CONSTANT)
  Q_PROPERTY(int sourceWidth MEMBER sourceWidth CONSTANT)
  Q_PROPERTY(int sourceHeight MEMBER sourceHeight CONSTANT)
  Q_PROPERTY(int sourceDurationSeconds MEMBER sourceDurationSeconds CONSTANT)
  Q_PROPERTY(int qualityIndex READ qualityIndex CONSTANT)
  Q_PROPERTY(double speed MEMBER speed CONSTANT)
  Q_PROPERTY(QString speedText READ speedText CONSTANT)
  Q_PROPERTY(bool muteAudio MEMBER muteAudio CONSTANT)
  Q_PROPERTY(bool hasNewAudio READ hasNewAudio CONSTANT)
  Q_PROPERTY(QString newAudioName READ newAudioNameText CONSTANT)

 public:
  using Patch = VideoToolSelection::Patch;

  // The speed tool starts at twice the speed.
  SpeedState() : VideoToolSelection(2.0) {}

  SpeedState copyWith(const Patch& patch) const;

  // The sped-up length (rounded up) unless a replacement audio sets the length.
  int estimatedSeconds() const;
  qint64 estimatedBytes() const;

  friend bool operator==(const SpeedState&, const SpeedState&) = default;
};

// Whole seconds divided by the speed, rounded up (a speed below 1 counts as 1).
int spedUpSeconds(int seconds, double speed);
// "Output ≈ 16s at 4x": only with a video, a speed above 1 and no replacement audio.
bool showsSpeedOutputLine(const SpeedState& state);
QString speedOutputLine(const SpeedState& state);

}  // namespace kav

Q_DECLARE_METATYPE(kav::SpeedState)
