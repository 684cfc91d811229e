#pragma once

#include "features/editor/model/editor_options.h"

#include <QMetaType>
#include <QSize>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace kav {

// What the speed tool holds: the picked video, its size and length, and the settings.
struct SpeedState {
  Q_GADGET
  QML_VALUE_TYPE(speedState)
  Q_PROPERTY(bool hasVideo READ hasVideo CONSTANT)
  Q_PROPERTY(QString videoName READ videoNameText CONSTANT)
  Q_PROPERTY(int sourceWidth MEMBER sourceWidth CONSTANT)
  Q_PROPERTY(int sourceHeight MEMBER sourceHeight CONSTANT)
  Q_PROPERTY(int sourceDurationSeconds MEMBER sourceDurationSeconds CONSTANT)
  Q_PROPERTY(int qualityIndex READ qualityIndex CONSTANT)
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
    std::optional<int> speed = {};
    std::optional<bool> muteAudio = {};
    std::optional<QString> newAudioPath = {};
    std::optional<QString> newAudioName = {};
    // Drops the replacement audio and its name, whatever else is given.
    bool clearNewAudio = false;
  };

  std::optional<QString> videoPath;
  std::optional<QString> videoName;
  int sourceWidth = 0;
  int sourceHeight = 0;
  int sourceDurationSeconds = 0;
  ExportQuality quality = ExportQuality::fhd1080;
  int speed = 2;
  bool muteAudio = false;
  std::optional<QString> newAudioPath;
  std::optional<QString> newAudioName;

  SpeedState copyWith(const Patch& patch) const;

  QSize outputResolution() const;
  // The sped-up length (rounded up) unless a replacement audio sets the length.
  int estimatedSeconds() const;
  qint64 estimatedBytes() const;

  bool hasVideo() const { return videoPath.has_value(); }
  bool hasNewAudio() const { return newAudioPath.has_value(); }

  friend bool operator==(const SpeedState&, const SpeedState&) = default;

 private:
  QString videoNameText() const { return videoName.value_or(QString()); }
  QString newAudioNameText() const { return newAudioName.value_or(QString()); }
  int qualityIndex() const;
};

// Whole seconds divided by the speed, rounded up (a speed below 1 counts as 1).
int spedUpSeconds(int seconds, int speed);
// "Output ≈ 16s at 4x": only with a video, a speed of 2 or more and no replacement audio.
bool showsSpeedOutputLine(const SpeedState& state);
QString speedOutputLine(const SpeedState& state);

}  // namespace kav

Q_DECLARE_METATYPE(kav::SpeedState)
