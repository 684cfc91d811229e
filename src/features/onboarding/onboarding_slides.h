#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace kav {

// One page of the first-run introduction.
struct OnboardingSlide {
  QString icon;
  QString title;
  QString text;
  QColor accent;
  // Only the first page carries the brand mark above its circle.
  bool showsMark = false;

  friend bool operator==(const OnboardingSlide&, const OnboardingSlide&) = default;
};

// The three pages, in order.
const QList<OnboardingSlide>& onboardingSlides();

}  // namespace kav
