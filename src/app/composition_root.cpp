#include "composition_root.h"

#include "app/media_services.h"
#include "core/navigation/navigation.h"
#include "core/auth/online_services.h"
#include "core/design/font_registry.h"
#include "core/promotions/promotions_client.h"
#include "core/platform/app_directories.h"
#include "core/platform/cache_folder.h"
#include "core/platform/graphics_warm_up.h"
#include "core/platform/paths.h"
#include "core/platform/temporary_files.h"
#include "core/process_singleton.h"
#include "features/html_to_video/html_to_video_controller.h"
#include "core/storage/app_preferences.h"
#include "core/storage/box_store.h"
#include "core/storage/box_store_relocation.h"
#include "features/convert/convert_wiring.h"
#include "features/editor/screens/editor_wiring.h"
#include "features/editor/export/export_wiring.h"
#include "features/html_to_video/html_to_video_wiring.h"
#include "features/loop_images/loop_images_wiring.h"
#include "features/silence/silence_wiring.h"
#include "features/speed/speed_wiring.h"
#include "features/watermark/watermark_wiring.h"

#include <QQmlApplicationEngine>
#include <QSettings>
#include <QUrl>

namespace kav {

void installServices() { installNavigationSingletons(); }

static void installTemporaryFilesCleaner(const AppDirectories& directories) {
  const AppDirectories* folders = &directories;
  ProcessSingleton<TemporaryFilesCleaner>::setFactory([folders] {
    return new TemporaryFilesCleaner([folders] {
      QStringList inUse;
      // The HTML result on screen stays; so does anything a running export may still write.
      if (ProcessSingleton<HtmlToVideoController>::hasInstance())
        if (const auto shown = ProcessSingleton<HtmlToVideoController>::instance()->state().resultFile()) inUse << *shown;
      return TemporaryFilesPlan{
          .temporaryFolder = folders->temporary(),
          .thumbnailsFolder = paths::join(applicationCacheFolder(), QStringLiteral("Kavendum Thumbnails")),
          .exportsFolder = paths::join(folders->documents(), QStringLiteral("Kavendum Exports")),
          .inUse = inUse,
          .staleBefore = QDateTime::currentDateTime().addSecs(-3600)};
    });
  });
}

void prepareKavendum(const AppDirectories& directories, const StartupOptions& options) {
  // The library lives with the application's own data; one left in Documents by an earlier
  // version moves there first. Both wait for the library's first use: the first screen needs
  // neither.
  const QString documents = directories.documents();
  const QString applicationSupport = directories.applicationSupport();
  BoxStore::initializeOnFirstUse(
      [documents, applicationSupport] { return boxStoreFolderAfterRelocation(documents, applicationSupport); });

  // Lives as long as the process, like the preferences wrapper around it.
  auto* store = options.preferencesFile.isEmpty()
                    ? new QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kavendum"),
                                    QStringLiteral("Kavendum"))
                    : new QSettings(options.preferencesFile, QSettings::IniFormat);
  bindAppPreferences(new AppPreferences(store));

  installServices();
  installOnlineServices();
  installPromotionServices();
  installMediaServices(directories);
  installConvertController(directories);
  installEditorController(directories);
  installExportFlow(directories);
  installHtmlToVideoController(directories);
  installLoopImagesController();
  installSilenceController(directories);
  installSpeedController(directories);
  installWatermarkController(directories);
  installTemporaryFilesCleaner(directories);
  startImageFormatWarmUp();
  fonts::loadEssential();
  // Decoded while the first frame is built; the splash waits for them before leaving.
  fonts::startLoadingRemaining();
}

bool loadRootView(QQmlApplicationEngine& engine) {
  engine.load(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Kavendum/App/qml/Main.qml")));
  return !engine.rootObjects().isEmpty();
}

bool startKavendum(QQmlApplicationEngine& engine, const AppDirectories& directories, const StartupOptions& options) {
  prepareKavendum(directories, options);
  return loadRootView(engine);
}

}  // namespace kav
