#include "app/media_services.h"

#include "core/platform/app_directories.h"
#include "core/platform/clock.h"
#include "core/process_singleton.h"
#include "core/storage/app_preferences.h"
#include "core/storage/box_store.h"
#include "video_engine/ffmpeg/desktop_ffmpeg_video_engine.h"
#include "features/library/gallery_controller.h"
#include "features/library/local_export_store.h"

namespace kav {

void installMediaServices(const AppDirectories& directories) {
  const AppDirectories* folders = &directories;
  ProcessSingleton<KavendumVideoEngine>::setFactory([folders] {
    static SystemClock clock;
    return new DesktopFfmpegVideoEngine(*folders, clock);
  });
  ProcessSingleton<GalleryController>::setFactory([] {
    static LocalExportStoreHolder stores([] {
      return std::unique_ptr<LocalExportStore>(
          BoxLocalExportStore::open(BoxStore::instance(), *appPreferences().store()));
    });
    return new GalleryController(stores);
  });
}

}  // namespace kav
