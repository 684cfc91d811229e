/*
 * Runs one HTML conversion at a time and reads a picked HTML file on a worker thread. convert()
 * publishes the running state, awaits the service and turns its result or exception into the next
 * state. cancel() only signals the handle shared with the service; convert() then settles on idle.
 * State changes go through publish(), which emits the signal first and then tells the job feed.
 */
#include "html_to_video_controller.h"

#include "core/platform/file_drop.h"
#include "core/platform/file_picker.h"
#include "core/platform/paths.h"
#include "core/jobs/background_job_feed.h"
#include "html_to_video_exception.h"
#include "html_to_video_service.h"

#include <QFile>
#include <QStringDecoder>
#include <QtConcurrent/QtConcurrentRun>
#include <QCoro/QCoroFuture>

namespace kav {

namespace {

std::optional<QString> readUtf8Text(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  // Stateless makes a multi-byte sequence cut off at the end of the file an error instead of a
  // remainder kept for a next call. An empty file decodes to empty text, not to none.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(bytes);
  if (decoder.hasError()) return std::nullopt;
  return text;
}

}  // namespace

HtmlToVideoController::HtmlToVideoController(HtmlToVideoService& service, FilePicker& filePicker,
                                             BackgroundJobFeed* jobFeed, QObject* parent)
    : QObject(parent), m_service(service), m_filePicker(filePicker), m_jobFeed(jobFeed) {}

QCoro::Task<> HtmlToVideoController::convert(HtmlToVideoRequest request) {
  if (m_state.isRunning()) co_return;
  const std::shared_ptr<ApiCancelHandle> handle = ApiCancelHandle::create();
  m_cancelHandle = handle;
  publish(HtmlToVideoState::running());

  // The controller can be destroyed while the service is awaited, so no member may be touched
  // after that before this pointer is checked.
  QPointer<HtmlToVideoController> self(this);
  HtmlToVideoState outcome;
  try {
    auto converting = m_service.convert(std::move(request), handle);
    outcome = HtmlToVideoState::finished(co_await std::move(converting));
  } catch (const HtmlToVideoException& error) {
    outcome = HtmlToVideoState::serviceFailed(error.message());
  } catch (const std::exception& error) {
    outcome = HtmlToVideoState::failedUnexpectedly(QString::fromUtf8(error.what()));
  } catch (...) {
    outcome = HtmlToVideoState::failedUnexpectedly(QString());
  }
  if (!self) co_return;
  if (m_cancelHandle == handle) m_cancelHandle.reset();
  // Cancellation outranks the outcome: even a result that arrived in time is dropped for idle.
  publish(handle->isCancelled() ? HtmlToVideoState::idle() : outcome);
}

void HtmlToVideoController::cancel() {
  if (m_cancelHandle) m_cancelHandle->cancel();
}

QCoro::Task<std::optional<PickedHtmlFile>> HtmlToVideoController::pickHtmlFile() {
  auto picking = pickFilesOrDrop(m_filePicker, htmlExtensions, false);
  const QStringList picked = co_await std::move(picking);
  if (picked.isEmpty()) co_return std::nullopt;
  const QString path = picked.first();
  // The reader is a free function given its own copy of the path, so the worker thread never
  // touches the controller.
  QFuture<std::optional<QString>> reading = QtConcurrent::run(readUtf8Text, path);
  const std::optional<QString> content = co_await reading;
  if (!content) co_return std::nullopt;
  co_return PickedHtmlFile{.name = lastPathSegment(path), .content = *content};
}

void HtmlToVideoController::publish(HtmlToVideoState next) {
  if (next == m_state) return;
  // Taken before m_state is overwritten, since the feed needs both sides of the change.
  const BackgroundJobStatus previous = m_state.jobStatus();
  m_state = std::move(next);
  emit stateChanged();
  if (m_jobFeed) m_jobFeed->report(BackgroundJob::htmlToVideo, previous, m_state.jobStatus());
}

}  // namespace kav

#include "moc_html_to_video_controller.cpp"
