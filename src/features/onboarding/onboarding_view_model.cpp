/*
 * Keeps the page index of a paged introduction and follows the view: next() only asks for a
 * scroll, and m_currentPage moves when setCurrentPage() is called. Labels, icon and the last-page
 * test derive from that index, so one signal refreshes them. Finishing latches once, then a
 * coroutine stores the flag before navigating.
 */
#include "onboarding_view_model.h"

#include "core/navigation/router.h"
#include "core/storage/app_preferences.h"
#include "onboarding_slides.h"

#include <QPointer>
#include <QVariantMap>
#include <algorithm>
#include <cmath>

namespace kav {

OnboardingViewModel::OnboardingViewModel(QObject* parent)
    : OnboardingViewModel(appPreferences(), *ProcessSingleton<Router>::instance(), parent) {}

OnboardingViewModel::OnboardingViewModel(AppPreferences& preferences, Router& router, QObject* parent)
    : QObject(parent), m_preferences(&preferences), m_router(&router) {}

QVariantList OnboardingViewModel::slides() const {
  QVariantList entries;
  for (const OnboardingSlide& slide : onboardingSlides())
    entries.append(QVariantMap{{QStringLiteral("icon"), slide.icon},
                               {QStringLiteral("title"), slide.title},
                               {QStringLiteral("text"), slide.text},
                               {QStringLiteral("accent"), slide.accent},
                               {QStringLiteral("showsMark"), slide.showsMark}});
  return entries;
}

int OnboardingViewModel::pageCount() const { return int(onboardingSlides().size()); }

QString OnboardingViewModel::primaryLabel() const { return isLastPage() ? tr("Get started") : tr("Next"); }

QString OnboardingViewModel::primaryIcon() const {
  return isLastPage() ? QStringLiteral("auto_fix_high") : QStringLiteral("arrow_forward");
}

void OnboardingViewModel::setCurrentPage(int page) {
  // The upper bound must not fall below 0, so the slide list may not be empty; with three slides,
  // page 7 becomes 2.
  const int clamped = std::clamp(page, 0, pageCount() - 1);
  if (clamped == m_currentPage) return;
  m_currentPage = clamped;
  emit currentPageChanged();
}

int OnboardingViewModel::pageAt(double offset, double pageWidth) const {
  // The negated test also catches a NaN width, so the division below gets a positive one.
  if (!(pageWidth > 0)) return m_currentPage;
  // With a width of 400, offset 590 gives 1.475 and page 1, while 610 gives 1.525 and page 2.
  return std::clamp(int(std::lround(offset / pageWidth)), 0, pageCount() - 1);
}

void OnboardingViewModel::next() {
  if (isLastPage()) {
    finish();
    return;
  }
  emit scrollRequested(m_currentPage + 1);
}

void OnboardingViewModel::finish() {
  if (m_finishing) return;
  m_finishing = true;
  runFinish();
}

QCoro::Task<> OnboardingViewModel::runFinish() {
  QPointer<OnboardingViewModel> self(this);
  co_await m_preferences->setHasSeenOnboarding();
  // The view model may be destroyed during the await, so m_router is read only after this check.
  if (!self) co_return;
  m_router->go(QStringLiteral("/home"));
}

}  // namespace kav

#include "moc_onboarding_view_model.cpp"
