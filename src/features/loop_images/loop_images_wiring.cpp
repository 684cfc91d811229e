/*
 * Registers how the process-wide controller is built, without building it here.
 */
#include "loop_images_wiring.h"

#include "core/platform/clock.h"
#include "core/platform/file_picker.h"
#include "core/video_library/video_library.h"
#include "loop_images_controller.h"
#include "video_engine/kavendum_video_engine.h"

namespace kav {

void installLoopImagesController() {
  // Clears the current instance first, so a controller made earlier does not stay in place beside
  // the new factory.
  ProcessSingleton<LoopImagesController>::setInstance(nullptr);
  ProcessSingleton<LoopImagesController>::setFactory([] {
    // Services of a process-wide controller live as long as the process.
    static SystemClock clock;
    // The services are looked up when the factory runs, and must exist by then.
    return new LoopImagesController(*ProcessSingleton<KavendumVideoEngine>::instance(),
                                    *ProcessSingleton<VideoLibrary>::instance(),
                                    *ProcessSingleton<FilePicker>::instance(), clock);
  });
}

}  // namespace kav
