/*
 * Runs the review prompt in a fixed order: check the flag, store it, wait, then ask the facility.
 */
#include "review_prompt.h"

#include "core/platform/review_facility.h"
#include "core/storage/app_preferences.h"

#include <QTimer>
#include <QCoro/QCoroTimer>

namespace kav {

QCoro::Task<> waitOnEventLoop(std::chrono::milliseconds duration) {
  // The timer lives in the coroutine's frame and so survives the wait.
  QTimer timer;
  timer.setSingleShot(true);
  timer.start(duration);
  co_await timer;
}

// Both references are used after suspensions, so their objects must outlive the task. An empty
// delay falls back to waitOnEventLoop.
QCoro::Task<> maybePromptForReview(AppPreferences& preferences, ReviewFacility& review, Delay delay) {
  if (preferences.hasRequestedRatingAfterFirstExport()) co_return;
  auto storing = preferences.setHasRequestedRatingAfterFirstExport();
  co_await std::move(storing);
  auto waiting = delay ? delay(kReviewPromptDelay) : waitOnEventLoop(kReviewPromptDelay);
  co_await std::move(waiting);
  try {
    auto checking = review.isAvailable();
    if (co_await std::move(checking)) {
      auto requesting = review.requestReview();
      co_await std::move(requesting);
    }
  } catch (...) {
  }
}

}  // namespace kav
