/*
 * Computes how clip effects, transition overlays and picture switches look at a given progress, as
 * plain numbers for the screens to draw. A list position is first turned into an enumeration
 * value, and a switch on it fills only the fields that style uses, leaving the others at their
 * struct defaults. The StyleFormulas methods at the end call these functions and copy the structs
 * into maps for QML. Nothing is remembered between calls, so the caller owns the clock and passes
 * the progress in.
 */
#include "style_formulas.h"

#include "shared/media/editor_options.h"
#include "slideshow_model.h"

#include <QEasingCurve>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace kav::style_formulas {
namespace {

constexpr double pi = std::numbers::pi;

// Using floor keeps the result from going negative: -0.25 gives 0.75.
double fraction(double value) { return value - std::floor(value); }

// The index is a position in allClipEffects(), not an enumeration value. Positions outside the
// list, such as -1, mean no effect.
ClipEffect effectAt(int index) {
  const auto& all = allClipEffects();
  return index >= 0 && index < all.size() ? all[index] : ClipEffect::none;
}

FrameTransition transitionAt(int index) {
  const auto& all = allFrameTransitions();
  return index >= 0 && index < all.size() ? all[index] : FrameTransition::none;
}

// Only the input is clamped; a curve such as OutBack may still return more than 1.
double eased(QEasingCurve::Type type, double v) { return QEasingCurve(type).valueForProgress(std::clamp(v, 0.0, 1.0)); }

}  // namespace

int effectPeriodMilliseconds(int effect) {
  switch (effectAt(effect)) {
    case ClipEffect::none: return 0;
    case ClipEffect::glow: return 2000;
    case ClipEffect::kenBurns: return 12000;
    case ClipEffect::float_: return 3000;
    case ClipEffect::shake: return 600;
  }
  return 0;
}

// Ken Burns grows in a straight line and would jump from 1.14 back to 1 on a restart. The other
// moving effects follow a sine that ends where it began.
bool effectReverses(int effect) { return effectAt(effect) == ClipEffect::kenBurns; }

EffectLook effectLook(int effect, double t) {
  const double wave = std::sin(2 * pi * t);
  // Shifts the wave from -1..1 to 0..1. At t = 0.25 it is 1, which gives the glow a border 8 wide
  // at opacity 0.95; at t = 0.75 it is 0, giving 3 and 0.45.
  const double s = (wave + 1) / 2;
  EffectLook look;
  switch (effectAt(effect)) {
    case ClipEffect::none: break;
    case ClipEffect::glow:
      look.borderOpacity = 0.45 + 0.5 * s;
      look.borderWidth = 3 + 5 * s;
      look.glowOpacity = 0.3 + 0.4 * s;
      look.glowBlur = 10 + 16 * s;
      look.glowSpread = 1 + 3 * s;
      break;
    case ClipEffect::kenBurns: look.scale = 1 + 0.14 * t; break;
    case ClipEffect::float_: look.offsetY = 8 * wave; break;
    case ClipEffect::shake:
      // The swing is 0.012 radians, converted to about 0.69 degrees each way.
      look.rotationDegrees = 0.012 * wave * 180 / pi;
      look.offsetX = 4 * wave;
      break;
  }
  return look;
}

TransitionOverlay transitionOverlay(int transition, double t) {
  TransitionOverlay overlay;
  switch (transitionAt(transition)) {
    case FrameTransition::none: break;
    case FrameTransition::fade: {
      // The veil stays away until 0.85, then rises and falls within the rest: t = 0.925 gives f =
      // 0.5 and the peak of 0.65. The clamp below catches a slightly negative sine when rounding
      // pushes f past 1.
      const double f = t >= 0.85 ? (t - 0.85) / 0.15 : 0.0;
      overlay.veilOpacity = std::clamp(0.65 * std::sin(pi * f), 0.0, 1.0);
      break;
    }
    case FrameTransition::swipe:
      overlay.bandOpacity = 0.22;
      overlay.bandWidth = 0.25;
      overlay.bandHeight = 1.0;
      // Travels from -1.3 at t = 0 through 0 at the middle to 1.3 at t = 1.
      overlay.bandAlignX = 2.6 * t - 1.3;
      break;
    case FrameTransition::zoom:
      overlay.veilWhite = true;
      // Jumps to 0.4 at t = 0.8 and fades to 0 at the end; t = 0.9 gives 0.2.
      overlay.veilOpacity = t < 0.8 ? 0.0 : 0.4 * (1 - (t - 0.8) / 0.2);
      break;
    case FrameTransition::slideUp:
    case FrameTransition::slideDown:
      overlay.bandOpacity = 0.22;
      overlay.bandWidth = 1.0;
      overlay.bandHeight = 0.25;
      overlay.bandAlignY = transitionAt(transition) == FrameTransition::slideUp ? 1.3 - 2.6 * t : 2.6 * t - 1.3;
      break;
    case FrameTransition::glitch: {
      // Shown for the first quarter of each of six equal parts of the cycle.
      overlay.glitchVisible = fraction(6 * t) < 0.25;
      const double r = fraction(37 * t);
      overlay.cyanAlignY = 2 * r - 1;
      // Half a step away from the cyan line: r = 0.25 puts cyan at -0.5 and red at 0.5.
      overlay.redAlignY = 2 * fraction(r + 0.5) - 1;
      break;
    }
    case FrameTransition::flash: {
      const double s = std::sin(6 * pi * t);
      overlay.veilWhite = true;
      // Only the tips of three sine peaks pass 0.7, giving three short flashes. A sine of 0.85
      // gives 0.25, the peak 0.5.
      overlay.veilOpacity = s > 0.7 ? (s - 0.7) / 0.3 * 0.5 : 0.0;
      break;
    }
    case FrameTransition::pulse:
      overlay.vignetteOpacity = 0.15 + 0.25 * (std::sin(2 * pi * t) + 1) / 2;
      break;
  }
  return overlay;
}

