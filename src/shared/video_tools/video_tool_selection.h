#pragma once

#include "shared/media/editor_options.h"

#include <QSize>
#include <QString>
#include <optional>

namespace kav {

// What the remove-silence and speed tools both hold: the picked video, its size and length,
// the quality, the speed and the sound. Each tool's state adds what is its own.
struct VideoToolSelection {
  // The shared fields of a change; a tool's own patch carries the same names, so `apply`
  // serves both.
  struct Patch {
    std::optional<QString> videoPath = {};
    std::optional<QString> videoName = {};
    std::optional<int> sourceWidth = {};
    std::optional<int> sourceHeight = {};
    std::optional<int> sourceDurationSeconds = {};
    std::optional<ExportQuality> quality = {};
    std::optional<double> speed = {};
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
  double speed = 1.0;  // 1 to 4 in quarter steps
  bool muteAudio = false;
  std::optional<QString> newAudioPath;
  std::optional<QString> newAudioName;

  VideoToolSelection() = default;
  explicit VideoToolSelection(double initialSpeed) : speed(initialSpeed) {}

  // Takes the shared fields a patch gives; the video can be replaced but never cleared.
  template <typename AnyPatch>
  void apply(const AnyPatch& patch) {
    if (patch.videoPath) videoPath = patch.videoPath;
    if (patch.videoName) videoName = patch.videoName;
    if (patch.sourceWidth) sourceWidth = *patch.sourceWidth;
    if (patch.sourceHeight) sourceHeight = *patch.sourceHeight;
    if (patch.sourceDurationSeconds) sourceDurationSeconds = *patch.sourceDurationSeconds;
    if (patch.quality) quality = *patch.quality;
    if (patch.speed) speed = *patch.speed;
    if (patch.muteAudio) muteAudio = *patch.muteAudio;
    if (patch.newAudioPath) newAudioPath = patch.newAudioPath;
    if (patch.newAudioName) newAudioName = patch.newAudioName;
    if (patch.clearNewAudio) {
      newAudioPath.reset();
      newAudioName.reset();
    }
  }

  // The default preset's size at the quality while the source size is unknown, else the
  // source's aspect ratio at the quality.
  QSize outputResolution() const;

  bool hasVideo() const { return videoPath.has_value(); }
  bool hasNewAudio() const { return newAudioPath.has_value(); }
  QString videoNameText() const { return videoName.value_or(QString()); }
  QString newAudioNameText() const { return newAudioName.value_or(QString()); }
  // "2x", "2.5x"
  QString speedText() const;
  // The quality's position in the selector.
  int qualityIndex() const;

  friend bool operator==(const VideoToolSelection&, const VideoToolSelection&) = default;
};

// A speed the tools offer: 1 to 4 in quarter steps, the nearest one to `value`.
double quarterSpeed(double value);

}  // namespace kav
