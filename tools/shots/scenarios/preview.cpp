// The result page after a real export of three small photos through ffmpeg, and its empty state
// when no export has run.
#include "../scenario.h"

#include "core/platform/app_directories.h"
#include "core/platform/clock.h"
#include "core/platform/paths.h"
#include "core/process_singleton.h"
#include "core/storage/app_preferences.h"
#include "video_engine/ffmpeg/desktop_ffmpeg_video_engine.h"
#include "features/export/export_controller.h"
#include "features/export/gallery_export_library.h"

#include <QImage>
#include <QCoro/QCoroTask>

namespace kav::shots {

GalleryController& freshShotLibrary();  // gallery.cpp

namespace {

class ShotFolders final : public AppDirectories {
 public:
  explicit ShotFolders(const SeedContext& context) : m_context(context) {}
  QString documents() const override { return m_context.documents; }
  QString downloads() const override { return m_context.documents; }
  QString temporary() const override { return m_context.temporary; }
  QString applicationSupport() const override { return m_context.applicationSupport; }
  QString videos() const override { return m_context.documents; }

 private:
  SeedContext m_context;
};

class ShotProject final : public ExportProjectSource {
 public:
  explicit ShotProject(EditorState project) : m_project(std::move(project)) {}
  EditorState currentProject() const override { return m_project; }
  QCoro::Task<EditorState> prepareForExport(EditorState project) override { co_return project; }

 private:
  EditorState m_project;
};

class NoReport final : public ExportReporter {
 public:
  QCoro::Task<> reportExport(QString, int) override { co_return; }
};

EditorState threePhotos(const QString& folder) {
  EditorState project;
  project.exportQuality = ExportQuality::hd720;
  const QColor colours[] = {QColor(0x8B, 0x5C, 0xF6), QColor(0xD9, 0x46, 0xEF), QColor(0x22, 0xD3, 0xEE)};
  for (int i = 0; i < 3; ++i) {
    const QString path = paths::join(folder, QStringLiteral("photo-%1.png").arg(i + 1));
    QImage photo(64, 112, QImage::Format_RGB32);
    photo.fill(colours[i]);
    photo.save(path);
    project.media << MediaItem(path, 1);
  }
  return project;
}

ExportController& freshController(const SeedContext& context, const EditorState& photos) {
  QCoro::waitFor(appPreferences().setHasSeenOnboarding());
  static SystemClock clock;
  static NoReport reporter;
  auto* folders = new ShotFolders(context);
  auto* engine = new DesktopFfmpegVideoEngine(*folders, clock);
  auto* project = new ShotProject(photos);
  auto* library = new GalleryExportLibrary(freshShotLibrary());
  auto* controller = new ExportController(*project, *engine, *library, reporter, clock);
  ProcessSingleton<ExportController>::setInstance(controller);
  return *controller;
}

bool registerPreviewScenarios() {
  Scenario result;
  result.name = QStringLiteral("preview-result");
  result.seed = [](const SeedContext& context) {
    const EditorState photos = threePhotos(context.temporary);
    ExportController& controller = freshController(context, photos);
    auto exporting = controller.start(photos);
    QCoro::waitFor(std::move(exporting));
  };
  result.route = QStringLiteral("/preview");
  addScenario(result);

  Scenario empty;
  empty.name = QStringLiteral("preview-empty");
  empty.seed = [](const SeedContext& context) { freshController(context, threePhotos(context.temporary)); };
  empty.route = QStringLiteral("/preview");
  addScenario(empty);
  return true;
}

const bool registered = registerPreviewScenarios();

}  // namespace
}  // namespace kav::shots
