// Measured progress as plain logic: shares across runs, the time-left estimate and its texts.
#include "video_engine/progress_text.h"
#include "video_engine/progress_tracker.h"

#include <gtest/gtest.h>

namespace kav {
namespace {

TEST(ProgressTrackerTest, UnknownUntilPlannedThenWeightedByExpectedWork) {
  ProgressTracker tracker;
  EXPECT_FALSE(tracker.fraction());

  // A cheap photo, a costly clip and a nearly free join.
  const int photo = tracker.planRun(3 * 0.35);
  const int clip = tracker.planRun(3 * 1.0);
  const int join = tracker.planRun(6 * 0.02);
  ASSERT_TRUE(tracker.fraction());
  EXPECT_DOUBLE_EQ(*tracker.fraction(), 0.0);

  tracker.finishRun(photo);
  const double afterPhoto = *tracker.fraction();
  EXPECT_NEAR(afterPhoto, 1.05 / 4.17, 1e-9);
  tracker.reportRun(clip, 0.5);
  EXPECT_NEAR(*tracker.fraction(), (1.05 + 1.5) / 4.17, 1e-9);
  // Reports out of order or past the end neither go back nor overshoot.
  tracker.reportRun(clip, 0.2);
  EXPECT_NEAR(*tracker.fraction(), (1.05 + 1.5) / 4.17, 1e-9);
  tracker.reportRun(clip, 7.0);
  tracker.reportRun(join, 1.0);
  EXPECT_DOUBLE_EQ(*tracker.fraction(), 1.0);

  tracker.reset();
  EXPECT_FALSE(tracker.fraction());
}

TEST(ProgressTrackerTest, RunsInProgressAtOnceEachCountTheirShare) {
  ProgressTracker tracker;
  const int a = tracker.planRun(2.0);
  const int b = tracker.planRun(2.0);
  tracker.reportRun(b, 0.5);
  tracker.reportRun(a, 0.25);
  EXPECT_DOUBLE_EQ(*tracker.fraction(), 0.375);
  // A run planned later (more work found) may lower the share, but the whole never goes back.
  tracker.planRun(4.0);
  EXPECT_DOUBLE_EQ(*tracker.fraction(), 0.375);
  // Unknown handles are ignored.
  tracker.reportRun(9, 1.0);
  tracker.reportRun(-1, 1.0);
  EXPECT_DOUBLE_EQ(*tracker.fraction(), 0.375);
}

TEST(ProgressTrackerTest, RunsWithoutWorkCountByNumber) {
  ProgressTracker tracker;
  const int first = tracker.planRun(0.0);
  tracker.planRun(0.0);
  tracker.finishRun(first);
  EXPECT_DOUBLE_EQ(*tracker.fraction(), 0.5);
}

TEST(TimeLeftEstimatorTest, SilentBelowThreePercentThenFromTheRate) {
  TimeLeftEstimator estimator;
  EXPECT_FALSE(estimator.update(0.5, 10.0)) << "not started";
  estimator.start(100.0);
  EXPECT_FALSE(estimator.update(0.029, 101.0));
  // 3 % in 3 s: 97 s to go at that rate.
  const std::optional<double> first = estimator.update(0.03, 103.0);
  ASSERT_TRUE(first);
  EXPECT_NEAR(*first, 97.0, 1e-9);
  EXPECT_DOUBLE_EQ(*estimator.update(1.0, 150.0), 0.0);
}

TEST(TimeLeftEstimatorTest, SmoothsJumpsAndCountsDownBetweenGuesses) {
  TimeLeftEstimator estimator;
  estimator.start(0.0);
  // A steady 1 % a second: the estimate follows the countdown closely.
  double previous = *estimator.update(0.10, 10.0);
  EXPECT_NEAR(previous, 90.0, 1e-9);
  for (int t = 11; t <= 40; ++t) {
    const double now = *estimator.update(t / 100.0, t);
    EXPECT_NEAR(now, 100.0 - t, 1e-6) << t;
    previous = now;
  }
  // A sudden spurt (a cheap run finishing at once) must not make the estimate collapse.
  const double spurt = *estimator.update(0.80, 41.0);
  const double raw = 41.0 * 0.2 / 0.8;
  EXPECT_GT(spurt, raw + 20.0);
  EXPECT_LT(spurt, previous);
  // Repeated guesses pull it the rest of the way.
  double later = spurt;
  for (int i = 0; i < 30; ++i) later = *estimator.update(0.80, 41.0);
  EXPECT_NEAR(later, raw, 0.1);
}

TEST(ProgressTextTest, PercentAndTimeLeft) {
  const struct {
    std::optional<double> fraction;
    std::optional<double> left;
    const char* line;
  } cases[] = {
      {std::nullopt, 30.0, ""},
      {0.0, std::nullopt, "0%"},
      {0.999, std::nullopt, "99%"},
      {1.0, 0.0, "100%"},
      {0.42, 3.2, "42% \u00b7 about 4 s left"},
      {0.42, 10.0, "42% \u00b7 about 10 s left"},
      {0.42, 11.0, "42% \u00b7 about 15 s left"},
      {0.42, 57.0, "42% \u00b7 about 1 min left"},
      {0.42, 59.4, "42% \u00b7 about 1 min left"},
      {0.1, 89.0, "10% \u00b7 about 1 min left"},
      {0.1, 91.0, "10% \u00b7 about 2 min left"},
      {0.05, 1800.0, "5% \u00b7 about 30 min left"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(progressLine(c.fraction, c.left), QString::fromUtf8(c.line))
        << c.fraction.value_or(-1) << " " << c.left.value_or(-1);
  EXPECT_EQ(timeLeftText(std::nullopt), QString());
  EXPECT_EQ(timeLeftText(45.0), QStringLiteral("about 45 s left"));
  EXPECT_EQ(timeLeftText(125.0), QStringLiteral("about 2 min left"));
}

}  // namespace
}  // namespace kav
