#pragma once

#include "shared/video_tools/video_tool_selection.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace kav {

// What the remove-silence tool holds: the picked video, its size and length, and the settings.
struct SilenceState : VideoToolSelection {
  Q_GADGET
  QML_VALUE_TYPE(silenceState)
  Q_PROPERTY(bool hasVideo READ hasVideo CONSTANT)
  Q_PROPERTY(QString videoName READ videoNameText CONSTANT)
  Q_PROPERTY(int sourceWidth MEMBER sourceWidth CONSTANT)
  Q_PROPERTY(int sourceHeight MEMBER sourceHeight CONSTANT)
  Q_PROPERTY(int sourceDurationSeconds MEMBER sourceDurationSeconds CONSTANT)
  Q_PROPERTY(int qualityIndex READ qualityIndex CONSTANT)
  Q_PROPERTY(double sensitivity MEMBER sensitivity CONSTANT)
  Q_PROPERTY(int speed MEMBER speed CONSTANT)
  Q_PROPERTY(bool muteAudio MEMBER muteAudio CONSTANT)
  Q_PROPERTY(bool hasNewAudio READ hasNewAudio CONSTANT)
  Q_PROPERTY(QString newAudioName READ newAudioNameText CONSTANT)

 public:
  struct Patch {
    std::optional<QString> videoPath = {};
    std::optional<QString> videoName = {};
    std::optional<int> sourceWidth = {};
    std::optional<int> sourceHeight = {};
    std::optional<int> sourceDurationSeconds = {};
    std::optional<ExportQuality> quality = {};
    std::optional<double> sensitivity = {};
    std::optional<int> speed = {};
    std::optional<bool> muteAudio = {};
    std::optional<QString> newAudioPath = {};
    std::optional<QString> newAudioName = {};
    // Drops the replacement audio and its name, whatever else is given.
    bool clearNewAudio = false;
  };

  double sensitivity = 0.5;

  SilenceState copyWith(const Patch& patch) const;

  // An upper bound: it ignores the cuts and the speed.
  qint64 estimatedBytes() const;
  // The silence threshold handed to the engine: -35 dB at 0, -15 dB at 1.
  double noiseDb() const { return sensitivity * 20.0 - 35.0; }

  friend bool operator==(const SilenceState&, const SilenceState&) = default;
};

// The wording under "Sensitivity" for a level.
QString sensitivityWording(double sensitivity);

}  // namespace kav

Q_DECLARE_METATYPE(kav::SilenceState)
