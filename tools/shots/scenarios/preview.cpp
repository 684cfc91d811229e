// The result page after a real export of three small photos through ffmpeg, and its empty state
// when no export has run.
#include "../scenario.h"
#include "../shot_fixtures.h"

#include "core/platform/app_directories.h"
#include "core/platform/clock.h"
#include "core/platform/paths.h"
#include "core/process_singleton.h"
#include "core/storage/app_preferences.h"
#include "video_engine/ffmpeg/desktop_ffmpeg_video_engine.h"
#include "features/editor/export/export_controller.h"
#include "features/library/gallery_video_library.h"

#include <QImage>
#include <QCoro/QCoroTask>

namespace kav::shots {

// Registers two scenarios that differ in one step: both seeds build a fresh controller over the
// same kind of project, but only the first starts an export and waits for it. That export uses the
// real ffmpeg engine. The library comes from freshShotLibrary, which also replaces the
// process-wide gallery controller.
GalleryController& freshShotLibrary();  // gallery.cpp

namespace {

EditorState threePhotosAt720p(const QString& folder) {
  EditorState project = threePhotos(folder, 1);
  project.exportQuality = ExportQuality::hd720;
  return project;
}

// Nothing made here with new is deleted, because the controller is built over these objects and
// stays the process-wide instance after the return.
ExportController& freshController(const SeedContext& context, const EditorState& photos) {
  QCoro::waitFor(appPreferences().setHasSeenOnboarding());
  static SystemClock clock;
  static NoReport reporter;
  auto* folders = new ShotFolders(context);
  auto* engine = new DesktopFfmpegVideoEngine(*folders, clock);
  auto* project = new ShotProject(photos);
  auto* library = new GalleryVideoLibrary(freshShotLibrary());
  auto* controller = new ExportController(*project, *engine, *library, reporter, clock);
  ProcessSingleton<ExportController>::setInstance(controller);
  return *controller;
}

bool registerPreviewScenarios() {
  Scenario result;
  result.name = QStringLiteral("preview-result");
  result.seed = [](const SeedContext& context) {
    const EditorState photos = threePhotosAt720p(context.temporary);
    ExportController& controller = freshController(context, photos);
    auto exporting = controller.start(photos);
    // Blocks until the export has ended, so the seed does not return with a render still going.
    QCoro::waitFor(std::move(exporting));
  };
  result.route = QStringLiteral("/preview");
  addScenario(result);

  Scenario empty;
  empty.name = QStringLiteral("preview-empty");
  // Never calls start, which leaves the controller without a result.
  empty.seed = [](const SeedContext& context) { freshController(context, threePhotosAt720p(context.temporary)); };
  empty.route = QStringLiteral("/preview");
  addScenario(empty);
  return true;
}

const bool previewScenariosRegistered = registerPreviewScenarios();

}  // namespace
}  // namespace kav::shots
