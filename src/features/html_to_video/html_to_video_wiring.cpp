#include "html_to_video_wiring.h"

#include "core/api/api_client.h"
#include "core/auth/auth_controller.h"
#include "core/platform/clock.h"
#include "core/platform/file_picker.h"
#include "core/jobs/background_job_feed.h"
#include "html_to_video_controller.h"
#include "html_to_video_service.h"

namespace kav {

void installHtmlToVideoController(const AppDirectories& directories) {
  const AppDirectories* folders = &directories;
  // Forget instances made before, so the next use starts from these directories.
  ProcessSingleton<HtmlToVideoService>::setInstance(nullptr);
  ProcessSingleton<HtmlToVideoService>::setFactory([folders] {
    // Lives as long as the service, that is for the whole run.
    static SystemClock clock;
    return new HtmlToVideoService(*ProcessSingleton<ApiClient>::instance(), *folders, clock,
                                  []() -> std::optional<QString> {
                                    // Read per request: the session may have been restored or ended since.
                                    const auto session = AuthController::instance()->currentSession();
                                    if (!session) return std::nullopt;
                                    return session->token;
                                  });
  });
  ProcessSingleton<HtmlToVideoController>::setInstance(nullptr);
  ProcessSingleton<HtmlToVideoController>::setFactory([] {
    return new HtmlToVideoController(*ProcessSingleton<HtmlToVideoService>::instance(),
                                     *ProcessSingleton<FilePicker>::instance(), BackgroundJobFeed::instance());
  });
}

}  // namespace kav
