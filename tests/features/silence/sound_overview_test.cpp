// Window peaks of a sound and the silences worked out from them.
#include "shared/video_tools/sound_overview.h"
#include "qt_printers.h"

#include <gtest/gtest.h>
#include <vector>

namespace kav {
namespace {

// Windows of the given peaks, in order.
SoundOverview overviewOf(std::initializer_list<std::pair<float, int>> runs) {
  SoundOverview overview;
  for (const auto& [peak, windows] : runs)
    for (int i = 0; i < windows; ++i) overview.peaks << peak;
  return overview;
}

TEST(SoundOverviewTest, SilencesFollowTheThresholdAndTheShortestLength) {
  // 1 s loud, 0.5 s at -40 dB, 1 s loud, 0.3 s silent, 0.2 s loud, then silent to the end.
  const SoundOverview overview = overviewOf({{0.5f, 200}, {0.01f, 100}, {0.5f, 200}, {0.0f, 60}, {0.5f, 40}, {0.0f, 100}});
  const double w = SoundOverview::windowSeconds;
  EXPECT_EQ(overview.silences(-35.0, 400), (QList<SilentStretch>{{200 * w, 300 * w}, {600 * w, 700 * w}}));
  EXPECT_EQ(overview.silences(-35.0, 300),
            (QList<SilentStretch>{{200 * w, 300 * w}, {500 * w, 560 * w}, {600 * w, 700 * w}}));
  // -45 dB: the -40 dB stretch is sound.
  EXPECT_EQ(overview.silences(-45.0, 400), (QList<SilentStretch>{{600 * w, 700 * w}}));
  EXPECT_TRUE(SoundOverview{}.silences(-35.0, 400).isEmpty());
}

TEST(SoundOverviewTest, BuilderTakesThePeakOfEveryChannelPerWindowAndBarsTheLoudest) {
  SoundOverviewBuilder builder(2);
  std::vector<float> samples(SoundOverview::windowSamples * 2 * 2 + 4, 0.0f);
  samples[1] = -0.75f;  // right channel of the first window
  samples[SoundOverview::windowSamples * 2 + 6] = 0.25f;
  samples.back() = 0.5f;  // the unfinished last window still counts
  // In two pieces, split inside a window.
  builder.add(samples.data(), 101);
  builder.add(samples.data() + 101, qsizetype(samples.size()) - 101);
  const SoundOverview overview = builder.finish();
  EXPECT_EQ(overview.peaks, (QList<float>{0.75f, 0.25f, 0.5f}));
  EXPECT_EQ(overview.bars(2), (QList<float>{0.75f, 0.5f}));
  EXPECT_EQ(overview.bars(0), QList<float>{});
}

}  // namespace
}  // namespace kav
