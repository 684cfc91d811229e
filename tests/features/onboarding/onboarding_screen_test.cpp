/*
 * Drives the onboarding screen in a QML window and checks where the router ends up and whether the
 * seen flag is stored. Router, home frame and preferences are shared by the whole process, so
 * SetUp clears the flag and goes back to /onboarding before each test. Pages and bars settle over
 * time, so many checks retry until they hold.
 */
#include "app/composition_root.h"
#include "core/navigation/home_frame.h"
#include "core/navigation/router.h"
#include "core/design/quick_fixture.h"
#include "core/storage/app_preferences.h"
#include "support/temp_app_directories.h"
#include "support/qt_checks_in_gtest.h"

namespace kav::test {
namespace {

Router& router() { return *ProcessSingleton<Router>::instance(); }
HomeFrame& frame() { return *ProcessSingleton<HomeFrame>::instance(); }

const QByteArray kScreen = "import QtQuick\nimport Kavendum.Onboarding\nOnboardingScreen {}\n";

class OnboardingScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prepareQuick();
    static TempAppDirectories directories;
    // The static locals run this setup once per process, and the directories must come first
    // because the lambda uses them.
    static const bool prepared = [] {
      prepareKavendum(directories, {.preferencesFile = directories.applicationSupport() + "/preferences.ini"});
      return true;
    }();
    (void)prepared;
    appPreferences().store()->remove("kavendum.onboarding.seen");
    router().go("/onboarding");
  }

  // Reads the page through Qt properties, so the view model's C++ type is not needed.
  static int page(const QuickView& view) {
    return view.root()->property("viewModel").value<QObject*>()->property("currentPage").toInt();
  }

  // A finger swipe across the pages: press, a steady horizontal drag, release.
  static void swipe(const QuickView& view, int dx) {
    QQuickItem* pager = view.named("onboardingPager");
    const QPoint start = pager->mapToScene(QPointF(pager->width() / 2, pager->height() / 2)).toPoint();
    QTest::mousePress(view.window(), Qt::LeftButton, {}, start);
    // Twelve moves, 16 ms apart, make a drag rather than a jump: for -500 the first is at -41 and
    // the last at -500. A negative dx leads to the next page.
    for (int step = 1; step <= 12; ++step) {
      QTest::qWait(16);
      QTest::mouseMove(view.window(), start + QPoint(dx * step / 12, 0));
    }
    QTest::mouseRelease(view.window(), Qt::LeftButton, {}, start + QPoint(dx, 0));
  }
};

TEST_F(OnboardingScreenTest, SkipOnTheFirstPageStoresTheFlagAndLandsHomeWithTheTabUnchanged) {
  // Set to a known tab, so the last check shows that skipping does not change it.
  frame().setCurrentTab(5);
  QuickView view(kScreen, {412, 892});
  ASSERT_NE(view.accessible("Upload your media"), nullptr);
  ASSERT_NE(view.accessible("Next"), nullptr);

  click(view.accessible("Skip"));

  QTRY_COMPARE(router().stack(), QStringList{"/home"});
  EXPECT_TRUE(appPreferences().hasSeenOnboarding());
  EXPECT_EQ(frame().currentTab(), 5);
}

TEST_F(OnboardingScreenTest, SwipesAndNextMoveThePagesAndTheButtonFollows) {
  QuickView view(kScreen, {1280, 800});
  QQuickItem* lastBar = view.named("pageBar:2");
  // Measured while the third page is not current, as the width the bar must return to.
  const qreal narrowBar = lastBar->width();

  click(view.accessible("Next"));
  QTRY_COMPARE(page(view), 1);
  swipe(view, -500);
  QTRY_COMPARE(page(view), 2);
  QTRY_VERIFY(view.accessible("Get started") != nullptr);
  EXPECT_EQ(view.accessible("Next"), nullptr);
  QTRY_VERIFY(lastBar->width() > narrowBar);

  swipe(view, 500);
  QTRY_COMPARE(page(view), 1);
  QTRY_VERIFY(view.accessible("Next") != nullptr);
  QTRY_COMPARE(lastBar->width(), narrowBar);
  EXPECT_EQ(router().stack(), QStringList{"/onboarding"});
  // Moving between pages stores nothing; the flag is set by leaving through the last button.
  EXPECT_FALSE(appPreferences().hasSeenOnboarding());

  click(view.accessible("Next"));
  QTRY_VERIFY(view.accessible("Get started") != nullptr);
  click(view.accessible("Get started"));
  QTRY_COMPARE(router().stack(), QStringList{"/home"});
  EXPECT_TRUE(appPreferences().hasSeenOnboarding());
}

}  // namespace
}  // namespace kav::test
