/*
 * Checks the calculations behind the narration recorder without a device or a screen: loudness to
 * meter level, the rolling bar history, bar heights, the time text, the take's file name and a
 * stopwatch that adds up running time. The meter and text functions are fed plain values; the
 * stopwatch reads a fake clock that the test moves in microseconds.
 */
#include "features/editor/narration/narration_meter.h"
#include "features/editor/narration/narration_stopwatch.h"
#include "features/editor/narration/narration_text.h"

#include "support/fake_clock.h"

#include <gtest/gtest.h>

namespace kav {
namespace {

TEST(NarrationMeter, MapsDbfsOntoTheMeterRange) {
  // The level is linear from -50 to 0 dBFS and clamped outside: -10 gives (50 - 10) / 50 = 0.8.
  const struct {
    double dbfs;
    double level;
  } cases[] = {{-160.0, 0.0}, {-50.0, 0.0}, {-60.0, 0.0}, {-25.0, 0.5}, {-10.0, 0.8}, {0.0, 1.0}, {6.0, 1.0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(levelFromDbfs(c.dbfs), c.level) << c.dbfs << " dBFS";
  // A NaN compares false with both limits, so it needs an answer of its own: silence.
  EXPECT_DOUBLE_EQ(levelFromDbfs(std::nan("")), 0.0);
}

TEST(NarrationMeter, EachEventDropsTheOldestBarAndAppendsTheNewLevel) {
  const NarrationMeter rest = NarrationMeter::resting();
  ASSERT_EQ(rest.history.size(), 32);
  EXPECT_EQ(rest.level, 0.0);
  for (double bar : rest.history) EXPECT_DOUBLE_EQ(bar, 0.04);

  // A bar is level * 0.96 + 0.04, so silence still shows 0.04 and full level reaches 1.0.
  const NarrationMeter loud = rest.withDbfs(0.0).withDbfs(-25.0);
  EXPECT_DOUBLE_EQ(loud.level, 0.5);
  ASSERT_EQ(loud.history.size(), 32);
  EXPECT_DOUBLE_EQ(loud.history[29], 0.04);
  EXPECT_DOUBLE_EQ(loud.history[30], 1.0);
  EXPECT_DOUBLE_EQ(loud.history[31], 0.5 * 0.96 + 0.04);

  // Forty events pass through 32 places, so the first eight are gone and the front bar is from i =
  // 8: -17 dBFS, level 0.66, bar 0.6736.
  NarrationMeter full = rest;
  for (int i = 0; i < 40; ++i) full = full.withDbfs(-25.0 + i);
  EXPECT_EQ(full.history.size(), 32);
  EXPECT_DOUBLE_EQ(full.history.front(), levelFromDbfs(-25.0 + 8) * 0.96 + 0.04) << "oldest first";
}

TEST(NarrationMeter, BarHeightsStayWithinTheMeter) {
  // Height is 8 + 56 * value, kept between 4 and 64: 0.5 gives 36, while -1 would give -48 and is
  // raised to 4.
  const struct {
    double value;
    double height;
  } cases[] = {{0.04, 10.24}, {0.0, 8.0}, {1.0, 64.0}, {2.0, 64.0}, {-1.0, 4.0}, {0.5, 36.0}};
  for (const auto& c : cases) EXPECT_NEAR(meterBarHeight(c.value), c.height, 1e-9) << c.value;
}

TEST(NarrationText, FormatsRecordedTimeAsTotalMinutesAndSeconds) {
  const struct {
    // Part seconds are cut off, minutes run past 59 without an hour field, and negative time shows
    // as zero.
    qint64 ms;
    const char* text;
  } cases[] = {{0, "00:00"},       {999, "00:00"},        {13'000, "00:13"},   {59'999, "00:59"},
               {60'000, "01:00"},  {65 * 60'000, "65:00"}, {6'000'000, "100:00"}, {-5'000, "00:00"}};
  for (const auto& c : cases) EXPECT_EQ(formatRecordingTime(c.ms), c.text) << c.ms;
}

TEST(NarrationText, NamesTheTakeAfterItsStartInMilliseconds) {
  EXPECT_EQ(narrationFileName(1'700'000'000'123), "kavendum_narration_1700000000123.m4a");
}

TEST(NarrationStopwatch, CountsOnlyRunningTimeAndStartsOverOnReset) {
  test::FakeClock clock;
  NarrationStopwatch stopwatch(clock);
  // Time before the first start is not counted.
  clock.advance(7'000'000);
  EXPECT_EQ(stopwatch.elapsedMilliseconds(), 0);
  stopwatch.start();
  clock.advance(10'000'000);
  stopwatch.stop();
  clock.advance(5'000'000);
  EXPECT_EQ(stopwatch.elapsedMilliseconds(), 10'000);
  stopwatch.start();
  stopwatch.start();  // a second start does not lose the running part
  // Adds 3,000.5 ms to the 10,000 already counted; the half millisecond is cut off.
  clock.advance(3'000'500);
  EXPECT_EQ(stopwatch.elapsedMilliseconds(), 13'000);
  stopwatch.reset();
  EXPECT_EQ(stopwatch.elapsedMilliseconds(), 0);
  clock.advance(2'000'000);
  EXPECT_EQ(stopwatch.elapsedMilliseconds(), 2'000) << "a reset while running keeps running";
}

}  // namespace
}  // namespace kav
