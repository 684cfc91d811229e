/*
 * Turns one HTML render request into an MP4 file in the temporary folder. convert builds the
 * request options, awaits the backend's reply, hands the bytes to writeVideo on a pool thread and
 * prunes older results before it returns the path. Client failures leave as HtmlToVideoException
 * with a text chosen by messageFromError, while a failed write leaves as std::runtime_error, so
 * callers can tell the two apart.
 */
#include "html_to_video_service.h"
#include "core/platform/temporary_files.h"

#include "core/api/api_client.h"
#include "core/api/api_error.h"
#include "core/platform/app_directories.h"
#include "core/platform/clock.h"
#include "core/platform/durable_file.h"
#include "core/platform/paths.h"
#include "html_to_video_exception.h"

#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>
#include <QCoro/QCoroFuture>
#include <stdexcept>

namespace kav {

namespace {

// Runs on a worker thread: a rendered video can be tens of megabytes. The file only takes its
// name once all of it is on the disk, so a failed write leaves nothing behind.
bool writeVideo(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // A short write counts as a failure. flush has to come before syncToDisk, because bytes still in
  // Qt's own buffer would otherwise miss the sync.
  if (file.write(bytes) != bytes.size() || !file.flush() || !syncToDisk(file)) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace

HtmlToVideoService::HtmlToVideoService(ApiClient& api, const AppDirectories& directories, const Clock& clock,
                                       SessionToken sessionToken, HtmlToVideoTimeouts timeouts)
    : m_api(api),
      m_directories(directories),
      m_clock(clock),
      m_sessionToken(std::move(sessionToken)),
      m_timeouts(timeouts) {}

QCoro::Task<QString> HtmlToVideoService::convert(HtmlToVideoRequest request,
                                                 std::shared_ptr<ApiCancelHandle> cancelHandle) {
  // An empty SessionToken function is treated like a signed-out session: the request goes out
  // without a bearer token.
  ApiRequestOptions options{.bearerToken = m_sessionToken ? m_sessionToken() : std::nullopt,
                            .sendTimeout = m_timeouts.send,
                            .receiveTimeout = m_timeouts.receive,
                            .cancelHandle = std::move(cancelHandle)};
  ApiResponse response;
  try {
    auto sending = m_api.post(convertPath, request.toJsonBody(), std::move(options));
    response = co_await std::move(sending);
  } catch (const ApiError& error) {
    throw HtmlToVideoException(messageFromError(error));
  }
  if (response.body.isEmpty()) throw HtmlToVideoException(emptyVideoMessage);

  const QString path = paths::join(m_directories.temporary(), QStringLiteral("kavendum_html_%1.mp4").arg(m_clock.nowMilliseconds()));
  // QtConcurrent copies the path and the byte array into the task; the array is implicitly shared,
  // so the video itself is not duplicated.
  QFuture<bool> writing = QtConcurrent::run(writeVideo, path, response.body);
  const bool written = co_await writing;
  if (!written) throw std::runtime_error("could not write the rendered video to the temporary folder");
  // Earlier results are only kept for a while: the newest ten stay.
  pruneHtmlResults(m_directories.temporary(), kKeptHtmlResults, path);
  co_return path;
}

QString HtmlToVideoService::messageFromError(const ApiError& error) {
  // The backend's text wins even when the error is a timeout. Without one, both timeout kinds
  // share a text and every other kind falls through to the connection text.
  if (const std::optional<QString> serverText = error.serverMessage()) return *serverText;
  if (error.kind() == ApiError::Kind::sendTimeout || error.kind() == ApiError::Kind::receiveTimeout)
    return tooLongMessage;
  return connectionMessage;
}

}  // namespace kav
