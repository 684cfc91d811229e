#include "silence_wiring.h"

#include "core/platform/clock.h"
#include "core/platform/ffprobe_video_metadata.h"
#include "features/gallery/gallery_controller.h"
#include "silence_controller.h"
#include "video_engine/kavendum_video_engine.h"

namespace kav {

void installSilenceController(const AppDirectories& directories) {
  const AppDirectories* folders = &directories;
  ProcessSingleton<SilenceController>::setInstance(nullptr);
  ProcessSingleton<SilenceController>::setFactory([folders] {
    // Services of a process-wide controller live as long as the process.
    static FfprobeVideoMetadataReader metadata;
    static SystemClock clock;
    return new SilenceController(VideoToolServices{.picker = *ProcessSingleton<FilePicker>::instance(),
                                                   .metadata = metadata,
                                                   .engine = *ProcessSingleton<KavendumVideoEngine>::instance(),
                                                   .library = *ProcessSingleton<GalleryController>::instance(),
                                                   .directories = *folders,
                                                   .clock = clock});
  });
}

}  // namespace kav
