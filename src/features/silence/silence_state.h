#pragma once

#include "shared/video_tools/video_tool_selection.h"
#include "video_engine/silence_cuts.h"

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
  Q_PROPERTY(double speed MEMBER speed CONSTANT)
  Q_PROPERTY(QString speedText READ speedText CONSTANT)
  Q_PROPERTY(double thresholdDb READ noiseDb CONSTANT)
  Q_PROPERTY(int minSilenceMs MEMBER minSilenceMs CONSTANT)
  Q_PROPERTY(int marginBeforeMs MEMBER marginBeforeMs CONSTANT)
  Q_PROPERTY(int marginAfterMs MEMBER marginAfterMs CONSTANT)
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
    // Given, the threshold itself; cleared by a new sensitivity.
    std::optional<std::optional<double>> thresholdDb = {};
    std::optional<int> minSilenceMs = {};
    std::optional<int> marginBeforeMs = {};
    std::optional<int> marginAfterMs = {};
    std::optional<double> speed = {};
    std::optional<bool> muteAudio = {};
    std::optional<QString> newAudioPath = {};
    std::optional<QString> newAudioName = {};
    // Drops the replacement audio and its name, whatever else is given.
    bool clearNewAudio = false;
  };

  double sensitivity = 0.5;
  std::optional<double> thresholdDb;  // set in the advanced settings, else the sensitivity's
  int minSilenceMs = 400;
  int marginBeforeMs = 100;
  int marginAfterMs = 100;

  SilenceState copyWith(const Patch& patch) const;

  // An upper bound: it ignores the cuts and the speed.
  qint64 estimatedBytes() const;
  // The silence threshold handed to the engine: -35 dB at 0, -15 dB at 1, unless set itself.
  double noiseDb() const { return thresholdDb.value_or(sensitivity * 20.0 - 35.0); }
  CutMargins margins() const { return {marginBeforeMs / 1000.0, marginAfterMs / 1000.0}; }

  friend bool operator==(const SilenceState&, const SilenceState&) = default;
};

// The wording under "Sensitivity" for a level.
QString sensitivityWording(double sensitivity);

}  // namespace kav

Q_DECLARE_METATYPE(kav::SilenceState)
