/*
 * Pins down the style formulas, which turn an effect or transition number and a position from 0 to
 * 1 into drawing values. Each expected number is worked out by hand at a position where the curve
 * is easy to solve, such as a sine peak or the end of a run. Curves are compared within 1e-9,
 * while values that should be exactly zero or untouched use plain equality. The tests share no
 * state, so they can run in any order.
 */
#include "features/editor/screens/style_formulas.h"

#include <gtest/gtest.h>

namespace kav {
namespace {

using namespace style_formulas;

// Positions in the display order.
enum Effect { none, glow, kenBurns, floating, shake };
// These are unscoped so that they convert to the plain int the formulas accept. The order is the
// contract: inserting a value in the middle renumbers all that follow. tNone has its prefix
// because none is already taken in this scope.
enum Transition { tNone, fade, swipe, zoom, slideUp, slideDown, glitch, flash, pulse };

TEST(StyleFormulasTest, EffectPeriods) {
  EXPECT_EQ(effectPeriodMilliseconds(none), 0);
  EXPECT_EQ(effectPeriodMilliseconds(glow), 2000);
  EXPECT_EQ(effectPeriodMilliseconds(kenBurns), 12000);
  EXPECT_EQ(effectPeriodMilliseconds(floating), 3000);
  EXPECT_EQ(effectPeriodMilliseconds(shake), 600);
  EXPECT_TRUE(effectReverses(kenBurns));
  EXPECT_FALSE(effectReverses(floating));
  // Out of range counts as none.
  EXPECT_EQ(effectPeriodMilliseconds(42), 0);
}

TEST(StyleFormulasTest, EffectLooksAtKnownPositions) {
  // t = 0.25: sin = 1, s = 1.
  const EffectLook rim = effectLook(glow, 0.25);
  // With s = 1 this is the brightest moment: the border has grown from its resting width of 3 to
  // 8.
  EXPECT_NEAR(rim.borderOpacity, 0.95, 1e-9);
  EXPECT_NEAR(rim.borderWidth, 8, 1e-9);
  EXPECT_NEAR(rim.glowOpacity, 0.7, 1e-9);
  EXPECT_NEAR(rim.glowBlur, 26, 1e-9);
  EXPECT_NEAR(rim.glowSpread, 4, 1e-9);
  // t = 0.75: s = 0, the rim at rest.
  EXPECT_NEAR(effectLook(glow, 0.75).borderWidth, 3, 1e-9);

  EXPECT_NEAR(effectLook(kenBurns, 1.0).scale, 1.14, 1e-9);
  EXPECT_NEAR(effectLook(floating, 0.25).offsetY, 8, 1e-9);
  // A sine is at -1 three quarters through its period, so both the shift and the tilt are at their
  // negative extreme.
  const EffectLook shaken = effectLook(shake, 0.75);
  EXPECT_NEAR(shaken.offsetX, -4, 1e-9);
  // The tilt amplitude is 0.012 radians but the field is in degrees, so about -0.6875 is expected.
  EXPECT_NEAR(shaken.rotationDegrees, -0.012 * 180 / 3.141592653589793, 1e-9);
  EXPECT_EQ(effectLook(none, 0.3).scale, 1.0);
}

TEST(StyleFormulasTest, TransitionOverlaysAtKnownPositions) {
  EXPECT_EQ(transitionOverlay(fade, 0.5).veilOpacity, 0.0);
  EXPECT_NEAR(transitionOverlay(fade, 0.925).veilOpacity, 0.65, 1e-9);

  // The band starts at -1.3, outside the -1 to 1 span that the glitch lines use, and the two
  // slides end at opposite signs of the same distance.
  const TransitionOverlay band = transitionOverlay(swipe, 0.0);
  EXPECT_NEAR(band.bandAlignX, -1.3, 1e-9);
  EXPECT_DOUBLE_EQ(band.bandWidth, 0.25);
  EXPECT_DOUBLE_EQ(band.bandOpacity, 0.22);
  EXPECT_NEAR(transitionOverlay(slideUp, 1.0).bandAlignY, -1.3, 1e-9);
  EXPECT_NEAR(transitionOverlay(slideDown, 1.0).bandAlignY, 1.3, 1e-9);

  // The veil is off until 0.8, jumps to 0.4 there and has halved by 0.9. The samples at 0.79 and
  // 0.8 hold that edge in place.
  EXPECT_EQ(transitionOverlay(zoom, 0.79).veilOpacity, 0.0);
  EXPECT_NEAR(transitionOverlay(zoom, 0.8).veilOpacity, 0.4, 1e-9);
  EXPECT_NEAR(transitionOverlay(zoom, 0.9).veilOpacity, 0.2, 1e-9);
  EXPECT_TRUE(transitionOverlay(zoom, 0.9).veilWhite);

  // Three flashes per period: at t = 1/12 the sine peaks.
  EXPECT_NEAR(transitionOverlay(flash, 1.0 / 12).veilOpacity, 0.5, 1e-9);
  // Here 3t = 0.6, where the sine is negative, so the veil must be cut off at exactly zero.
  EXPECT_EQ(transitionOverlay(flash, 0.2).veilOpacity, 0.0);

  EXPECT_NEAR(transitionOverlay(pulse, 0.25).vignetteOpacity, 0.4, 1e-9);
  EXPECT_NEAR(transitionOverlay(pulse, 0.75).vignetteOpacity, 0.15, 1e-9);
}

TEST(StyleFormulasTest, GlitchLinesShowInTheFirstQuarterOfEachSixth) {
  EXPECT_TRUE(transitionOverlay(glitch, 0.0).glitchVisible);
  EXPECT_FALSE(transitionOverlay(glitch, 0.1).glitchVisible);  // 6t mod 1 = 0.6
  // 6t mod 1 = 0.06 here, inside the visible quarter.
  const TransitionOverlay at = transitionOverlay(glitch, 1.0 / 6 + 0.01);
  EXPECT_TRUE(at.glitchVisible);
  // r is the fraction of 37t: 37 × 0.17667 = 6.5367 gives r = 0.5367, so the cyan line sits at
  // about 0.073.
  const double r = 37 * (1.0 / 6 + 0.01) - std::floor(37 * (1.0 / 6 + 0.01));
  EXPECT_NEAR(at.cyanAlignY, 2 * r - 1, 1e-9);
  // The red line runs half a turn ahead and wraps: 1.0367 becomes 0.0367, which puts it at about
  // -0.927.
  const double red = r + 0.5 - std::floor(r + 0.5);
  EXPECT_NEAR(at.redAlignY, 2 * red - 1, 1e-9);
}

TEST(StyleFormulasTest, SwitchLooksStartAndEndWhereTheyShould) {
  struct Case {
    int transition;
    double v;
    SwitchLook expected;
  };
  // Each row names only the field that its transition moves. The others keep the defaults of
  // SwitchLook and are compared too, so a transition that also disturbs another field fails.
  const Case cases[] = {
      {tNone, 0.3, {.opacity = 0.3}},
      {fade, 1.0, {.opacity = 1.0}},
      {swipe, 0.0, {.offsetX = 1.0}},
      {slideUp, 0.0, {.offsetY = 1.0}},
      {slideDown, 0.0, {.offsetY = -1.0}},
      {zoom, 0.0, {.scale = 0.82}},
      {zoom, 1.0, {.scale = 1.0}},
      {pulse, 0.0, {.scale = 1.12}},
      {pulse, 1.0, {.scale = 1.0}},
      {flash, 0.0, {.flashOpacity = 0.6}},
      {flash, 1.0, {.flashOpacity = 0.0}},
      {glitch, 1.0, {.shiftX = 0.0}},
  };
  for (const Case& c : cases) {
    const SwitchLook look = switchLook(c.transition, c.v);
    EXPECT_NEAR(look.opacity, c.expected.opacity, 1e-9) << c.transition << " " << c.v;
    EXPECT_NEAR(look.offsetX, c.expected.offsetX, 1e-9) << c.transition << " " << c.v;
    EXPECT_NEAR(look.offsetY, c.expected.offsetY, 1e-9) << c.transition << " " << c.v;
    EXPECT_NEAR(look.scale, c.expected.scale, 1e-9) << c.transition << " " << c.v;
    EXPECT_NEAR(look.shiftX, c.expected.shiftX, 1e-9) << c.transition << " " << c.v;
    EXPECT_NEAR(look.flashOpacity, c.expected.flashOpacity, 1e-9) << c.transition << " " << c.v;
  }
  // The back easing overshoots below 1.0 on its way.
  double lowest = 2;
  // The start value 2 lies above the opening scale of 1.12, so the first sample replaces it.
  for (int i = 0; i <= 100; ++i) lowest = std::min(lowest, switchLook(pulse, i / 100.0).scale);
  EXPECT_LT(lowest, 1.0);
  // The shake fades with 1 - v: at v = 1/16 it is 6 × 15/16 = 5.625, and the table above has it at
  // rest at v = 1.
  EXPECT_NEAR(switchLook(glitch, 1.0 / 16).shiftX, 6 * (1 - 1.0 / 16), 1e-9);
}

}  // namespace
}  // namespace kav
