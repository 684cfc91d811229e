/*
 * Checks the one-time request for a store review against preferences in a temporary ini file, a
 * scripted facility and a delay that finishes at once. The fakes count their calls, and the delay
 * also notes whether the flag was already stored. Tasks are awaited to their end before the
 * counters are read.
 */
#include "core/platform/review_facility.h"
#include "core/storage/app_preferences.h"
#include "features/editor/rating/review_prompt.h"
#include "support/await_task.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace kav {
namespace {

// The store's review sheet cannot exist here; this one answers as told.
class ScriptedReview final : public ReviewFacility {
 public:
  QCoro::Task<bool> isAvailable() override {
    // Counted before the throw, so a failing check still shows in `checks`.
    ++checks;
    if (throws) throw std::runtime_error("store service missing");
    co_return available;
  }
  QCoro::Task<> requestReview() override {
    ++requests;
    co_return;
  }
  bool available = true;
  bool throws = false;
  int checks = 0;
  int requests = 0;
};

class ReviewPromptTest : public ::testing::Test {
 protected:
  Delay recordingDelay() {
    return [this](std::chrono::milliseconds duration) -> QCoro::Task<> {
      m_delays.append(duration);
      m_flagAtDelay.append(m_preferences.hasRequestedRatingAfterFirstExport());
      co_return;
    };
  }

  // The settings need the folder's path and the preferences need the settings, so this order must
  // stay.
  QTemporaryDir m_dir;
  QSettings m_settings{m_dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat};
  AppPreferences m_preferences{&m_settings};
  ScriptedReview m_review;
  QList<std::chrono::milliseconds> m_delays;
  QList<bool> m_flagAtDelay;
};

TEST_F(ReviewPromptTest, AsksOnceAfterStoringTheFlagAndWaiting) {
  test::awaitTask(maybePromptForReview(m_preferences, m_review, recordingDelay()));
  EXPECT_TRUE(m_preferences.hasRequestedRatingAfterFirstExport());
  EXPECT_EQ(m_delays, QList<std::chrono::milliseconds>{std::chrono::milliseconds(1500)});
  EXPECT_EQ(m_flagAtDelay, QList<bool>{true});
  EXPECT_EQ(m_review.checks, 1);
  EXPECT_EQ(m_review.requests, 1);

  test::awaitTask(maybePromptForReview(m_preferences, m_review, recordingDelay()));
  // Unchanged counts: with the flag stored, the second call ends before the delay.
  EXPECT_EQ(m_delays.size(), 1);
  EXPECT_EQ(m_review.checks, 1);
  EXPECT_EQ(m_review.requests, 1);
}

TEST_F(ReviewPromptTest, UnavailableOrFailingFacilityStillSpendsTheOneTry) {
  for (const bool throws : {false, true}) {
    // Wipes the flag stored by the previous round; otherwise the prompt would return early and
    // `checks` would stay 0.
    m_settings.clear();
    ScriptedReview review;
    review.available = false;
    review.throws = throws;
    // With `throws` set, the exception must end inside the prompt.
    test::awaitTask(maybePromptForReview(m_preferences, review, recordingDelay()));
    EXPECT_TRUE(m_preferences.hasRequestedRatingAfterFirstExport());
    EXPECT_EQ(review.checks, 1);
    EXPECT_EQ(review.requests, 0);
  }
}

TEST_F(ReviewPromptTest, DesktopFacilityIsUnavailable) {
  DesktopReviewFacility desktop;
  EXPECT_FALSE(test::awaitTask(desktop.isAvailable()));
}

}  // namespace
}  // namespace kav
