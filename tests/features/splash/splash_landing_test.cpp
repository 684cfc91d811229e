/*
 * Shows the splash screen twice over one preferences store and checks that it gives way to
 * onboarding first, then to home once onboarding is marked as seen.
 */
#include "core/navigation/router.h"
#include "core/design/quick_fixture.h"
#include "core/storage/app_preferences.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>

namespace kav::test {
namespace {

TEST(Splash, LeavesAfterItsFirstFrameForOnboardingOrHome) {
  QTemporaryDir folder;
  QSettings store(folder.filePath("preferences.ini"), QSettings::IniFormat);
  AppPreferences preferences(&store);
  bindAppPreferences(&preferences);
  prepareQuick();
  Router& router = *ProcessSingleton<Router>::instance();

  for (const char* expected : {"/onboarding", "/home"}) {
    router.go("/");
    QuickView splash("import QtQuick\nimport Kavendum.Splash\nSplashScreen {}\n", {412, 892});
    EXPECT_NE(splash.accessible("Kavendum"), nullptr);
    QTRY_COMPARE(router.currentPath(), QString::fromLatin1(expected));
    EXPECT_EQ(router.stack().size(), 1);
    EXPECT_TRUE(splash.named("splashGate")->property("decided").toBool());
    // Waited for within the first pass, so the second splash finds the flag stored and goes to
    // /home.
    QCoro::waitFor(preferences.setHasSeenOnboarding());
  }
}

}  // namespace
}  // namespace kav::test
