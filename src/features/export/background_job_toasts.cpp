/*
 * Turns the end of a background job into a short toast text. Two functions compare the state
 * before and after a change; the object connects them to the export controller's and the HTML
 * feed's signals and hands any resulting text to m_show. A watcher made before the export
 * controller exists waits in a static list until exportControllerCreated() connects it.
 */
#include "background_job_toasts.h"

#include "core/navigation/toast_center.h"
#include "export_controller.h"

#include <utility>

namespace kav {

std::optional<QString> exportJobToast(const ExportState& previous, const ExportState& next) {
  // Requiring a running previous state keeps a repeated finished or failed state from showing its
  // toast again.
  if (!previous.isRunning()) return std::nullopt;
  if (next.isFinished() && next.result) return QStringLiteral("Export complete ✓");
  if (next.isFailed()) return QStringLiteral("Export failed. Please try again.");
  return std::nullopt;
}

std::optional<QString> htmlJobToast(const HtmlJobStatus& previous, const HtmlJobStatus& next) {
  if (previous.phase != HtmlJobStatus::Phase::running) return std::nullopt;
  switch (next.phase) {
    case HtmlJobStatus::Phase::finished:
      if (next.hasOutput) return QStringLiteral("Your video is ready ✓");
      return std::nullopt;
    case HtmlJobStatus::Phase::failed:
      if (next.serviceError) return next.message;
      return QStringLiteral("Conversion failed. Please try again.");
    default:
      return std::nullopt;
  }
}

BackgroundJobToasts::BackgroundJobToasts(QObject* parent)
    : QObject(parent), m_show([](const QString& text) { showKavendumToast(text); }) {
  // No export runs before its controller exists, and making it here would open the library, the
  // engine and the backend client before the first screen: it is watched once it is made.
  const bool exportsMade = ProcessSingleton<ExportController>::hasInstance();
  // The HTML feed is connected at once in both cases; a null controller skips only the export
  // half.
  watch(exportsMade ? ExportController::instance() : nullptr, HtmlJobFeed::instance());
  if (!exportsMade) waitingForExports().append(this);
}

QList<QPointer<BackgroundJobToasts>>& BackgroundJobToasts::waitingForExports() {
  static QList<QPointer<BackgroundJobToasts>> waiting;
  return waiting;
}

void BackgroundJobToasts::exportControllerCreated(ExportController* exports) {
  // Emptying the list first means a second call finds nobody waiting; a watcher connected twice
  // would show its toasts twice. An entry whose watcher was destroyed meanwhile reads as null and
  // is passed over.
  const QList<QPointer<BackgroundJobToasts>> waiting = std::exchange(waitingForExports(), {});
  for (const QPointer<BackgroundJobToasts>& toasts : waiting)
    if (toasts) toasts->watch(exports, nullptr);
}

BackgroundJobToasts::BackgroundJobToasts(ExportController* exports, HtmlJobFeed* htmlJobs,
                                         std::function<void(const QString&)> show, QObject* parent)
    : QObject(parent), m_show(std::move(show)) {
  watch(exports, htmlJobs);
}

void BackgroundJobToasts::watch(ExportController* exports, HtmlJobFeed* htmlJobs) {
  if (exports)
    connect(exports, &ExportController::stateReplaced, this,
            [this](const ExportState& previous, const ExportState& next) { showIfAny(exportJobToast(previous, next)); });
  if (htmlJobs)
    connect(htmlJobs, &HtmlJobFeed::statusReplaced, this,
            [this](const HtmlJobStatus& previous, const HtmlJobStatus& next) {
              showIfAny(htmlJobToast(previous, next));
            });
}

void BackgroundJobToasts::showIfAny(const std::optional<QString>& text) {
  // Calling an empty std::function would throw, so a missing m_show just means no toast.
  if (text && m_show) m_show(*text);
}

}  // namespace kav

#include "moc_background_job_toasts.cpp"
