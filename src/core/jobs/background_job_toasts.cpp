/*
 * Chooses the sentence that tells the user how a job ended and hands it to a show callback. A feed
 * signal goes to backgroundJobToast, which drops changes that don't start from running and then
 * picks the wording by job. The choice depends on its arguments alone, and the callback is passed
 * in, so both can be used without the root view.
 */
#include "background_job_toasts.h"

#include "core/navigation/toast_center.h"

#include <utility>

namespace kav {

namespace {

using Phase = BackgroundJobStatus::Phase;

std::optional<QString> exportToast(const BackgroundJobStatus& next) {
  if (next.phase == Phase::finished && next.hasOutput) return QStringLiteral("Export complete ✓");
  if (next.phase == Phase::failed) return QStringLiteral("Export failed. Please try again.");
  return std::nullopt;
}

// Unlike an export, a failed conversion can show the service's own message; other failures get the
// fixed sentence. Finishing without an output says nothing.
std::optional<QString> htmlToVideoToast(const BackgroundJobStatus& next) {
  switch (next.phase) {
    case Phase::finished:
      if (next.hasOutput) return QStringLiteral("Your video is ready ✓");
      return std::nullopt;
    case Phase::failed:
      if (next.serviceError) return next.message;
      return QStringLiteral("Conversion failed. Please try again.");
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<QString> backgroundJobToast(BackgroundJob job, const BackgroundJobStatus& previous,
                                          const BackgroundJobStatus& next) {
  // A second report of the same ending has a previous phase other than running, so it shows no
  // second toast.
  if (previous.phase != Phase::running) return std::nullopt;
  switch (job) {
    case BackgroundJob::videoExport: return exportToast(next);
    case BackgroundJob::htmlToVideo: return htmlToVideoToast(next);
  }
  return std::nullopt;
}

BackgroundJobToasts::BackgroundJobToasts(QObject* parent)
    : BackgroundJobToasts(BackgroundJobFeed::instance(), [](const QString& text) { showKavendumToast(text); },
                          parent) {}

BackgroundJobToasts::BackgroundJobToasts(BackgroundJobFeed* jobs, std::function<void(const QString&)> show,
                                         QObject* parent)
    : QObject(parent), m_show(std::move(show)) {
  // Without a feed the object stays silent.
  if (!jobs) return;
  connect(jobs, &BackgroundJobFeed::statusReplaced, this,
          [this](BackgroundJob job, const BackgroundJobStatus& previous, const BackgroundJobStatus& next) {
            if (const auto text = backgroundJobToast(job, previous, next); text && m_show) m_show(*text);
          });
}

}  // namespace kav

#include "moc_background_job_toasts.cpp"
