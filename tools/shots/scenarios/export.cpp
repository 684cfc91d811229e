// The export progress screen while a render runs and after it failed. The render is held by a
// stand-in engine, so the running screen stays up long enough to be drawn.
#include "../scenario.h"
#include "../shot_fixtures.h"

#include "core/platform/clock.h"
#include "core/platform/paths.h"
#include "core/process_singleton.h"
#include "core/storage/app_preferences.h"
#include "features/editor/export/export_controller.h"
#include "features/library/gallery_video_library.h"
#include "video_engine/engine_error.h"

#include <QImage>
#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>

namespace kav::shots {

GalleryController& freshShotLibrary();  // gallery.cpp

namespace {

// Either never finishes (running, after telling how far it has come) or fails the way a
// machine without ffmpeg does.
class StandInEngine final : public KavendumVideoEngine {
  Q_OBJECT
 public:
  explicit StandInEngine(bool fails) : m_fails(fails) {}
  QCoro::Task<ExportResult> exportVideo(QString, int, int, int, ResizeMode, ExportVideoOptions, EngineOperation*) override {
    if (m_fails) throw EngineError::missing();
    ExportProgress preparing = ExportProgress::clamped(ExportStage::preparingImage, 0.05, QStringLiteral("Preparing desktop export"));
    preparing.fraction = 0.0;
    ExportProgress rendering = ExportProgress::clamped(ExportStage::generatingVideo, 0.31, QStringLiteral("Rendered clip 1 of 3"));
    rendering.fraction = 0.42;
    rendering.secondsLeft = 37.0;
    // Delivered after this step, as the engine delivers its own.
    QMetaObject::invokeMethod(this, [this, preparing, rendering] {
      emit progress(preparing);
      emit progress(rendering);
    }, Qt::QueuedConnection);
    auto held = qCoro(this, &StandInEngine::never);
    co_await held;
    co_return ExportResult{};
  }
  QCoro::Task<ExportResult> exportReel(QString, int, QString, QString, QList<ReelLayerSpec>, int, int, EngineOperation*) override {
    co_return ExportResult{};
  }
  QCoro::Task<ExportResult> exportWatermark(QString, int, QList<WatermarkLayerSpec>, int, int, EngineOperation*) override {
    co_return ExportResult{};
  }
  QCoro::Task<ExportResult> removeSilence(QString, double, double, bool, std::optional<QString>, int, int,
                                          RemoveSilenceOptions, EngineOperation*) override {
    co_return ExportResult{};
  }
  void cancelExport() override {}

 signals:
  void never();

 private:
  bool m_fails;
};

void seedExport(const SeedContext& context, bool fails) {
  QCoro::waitFor(appPreferences().setHasSeenOnboarding());
  static SystemClock clock;
  static NoReport reporter;
  auto* project = new ShotProject(threePhotos(context.temporary, 3));
  auto* engine = new StandInEngine(fails);
  auto* library = new GalleryVideoLibrary(freshShotLibrary());
  // A fresh controller per shot, as a fresh process would have.
  ProcessSingleton<ExportController>::setInstance(new ExportController(*project, *engine, *library, reporter, clock));
}

bool registerExportScenarios() {
  for (const bool fails : {false, true}) {
    Scenario scenario;
    scenario.name = fails ? QStringLiteral("export-failed") : QStringLiteral("export-running");
    scenario.seed = [fails](const SeedContext& context) { seedExport(context, fails); };
    scenario.route = QStringLiteral("/export");
    scenario.sidebarCollapsed = false;
    addScenario(scenario);
  }
  return true;
}

const bool exportScenariosRegistered = registerExportScenarios();

}  // namespace
}  // namespace kav::shots

#include "export.moc"
