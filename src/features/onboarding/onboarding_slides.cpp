/*
 * Holds the introduction's pages as one constant list, built on first use; its order is the page
 * order and its length the page count in OnboardingViewModel.
 */
#include "onboarding_slides.h"

namespace kav {

const QList<OnboardingSlide>& onboardingSlides() {
  // Designated initializers must follow the member order of OnboardingSlide. Colours are
  // 0xAARRGGBB, and fromRgba keeps the leading alpha byte.
  static const QList<OnboardingSlide> slides{
      {.icon = QStringLiteral("perm_media"),
       .title = QStringLiteral("Upload your media"),
       .text = QStringLiteral("Pick one or many photos and videos. Drag to reorder them into the perfect sequence."),
       .accent = QColor::fromRgba(0xFFD946EF),
       .showsMark = true},
      {.icon = QStringLiteral("timer"),
       .title = QStringLiteral("Time each clip"),
       .text = QStringLiteral("Set how long the whole video runs, or tap any clip to give it its own duration."),
       .accent = QColor::fromRgba(0xFF8B5CF6)},
      {.icon = QStringLiteral("music_note"),
       .title = QStringLiteral("Add sound & export"),
       .text = QStringLiteral("Drop in an optional soundtrack, choose a format, and export a ready-to-share MP4."),
       .accent = QColor::fromRgba(0xFF22D3EE)},
  };
  return slides;
}

}  // namespace kav
