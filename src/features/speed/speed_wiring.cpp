#include "speed_wiring.h"

#include "core/platform/clock.h"
#include "core/platform/ffprobe_video_metadata.h"
#include "features/gallery/gallery_controller.h"
#include "speed_controller.h"
#include "video_engine/kavendum_video_engine.h"

namespace kav {

void installSpeedController(const AppDirectories& directories) {
  const AppDirectories* folders = &directories;
  ProcessSingleton<SpeedController>::setInstance(nullptr);
  ProcessSingleton<SpeedController>::setFactory([folders] {
    // Services of a process-wide controller live as long as the process.
    static FfprobeVideoMetadataReader metadata;
    static SystemClock clock;
    return new SpeedController(VideoToolServices{.picker = *ProcessSingleton<FilePicker>::instance(),
                                                   .metadata = metadata,
                                                   .engine = *ProcessSingleton<KavendumVideoEngine>::instance(),
                                                   .library = *ProcessSingleton<GalleryController>::instance(),
                                                   .directories = *folders,
                                                   .clock = clock});
  });
}

}  // namespace kav
