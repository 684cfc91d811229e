#pragma once

#include "core/api/api_cancel_handle.h"
#include "html_to_video_request.h"

#include <QString>
#include <QCoro/QCoroTask>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace kav {

class ApiClient;
class ApiError;
class AppDirectories;
class Clock;

// Rendering happens while the request waits, so both are far above the client's defaults.
struct HtmlToVideoTimeouts {
  std::chrono::milliseconds send{120'000};
  std::chrono::milliseconds receive{300'000};
};

// Renders HTML into an MP4 on the backend and keeps the reply in the temporary folder.
class HtmlToVideoService {
 public:
  // Rendered results kept in the temporary folder; older ones go after each render.
  static constexpr int kKeptHtmlResults = 10;
  static inline const QString convertPath = QStringLiteral("/api/convert/html");
  static inline const QString emptyVideoMessage = QStringLiteral("The server returned an empty video.");
  static inline const QString tooLongMessage =
      QStringLiteral("The render took too long. Try a shorter duration or lower fps.");
  static inline const QString connectionMessage =
      QStringLiteral("Could not convert the HTML. Check your connection and try again.");

  // The bearer token of the current session, read once per request; none when signed out.
  using SessionToken = std::function<std::optional<QString>()>;

  HtmlToVideoService(ApiClient& api, const AppDirectories& directories, const Clock& clock, SessionToken sessionToken,
                     HtmlToVideoTimeouts timeouts = {});

  // The path of the written MP4. Fails with HtmlToVideoException for an empty reply and for every
  // failure of the HTTP client (cancel included); anything else (the file cannot be written) is
  // passed on as it is.
  QCoro::Task<QString> convert(HtmlToVideoRequest request, std::shared_ptr<ApiCancelHandle> cancelHandle);

  // The text shown for a failed request: the backend's own "error" text when it sent one.
  static QString messageFromError(const ApiError& error);

 private:
  ApiClient& m_api;
  const AppDirectories& m_directories;
  const Clock& m_clock;
  SessionToken m_sessionToken;
  HtmlToVideoTimeouts m_timeouts;
};

}  // namespace kav
