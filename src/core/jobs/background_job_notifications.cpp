/*
 * Listens to the job feed and passes the name and path of a newly finished file to the notifier,
 * unless the user is in the window at that moment.
 */
#include "background_job_notifications.h"

#include "core/platform/desktop_notifications.h"

#include <QFileInfo>

namespace kav {

namespace {

QString summaryFor(BackgroundJob job) {
  switch (job) {
    case BackgroundJob::videoExport: return QStringLiteral("Export complete");
    case BackgroundJob::htmlToVideo: return QStringLiteral("Your video is ready");
  }
  return {};
}

}  // namespace

BackgroundJobNotifications::BackgroundJobNotifications(BackgroundJobFeed* jobs, FinishedFileNotifier& notifier,
                                                       std::function<bool()> userInWindow, QObject* parent)
    : QObject(parent) {
  // The notifier is captured by reference, so it must outlive this object, whose destruction ends
  // the connection.
  connect(jobs, &BackgroundJobFeed::statusReplaced, this,
          [&notifier, userInWindow](BackgroundJob job, const BackgroundJobStatus& previous,
                                    const BackgroundJobStatus& next) {
            using Phase = BackgroundJobStatus::Phase;
            // Asking for the step from running to finished keeps a repeated finished report from
            // notifying twice.
            if (previous.phase != Phase::running || next.phase != Phase::finished || next.outputPath.isEmpty()) return;
            if (userInWindow()) return;
            notifier.notifyFinished(summaryFor(job), QFileInfo(next.outputPath).fileName(), next.outputPath);
          });
}

}  // namespace kav
