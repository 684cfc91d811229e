#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The preview styles' looks at an animation position t (0..1). Effects and transitions are
// given by their position in the display order (ClipEffect / FrameTransition).
namespace kav::style_formulas {

// How a picture is drawn by an effect.
struct EffectLook {
  double scale = 1.0;
  double offsetX = 0.0;
  double offsetY = 0.0;
  double rotationDegrees = 0.0;
  // Glow only: the lavender rim and its halo.
  double borderOpacity = 0.0;
  double borderWidth = 0.0;
  double glowOpacity = 0.0;
  double glowBlur = 0.0;
  double glowSpread = 0.0;
};

// The repeating overlay that suggests a transition on a single picture. Bands are placed by an
// alignment: -1 against the left/top edge, +1 against the right/bottom.
struct TransitionOverlay {
  // A veil over the whole picture.
  bool veilWhite = false;
  double veilOpacity = 0.0;
  // A translucent white band (swipe, slide up, slide down).
  double bandOpacity = 0.0;
  double bandWidth = 0.0;   // fraction of the picture width
  double bandHeight = 0.0;  // fraction of the picture height
  double bandAlignX = 0.0;
  double bandAlignY = 0.0;
  // Glitch: two full-width lines.
  bool glitchVisible = false;
  double cyanAlignY = 0.0;
  double redAlignY = 0.0;
  // Pulse: the rim darkness of the radial vignette (0: none).
  double vignetteOpacity = 0.0;
};

// A picture during the switch to or from another, at animation value v (0..1 coming in).
struct SwitchLook {
  double opacity = 1.0;
  double offsetX = 0.0;  // in picture widths
  double offsetY = 0.0;  // in picture heights
  double scale = 1.0;
  double shiftX = 0.0;   // in pixels
  double flashOpacity = 0.0;
};

// 0 for "none"; kenBurns is one direction of its back-and-forth.
int effectPeriodMilliseconds(int effect);
bool effectReverses(int effect);
EffectLook effectLook(int effect, double t);

inline constexpr int kTransitionPeriodMilliseconds = 4000;
TransitionOverlay transitionOverlay(int transition, double t);

SwitchLook switchLook(int transition, double v);

}  // namespace kav::style_formulas

namespace kav {

class StyleFormulas : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  Q_INVOKABLE int effectPeriod(int effect) const { return style_formulas::effectPeriodMilliseconds(effect); }
  Q_INVOKABLE bool effectReverses(int effect) const { return style_formulas::effectReverses(effect); }
  Q_INVOKABLE QVariantMap effectLook(int effect, double t) const;
  Q_INVOKABLE int transitionPeriod() const { return style_formulas::kTransitionPeriodMilliseconds; }
  Q_INVOKABLE QVariantMap transitionOverlay(int transition, double t) const;
  Q_INVOKABLE QVariantMap switchLook(int transition, double v) const;
  // How long the slideshow's switch between pictures lasts.
  Q_INVOKABLE int switchDuration(int transition) const;
};

}  // namespace kav
