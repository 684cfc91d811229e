/*
 * Registers how the export controller and the job feed are built, and gives the media services a
 * way to find the QML engine. The controller's factory draws on the editor, API client, video
 * engine and library singletons, so their own factories must be in place before its first use.
 */
#include "export_wiring.h"

#include "backend_export_reporter.h"
#include "core/auth/auth_controller.h"
#include "core/jobs/background_job_feed.h"
#include "core/platform/clock.h"
#include "core/platform/media_services.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QWindow>
#include "editor_export_source.h"
#include "export_controller.h"

namespace kav {

void installExportServices() {
  ProcessSingleton<ExportController>::setFactory([] {
    // Live as long as the controller, that is for the whole run.
    static SystemClock clock;
    // The controller keeps only references to the source and the reporter, so neither may be
    // deleted before it.
    auto* source = new EditorExportSource(*ProcessSingleton<EditorController>::instance());
    auto* reporter = new BackendExportReporter(*ProcessSingleton<ApiClient>::instance(), []() -> std::optional<QString> {
      const auto session = AuthController::instance()->currentSession();
      // Without a session the reporter gets no token and sends nothing.
      if (!session) return std::nullopt;
      return session->token;
    });
    return new ExportController(*source, *ProcessSingleton<KavendumVideoEngine>::instance(),
                                *ProcessSingleton<VideoLibrary>::instance(), *reporter,
                                clock, BackgroundJobFeed::instance());
  });
  ProcessSingleton<BackgroundJobFeed>::setFactory([] { return new BackgroundJobFeed; });
}

void installExportFlow(const AppDirectories& directories) {
  installExportServices();
  // The dialog belongs to the engine that made the application's window.
  installMediaServices(
      []() -> QQmlEngine* {
        // Windows not created by a QML engine yield null and are passed over.
        for (QWindow* window : QGuiApplication::topLevelWindows())
          if (QQmlEngine* engine = qmlEngine(window)) return engine;
        return nullptr;
      },
      directories);
}

}  // namespace kav