// As v runs from 0 to 1, each style brings its own field to rest: opacity and scale end at 1,
// offsets, shift and flash at 0.
SwitchLook switchLook(int transition, double v) {
  SwitchLook look;
  switch (transitionAt(transition)) {
    case FrameTransition::none:
    case FrameTransition::fade: look.opacity = v; break;
    case FrameTransition::swipe: look.offsetX = 1 - v; break;
    case FrameTransition::zoom: look.scale = 0.82 + 0.18 * eased(QEasingCurve::OutCubic, v); break;
    case FrameTransition::slideUp: look.offsetY = 1 - v; break;
    case FrameTransition::slideDown: look.offsetY = -(1 - v); break;
    // Four full swings whose reach shrinks to nothing as v nears 1.
    case FrameTransition::glitch: look.shiftX = 6 * std::sin(8 * pi * v) * (1 - v); break;
    case FrameTransition::flash: look.flashOpacity = 0.6 * (1 - eased(QEasingCurve::OutCubic, v)); break;
    // OutBack passes 1 before settling, so the scale dips to about 0.99 and then returns to 1.
    case FrameTransition::pulse: look.scale = 1.12 - 0.12 * eased(QEasingCurve::OutBack, v); break;
  }
  return look;
}

}  // namespace kav::style_formulas

namespace kav {

// The namespace must be spelled out, since the bare name would find this method instead.
QVariantMap StyleFormulas::effectLook(int effect, double t) const {
  const auto look = style_formulas::effectLook(effect, t);
  return {{QStringLiteral("scale"), look.scale},
          {QStringLiteral("offsetX"), look.offsetX},
          {QStringLiteral("offsetY"), look.offsetY},
          {QStringLiteral("rotation"), look.rotationDegrees},
          {QStringLiteral("borderOpacity"), look.borderOpacity},
          {QStringLiteral("borderWidth"), look.borderWidth},
          {QStringLiteral("glowOpacity"), look.glowOpacity},
          {QStringLiteral("glowBlur"), look.glowBlur},
          {QStringLiteral("glowSpread"), look.glowSpread}};
}

QVariantMap StyleFormulas::transitionOverlay(int transition, double t) const {
  const auto o = style_formulas::transitionOverlay(transition, t);
  return {{QStringLiteral("veilWhite"), o.veilWhite},
          {QStringLiteral("veilOpacity"), o.veilOpacity},
          {QStringLiteral("bandOpacity"), o.bandOpacity},
          {QStringLiteral("bandWidth"), o.bandWidth},
          {QStringLiteral("bandHeight"), o.bandHeight},
          {QStringLiteral("bandAlignX"), o.bandAlignX},
          {QStringLiteral("bandAlignY"), o.bandAlignY},
          {QStringLiteral("glitchVisible"), o.glitchVisible},
          {QStringLiteral("cyanAlignY"), o.cyanAlignY},
          {QStringLiteral("redAlignY"), o.redAlignY},
          {QStringLiteral("vignetteOpacity"), o.vignetteOpacity}};
}

QVariantMap StyleFormulas::switchLook(int transition, double v) const {
  const auto look = style_formulas::switchLook(transition, v);
  return {{QStringLiteral("opacity"), look.opacity},      {QStringLiteral("offsetX"), look.offsetX},
          {QStringLiteral("offsetY"), look.offsetY},      {QStringLiteral("scale"), look.scale},
          {QStringLiteral("shiftX"), look.shiftX},        {QStringLiteral("flashOpacity"), look.flashOpacity}};
}

}  // namespace kav

namespace kav {

// Taken from SlideshowModel so the switch length is defined in one place.
int StyleFormulas::switchDuration(int transition) const { return SlideshowModel::switchMilliseconds(transition); }

}  // namespace kav

#include "moc_style_formulas.cpp"
