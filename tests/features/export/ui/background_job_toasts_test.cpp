/*
 * Checks which background job changes raise a toast and with what text. Two tables feed pairs of
 * previous and next states to the pure functions exportJobToast and htmlJobToast; the last test
 * sends the same kind of pair through a live feed to see that the text reaches the callback. A
 * toast needs a job that was running and has now ended, so the tables also hold pairs that must
 * stay silent.
 */
#include "features/export/background_job_toasts.h"

#include <gtest/gtest.h>

namespace kav {
namespace {

using Phase = HtmlJobStatus::Phase;

TEST(BackgroundJobToasts, ExportTransitionsTable) {
  const ExportState idle = ExportState::idleState();
  const ExportState running = ExportState::runningState();
  const ExportState done = ExportState::finishedState(ExportResult{.outputPath = "/v.mp4", .width = 2, .height = 2, .durationSeconds = 1});
  // Finished without a result is a state of its own: there is no video to announce, so it gives no
  // toast.
  const ExportState doneEmpty = ExportState::finishedState(std::nullopt);
  const ExportState failed = ExportState::failedState({ExportFailure::Kind::engine, QStringLiteral("boom")});
  struct Case {
    ExportState previous;
    ExportState next;
    std::optional<QString> toast;
  };
  // The rows that start from idle matter as much as the others: the same finished or failed state
  // gives no toast unless running came before it.
  const QList<Case> cases{
      {running, done, QStringLiteral("Export complete ✓")},
      {running, doneEmpty, std::nullopt},
      {running, failed, QStringLiteral("Export failed. Please try again.")},
      // A cancelled export ends idle, never failed.
      {running, idle, std::nullopt},
      {idle, done, std::nullopt},
      {idle, failed, std::nullopt},
      {done, running, std::nullopt},
      {failed, running, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(exportJobToast(c.previous, c.next), c.toast);
}

TEST(BackgroundJobToasts, HtmlTransitionsTable) {
  const HtmlJobStatus running{.phase = Phase::running};
  struct Case {
    HtmlJobStatus previous;
    HtmlJobStatus next;
    std::optional<QString> toast;
  };
  // A failure's own message is shown only when serviceError is set. Otherwise it is technical text
  // such as "socket", and the general sentence replaces it.
  const QList<Case> cases{
      {running, {.phase = Phase::finished, .hasOutput = true}, QStringLiteral("Your video is ready ✓")},
      {running, {.phase = Phase::finished, .hasOutput = false}, std::nullopt},
      {running,
       {.phase = Phase::failed, .serviceError = true, .message = QStringLiteral("The server returned an empty video.")},
       QStringLiteral("The server returned an empty video.")},
      {running, {.phase = Phase::failed, .serviceError = false, .message = QStringLiteral("socket")},
       QStringLiteral("Conversion failed. Please try again.")},
      {{.phase = Phase::idle}, {.phase = Phase::finished, .hasOutput = true}, std::nullopt},
      {{.phase = Phase::finished, .hasOutput = true}, running, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(htmlJobToast(c.previous, c.next), c.toast);
}

TEST(BackgroundJobToasts, RelaysTheHtmlFeed) {
  HtmlJobFeed feed;
  QStringList shown;
  // The null controller leaves the HTML feed as the only source given here. The feed and the list
  // are declared first, so they outlive the object that uses them.
  BackgroundJobToasts toasts(nullptr, &feed, [&](const QString& text) { shown.append(text); });
  feed.report({.phase = Phase::idle}, {.phase = Phase::running});
  feed.report({.phase = Phase::running}, {.phase = Phase::failed, .serviceError = false});
  // Two reports but one text: the step from idle to running adds nothing.
  EXPECT_EQ(shown, QStringList{QStringLiteral("Conversion failed. Please try again.")});
}

}  // namespace
}  // namespace kav
