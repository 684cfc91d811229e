/*
 * Checks which job transitions raise a toast, and with which text. The table test calls
 * backgroundJobToast directly with a previous and a next status, while the relay test sends
 * transitions through a BackgroundJobFeed and collects what BackgroundJobToasts hands to its
 * callback. Both depend on the pair of statuses, because the same end state is announced or
 * ignored according to what came before it.
 */
#include "core/jobs/background_job_toasts.h"

#include <gtest/gtest.h>

namespace kav {
namespace {

using Phase = BackgroundJobStatus::Phase;

// The defaults describe a job with no output, no service error and no message. Designated
// initialisers must keep the order in which BackgroundJobStatus declares its fields.
BackgroundJobStatus status(Phase phase, bool hasOutput = false, bool serviceError = false, QString message = {}) {
  return {.phase = phase, .hasOutput = hasOutput, .serviceError = serviceError, .message = std::move(message)};
}

TEST(BackgroundJobToasts, TransitionsTable) {
  const BackgroundJobStatus running = status(Phase::running);
  struct Case {
    BackgroundJob job;
    BackgroundJobStatus previous;
    BackgroundJobStatus next;
    // Empty means that no toast is shown at all.
    std::optional<QString> toast;
  };
  // A toast needs a job that was running, and a finished one also needs hasOutput. A failed
  // conversion shows its own message only when serviceError is set: "socket" comes without it and
  // gives way to the general text.
  const QList<Case> cases{
      {BackgroundJob::videoExport, running, status(Phase::finished, true), QStringLiteral("Export complete ✓")},
      {BackgroundJob::videoExport, running, status(Phase::finished), std::nullopt},
      {BackgroundJob::videoExport, running, status(Phase::failed), QStringLiteral("Export failed. Please try again.")},
      // A cancelled export ends idle, never failed.
      {BackgroundJob::videoExport, running, status(Phase::idle), std::nullopt},
      {BackgroundJob::videoExport, status(Phase::idle), status(Phase::finished, true), std::nullopt},
      {BackgroundJob::videoExport, status(Phase::idle), status(Phase::failed), std::nullopt},
      {BackgroundJob::videoExport, status(Phase::finished, true), running, std::nullopt},
      {BackgroundJob::videoExport, status(Phase::failed), running, std::nullopt},
      {BackgroundJob::htmlToVideo, running, status(Phase::finished, true), QStringLiteral("Your video is ready ✓")},
      {BackgroundJob::htmlToVideo, running, status(Phase::finished), std::nullopt},
      {BackgroundJob::htmlToVideo, running,
       status(Phase::failed, false, true, QStringLiteral("The server returned an empty video.")),
       QStringLiteral("The server returned an empty video.")},
      {BackgroundJob::htmlToVideo, running, status(Phase::failed, false, false, QStringLiteral("socket")),
       QStringLiteral("Conversion failed. Please try again.")},
      {BackgroundJob::htmlToVideo, status(Phase::idle), status(Phase::finished, true), std::nullopt},
      {BackgroundJob::htmlToVideo, status(Phase::finished, true), running, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(backgroundJobToast(c.job, c.previous, c.next), c.toast);
}

TEST(BackgroundJobToasts, RelaysTheFeed) {
  BackgroundJobFeed feed;
  QStringList shown;
  // The callback holds a reference to the list, so the list is declared first and outlives the
  // toasts.
  BackgroundJobToasts toasts(&feed, [&](const QString& text) { shown.append(text); });
  // Starting a job adds nothing, so three reports leave two toasts, in the order reported.
  feed.report(BackgroundJob::htmlToVideo, status(Phase::idle), status(Phase::running));
  feed.report(BackgroundJob::htmlToVideo, status(Phase::running), status(Phase::failed));
  feed.report(BackgroundJob::videoExport, status(Phase::running), status(Phase::finished, true));
  EXPECT_EQ(shown, (QStringList{QStringLiteral("Conversion failed. Please try again."),
                                QStringLiteral("Export complete ✓")}));
}

}  // namespace
}  // namespace kav
