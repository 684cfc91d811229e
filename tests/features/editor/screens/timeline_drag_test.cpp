/*
 * Checks the arithmetic behind dragging a timeline entry: where it lands, where the gap opens, how
 * far its neighbours move and how fast the view scrolls near its ends. The functions keep nothing
 * between calls; gapIndex takes the place that landingSlot returns.
 */
#include "features/editor/screens/timeline_drag.h"

#include <gtest/gtest.h>

namespace kav::timeline_drag {
namespace {

TEST(TimelineDrag, LandingPlacesGapsAndTheEntriesThatStepAside) {
  const double pitch = 100;
  struct Case {
    int from;
    double offset;
    int slot;
    int gap;
  };
  // Five entries.
  const Case cases[] = {
      {0, 0, 0, 0}, {0, 49, 0, 0}, {0, 51, 1, 2}, {0, 260, 3, 4}, {0, 9000, 4, 5},
      {4, -151, 2, 2}, {4, -9000, 0, 0}, {2, -20, 2, 2},
  };
  // The offset is rounded to whole pitches and held within the list: -151 from entry 4 is two
  // places left, so place 2, and 9000 stops at place 4. The gap is counted with the dragged entry
  // still in the list, so a move right gives slot + 1 and a move left gives the slot itself.
  for (const Case& c : cases) {
    EXPECT_EQ(landingSlot(c.from, c.offset, pitch, 5), c.slot) << c.from << " by " << c.offset;
    EXPECT_EQ(gapIndex(c.from, landingSlot(c.from, c.offset, pitch, 5)), c.gap) << c.from << " by " << c.offset;
  }
  // Entry 1 over place 3: entries 2 and 3 step left; 0 and 4 stay.
  const double right[] = {0, 0, -pitch, -pitch, 0};
  // The dragged entry has shift 0 as well.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(shiftFor(i, 1, 3, pitch), right[i]) << i;
  // Entry 3 over place 0: entries 0 to 2 step right.
  const double left[] = {pitch, pitch, pitch, 0, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(shiftFor(i, 3, 0, pitch), left[i]) << i;
}

TEST(TimelineDrag, ScrollsOnlyNearTheEndsAndFasterCloserToThem) {
  EXPECT_EQ(autoScrollStep(200, 400, 48, 12), 0);
  EXPECT_EQ(autoScrollStep(0, 400, 48, 12), -12);
  EXPECT_EQ(autoScrollStep(-30, 400, 48, 12), -12);
  EXPECT_EQ(autoScrollStep(400, 400, 48, 12), 12);
  // The zone at the far end starts at 400 - 48 = 352, so 360 and 390 are both inside it.
  EXPECT_GT(autoScrollStep(390, 400, 48, 12), autoScrollStep(360, 400, 48, 12));
  EXPECT_GT(autoScrollStep(360, 400, 48, 12), 0);
  // A view without length must not scroll, although position 10 would otherwise be within the
  // zone.
  EXPECT_EQ(autoScrollStep(10, 0, 48, 12), 0);
}

}  // namespace
}  // namespace kav::timeline_drag
