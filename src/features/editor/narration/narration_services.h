#pragma once

#include "core/platform/app_directories.h"
#include "core/platform/app_settings_opener.h"
#include "core/platform/audio_player.h"
#include "core/platform/audio_recorder.h"
#include "core/platform/clock.h"

#include <QString>
#include <QCoro/QCoroTask>
#include <functional>
#include <memory>

namespace kav {

// Hands an accepted take to the project as its narration.
using NarrationSink = std::function<QCoro::Task<void>(QString path)>;

// What the narration recorder screen needs from the rest of the system. A screen makes its own
// recorder and player and releases them when it closes.
struct NarrationServices {
  std::function<std::unique_ptr<AudioRecorder>()> makeRecorder;
  std::function<std::unique_ptr<AudioPlayer>()> makePlayer;
  std::shared_ptr<const Clock> clock;           // names the take's file
  std::shared_ptr<const Clock> stopwatchClock;  // measures recorded time
  std::shared_ptr<const AppDirectories> directories;
  std::shared_ptr<AppSettingsOpener> settingsOpener;
  NarrationSink setNarration;

  // The services screens created from QML get: those installed by the composition root (or a
  // test). Reading them before any are installed is a start-up bug and throws.
  static NarrationServices current();
  static void install(std::function<NarrationServices()> factory);
};

}  // namespace kav
