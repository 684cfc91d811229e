#include "app/media_services.h"

#include "core/platform/app_directories.h"
#include "core/platform/clock.h"
#include "core/process_singleton.h"
#include "core/storage/app_preferences.h"
#include "core/storage/box_store.h"
#include "core/platform/cache_folder.h"
#include "core/platform/paths.h"
#include "core/widgets/thumbnail_cache.h"
#include "video_engine/ffmpeg/desktop_ffmpeg_video_engine.h"
#include "video_engine/ffmpeg/desktop_media_probe.h"
#include "features/library/gallery_controller.h"
#include "features/library/gallery_video_library.h"
#include "features/library/local_export_store.h"

namespace kav {

void installMediaServices(const AppDirectories& directories) {
  const AppDirectories* folders = &directories;
  ProcessSingleton<KavendumVideoEngine>::setFactory([folders] {
    static SystemClock clock;
    return new DesktopFfmpegVideoEngine(*folders, clock);
  });
  ProcessSingleton<MediaProbe>::setFactory([] { return new DesktopMediaProbe; });
  ProcessSingleton<ThumbnailCache>::setFactory([] {
    // A probe of its own: the thumbnails stop all their runs at quit, which must not stop
    // anyone else's. Thumbnails can be made again: they belong in the cache folder.
    auto* probe = new DesktopMediaProbe;
    return new ThumbnailCache(paths::join(applicationCacheFolder(), QStringLiteral("Kavendum Thumbnails")), *probe);
  });
  ProcessSingleton<GalleryController>::setFactory([] {
    static LocalExportStoreHolder stores([] {
      return std::unique_ptr<LocalExportStore>(
          BoxLocalExportStore::open(BoxStore::instance(), *appPreferences().store()));
    });
    return new GalleryController(stores);
  });
  ProcessSingleton<VideoLibrary>::setFactory(
      [] { return new GalleryVideoLibrary(*ProcessSingleton<GalleryController>::instance()); });
}

}  // namespace kav
