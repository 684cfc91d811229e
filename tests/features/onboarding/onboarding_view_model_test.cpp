/*
 * Checks the introductory pages shown on first start: their fixed content, the view model that
 * tracks the current page, and how the flow ends. The view model sits between a scrolling view,
 * which reports the page it has reached, and two stores it writes to at the end: the preferences
 * file and the router. The flow tests use real preferences and a real router, so the result is
 * read from the stored flag and the route stack rather than from mocks. Going forward is a request
 * followed by a report: next() asks for a scroll, and the page changes once setCurrentPage is
 * called.
 */
#include "core/navigation/router.h"
#include "core/storage/app_preferences.h"
#include "features/onboarding/onboarding_slides.h"
#include "features/onboarding/onboarding_view_model.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include "support/qt_checks_in_gtest.h"

namespace kav::test {
namespace {

// Members are built top to bottom and destroyed in reverse, and each depends on those above it.
// The settings object must go before the folder that holds its file, and the model before the
// preferences and router it was given.
class OnboardingFlow : public ::testing::Test {
 protected:
  QTemporaryDir folder;
  QSettings store{folder.filePath("preferences.ini"), QSettings::IniFormat};
  AppPreferences preferences{&store};
  Router router{nullptr};
  OnboardingViewModel model{preferences, router};

  // Starts with a stack of exactly one entry, so a later "/home" alone shows a replacement and not
  // a push.
  void SetUp() override { router.go("/onboarding"); }
};

TEST(OnboardingSlides, ThreePagesInOrderWithTheMarkOnlyOnTheFirst) {
  const QList<OnboardingSlide>& slides = onboardingSlides();
  ASSERT_EQ(slides.size(), 3);
  EXPECT_EQ(slides[0].title, "Upload your media");
  EXPECT_EQ(slides[0].text, "Pick one or many photos and videos. Drag to reorder them into the perfect sequence.");
  EXPECT_EQ(slides[0].accent, QColor(0xD9, 0x46, 0xEF));
  EXPECT_EQ(slides[1].title, "Time each clip");
  EXPECT_EQ(slides[1].text, "Set how long the whole video runs, or tap any clip to give it its own duration.");
  EXPECT_EQ(slides[1].accent, QColor(0x8B, 0x5C, 0xF6));
  EXPECT_EQ(slides[1].icon, "timer");
  EXPECT_EQ(slides[2].title, "Add sound & export");
  EXPECT_EQ(slides[2].text,
            "Drop in an optional soundtrack, choose a format, and export a ready-to-share MP4.");
  EXPECT_EQ(slides[2].accent, QColor(0x22, 0xD3, 0xEE));
  EXPECT_EQ(slides[2].icon, "music_note");
  EXPECT_TRUE(slides[0].showsMark);
  EXPECT_FALSE(slides[1].showsMark);
  EXPECT_FALSE(slides[2].showsMark);
}

TEST_F(OnboardingFlow, TheButtonSaysNextUntilTheLastPage) {
  struct Case {
    int requested;
    int shown;
    const char* label;
    const char* icon;
  };
  // Requests outside 0 to 2 are pulled to the nearest end: 9 shows page 2 and -3 shows page 0.
  // Starting with the last page also shows that label and icon change back when the user returns
  // to an earlier one.
  const Case cases[] = {
      {2, 2, "Get started", "auto_fix_high"}, {1, 1, "Next", "arrow_forward"}, {0, 0, "Next", "arrow_forward"},
      {9, 2, "Get started", "auto_fix_high"}, {-3, 0, "Next", "arrow_forward"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested);
    model.setCurrentPage(c.requested);
    EXPECT_EQ(model.currentPage(), c.shown);
    EXPECT_EQ(model.isLastPage(), c.shown == 2);
    EXPECT_EQ(model.primaryLabel(), c.label);
    EXPECT_EQ(model.primaryIcon(), c.icon);
  }
}

TEST_F(OnboardingFlow, PageChangesAreAnnouncedOnce) {
  QSignalSpy changes(&model, &OnboardingViewModel::currentPageChanged);
  // The model already starts on page 0, so this sets the same value and must stay silent.
  model.setCurrentPage(0);
  EXPECT_EQ(changes.size(), 0);
  model.setCurrentPage(2);
  model.setCurrentPage(2);
  EXPECT_EQ(changes.size(), 1);
}

TEST_F(OnboardingFlow, ThePageNearestTheScrollOffset) {
  struct Case {
    double offset;
    double width;
    int page;
  };
  // The offset is divided by the page width and rounded: 190 / 400 is 0.475 and gives page 0, 210
  // / 400 is 0.525 and gives page 1. 1300 / 400 is 3.25, past the end, so it stays on 2. A width
  // of 0, as before layout, gives page 0.
  const Case cases[] = {{0, 400, 0},   {190, 400, 0},  {210, 400, 1}, {400, 400, 1},
                        {800, 400, 2}, {1300, 400, 2}, {-60, 400, 0}, {500, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(model.pageAt(c.offset, c.width), c.page) << c.offset << " / " << c.width;
}

TEST_F(OnboardingFlow, NextScrollsOnePageThenFinishesOnTheLast) {
  QSignalSpy scrolls(&model, &OnboardingViewModel::scrollRequested);
  model.next();
  ASSERT_EQ(scrolls.size(), 1);
  EXPECT_EQ(scrolls[0][0].toInt(), 1);
  // Scrolling is the view's job: the page changes once it has arrived.
  EXPECT_EQ(model.currentPage(), 0);
  // The test plays the view here and reports the arrival; without this, next() would ask for page
  // 1 again.
  model.setCurrentPage(1);
  model.next();
  EXPECT_EQ(scrolls[1][0].toInt(), 2);
  EXPECT_FALSE(preferences.hasSeenOnboarding());
  EXPECT_EQ(router.stack(), QStringList{"/onboarding"});

  model.setCurrentPage(2);
  model.next();
  // Still two requests: on the last page next() finishes the flow instead of scrolling.
  EXPECT_EQ(scrolls.size(), 2);
  EXPECT_TRUE(preferences.hasSeenOnboarding());
  EXPECT_EQ(router.stack(), QStringList{"/home"});
}

TEST_F(OnboardingFlow, SkipStoresTheFlagThenReplacesTheLocationWithHome) {
  router.push("/settings");  // anything stacked goes too: there is no way back
  // Created after the push so that just the changes made by finish() count. The second finish()
  // finds "/home" already alone on the stack, so one signal is expected in total.
  QSignalSpy routes(&router, &Router::stackChanged);
  model.finish();
  model.finish();
  EXPECT_TRUE(preferences.hasSeenOnboarding());
  // Reads by the literal key instead of through AppPreferences, so renaming the key, which would
  // show the introduction again to existing users, fails here.
  QSettings reread(folder.filePath("preferences.ini"), QSettings::IniFormat);
  EXPECT_TRUE(reread.value("kavendum.onboarding.seen").toBool());
  EXPECT_EQ(router.stack(), QStringList{"/home"});
  EXPECT_EQ(routes.size(), 1);
}

}  // namespace
}  // namespace kav::test
