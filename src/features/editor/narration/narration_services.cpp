#include "narration_services.h"

#include "narration_stopwatch.h"

#include "core/platform/desktop_audio_player.h"
#include "core/platform/desktop_audio_recorder.h"
#include "core/process_singleton.h"
#include "video_engine/ffmpeg/ffmpeg_audio_encoder.h"
#include "features/editor/controller/editor_controller.h"

namespace kav {

namespace {

std::function<NarrationServices()>& installedFactory() {
  static std::function<NarrationServices()> factory;
  return factory;
}

}  // namespace

NarrationServices NarrationServices::current() {
  const auto& factory = installedFactory();
  return factory ? factory() : desktop();
}

void NarrationServices::install(std::function<NarrationServices()> factory) {
  installedFactory() = std::move(factory);
}

NarrationServices NarrationServices::desktop() {
  return NarrationServices{
      .makeRecorder = [] { return std::make_unique<DesktopAudioRecorder>(std::make_unique<FfmpegAudioEncoder>()); },
      .makePlayer = [] { return std::make_unique<DesktopAudioPlayer>(); },
      .clock = std::make_shared<SystemClock>(),
      .stopwatchClock = std::make_shared<SteadyClock>(),
      .directories = std::make_shared<StandardAppDirectories>(),
      .settingsOpener = std::make_shared<DesktopAppSettingsOpener>(),
      .setNarration = [](QString path) -> QCoro::Task<void> {
        co_await ProcessSingleton<EditorController>::instance()->setNarration(std::move(path));
      },
  };
}

}  // namespace kav
