/*
 * Registers factories for the process-wide media actions, review facility and settings opener; the
 * platform services behind the actions are made inside their factory.
 */
#include "media_services.h"

#include "app_directories.h"
#include "app_settings_opener.h"
#include "core/process_singleton.h"
#include "media_actions.h"
#include "review_facility.h"

namespace kav {

void installMediaServices(std::function<QQmlEngine*()> engine, const AppDirectories& directories) {
  // The engine getter is copied into the factory, while `directories` is captured by reference.
  ProcessSingleton<MediaActions>::setFactory([engine, &directories] {
    // Kept for the life of the process, like the actions that use them.
    auto* share = new DesktopShareFacility;
    // The downloads folder is looked up whenever the dialog calls this, not fixed here.
    auto* dialog = new DesktopSaveFileDialog(engine, [&directories] { return directories.downloads(); });
    auto* videosFolder = new DesktopVideosFolderSaver(directories);
    return new MediaActions(*share, *dialog, *videosFolder);
  });
  ProcessSingleton<ReviewFacility>::setFactory([] { return new DesktopReviewFacility; });
  ProcessSingleton<AppSettingsOpener>::setFactory([] { return new DesktopAppSettingsOpener; });
}

}  // namespace kav
