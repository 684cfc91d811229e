// The splash and the home frame on every tab: desktop expanded and collapsed, and narrow with
// the drawer opened once.
#include "../scenario.h"
#include "../shot_steps.h"

#include "core/storage/app_preferences.h"

#include <QCoro/QCoroTask>

namespace kav::shots {
namespace {

// The position of a slug becomes the scenario's tab, so the order must follow the app's tabs:
// "remove-silence" sits at 5, "watermark" at 6 and "speed" at 7, the indices the scenarios of
// those tabs use.
const char* const kTabSlugs[] = {"create", "library", "html", "info", "loop-images",
                                 "remove-silence", "watermark", "speed", "convert"};

// Blocks until the task is done, so the flag is set before the seed returns.
void seenOnboarding(const SeedContext&) { QCoro::waitFor(appPreferences().setHasSeenOnboarding()); }

bool registerShellScenarios() {
  addScenario({.name = QStringLiteral("splash"),
               .screenFile = QStringLiteral("qrc:/qt-project.org/imports/Kavendum/Splash/qml/SplashScreen.qml")});
  // The bound is the length of kTabSlugs and must change with it; a larger one would read past the
  // array.
  for (int tab = 0; tab < 9; ++tab) {
    const QString slug = QString::fromLatin1(kTabSlugs[tab]);
    addScenario({.name = QStringLiteral("home-") + slug, .seed = seenOnboarding, .tab = tab, .sidebarCollapsed = false});
    addScenario({.name = QStringLiteral("home-") + slug + QStringLiteral("-collapsed"),
                 .seed = seenOnboarding,
                 .tab = tab,
                 .sidebarCollapsed = true});
  }
  addScenario({.name = QStringLiteral("home-drawer"),
               .seed = seenOnboarding,
               .tab = 0,
               .steps = [](QQuickWindow* window) { clickAccessible(window, QStringLiteral("Open navigation menu")); }});
  return true;
}

// Initialising this constant is what runs the registration; nothing calls it by name.
const bool shellScenariosRegistered = registerShellScenarios();

}  // namespace
}  // namespace kav::shots
