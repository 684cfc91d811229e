// Kept ranges, the stretches they cut and the summary line, from silences in seconds.
#include "video_engine/silence_cuts.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

namespace kav {
namespace {

TEST(SilenceCutsTest, MarginsAreKeptSeparatelyBeforeAndAfterSpeech) {
  const QList<SilentStretch> silences{{4.0, 6.0}};
  EXPECT_EQ(rangesBetweenSilences(silences, 10.0, {0.1, 0.1}), (QList<KeptRange>{{0.0, 4.1}, {5.9, 10.0}}));
  // 50 ms kept ahead of the speech that resumes at 6 s, 300 ms behind the speech that stops at 4 s.
  const QList<KeptRange> ranges = rangesBetweenSilences(silences, 10.0, {0.05, 0.3});
  ASSERT_EQ(ranges.size(), 2);
  EXPECT_DOUBLE_EQ(ranges[0].end, 4.3);
  EXPECT_DOUBLE_EQ(ranges[1].start, 5.95);
}

TEST(SilenceCutsTest, OverlapsJoinAndTheCutStretchesAreWhatIsLeftOut) {
  const QList<KeptRange> ranges{{5.0, 7.0}, {0.0, 2.5}, {2.0, 3.0}};
  EXPECT_EQ(mergedRanges(ranges), (QList<KeptRange>{{0.0, 3.0}, {5.0, 7.0}}));
  EXPECT_DOUBLE_EQ(keptSeconds(ranges), 5.0);
  EXPECT_EQ(cutStretches(ranges, 10.0), (QList<SilentStretch>{{3.0, 5.0}, {7.0, 10.0}}));
  EXPECT_EQ(cutStretches({}, 4.0), (QList<SilentStretch>{{0.0, 4.0}}));
}

TEST(SilenceCutsTest, SummaryLine) {
  const struct {
    QList<KeptRange> ranges;
    double duration;
    const char* line;
  } cases[] = {
      {{{0.0, 10.0}}, 10.0, "No pauses to remove"},
      {{{0.0, 4.1}, {5.9, 10.0}}, 10.0, "Removes 1 pause \u00b7 1.8 s shorter"},
      {{{1.0, 2.0}, {3.0, 4.0}}, 5.0, "Removes 3 pauses \u00b7 3.0 s shorter"},
      {{{0.0, 100.0}, {352.0, 400.0}}, 400.0, "Removes 1 pause \u00b7 4 min 12 s shorter"},
      {{{0.0, 10.0}}, 3730.0, "Removes 1 pause \u00b7 1 h 2 min shorter"},
  };
  for (const auto& c : cases) EXPECT_EQ(cutSummary(c.ranges, c.duration), QString::fromUtf8(c.line));
}

}  // namespace
}  // namespace kav
