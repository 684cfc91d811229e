#include "watermark_wiring.h"

#include "core/platform/clock.h"
#include "core/platform/ffprobe_video_metadata.h"
#include "features/gallery/gallery_controller.h"
#include "watermark_controller.h"
#include "video_engine/kavendum_video_engine.h"

namespace kav {

void installWatermarkController(const AppDirectories& directories) {
  const AppDirectories* folders = &directories;
  ProcessSingleton<WatermarkController>::setInstance(nullptr);
  ProcessSingleton<WatermarkController>::setFactory([folders] {
    // Services of a process-wide controller live as long as the process.
    static FfprobeVideoMetadataReader metadata;
    static SystemClock clock;
    return new WatermarkController(VideoToolServices{.picker = *ProcessSingleton<FilePicker>::instance(),
                                                   .metadata = metadata,
                                                   .engine = *ProcessSingleton<KavendumVideoEngine>::instance(),
                                                   .library = *ProcessSingleton<GalleryController>::instance(),
                                                   .directories = *folders,
                                                   .clock = clock});
  });
}

}  // namespace kav
