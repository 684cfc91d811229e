// The splash and the home frame on every tab: desktop expanded and collapsed, and narrow with
// the drawer opened once; the application menu, its About box and the question a quit asks
// while work runs.
#include "../scenario.h"
#include "../shot_steps.h"

#include "core/jobs/running_work.h"
#include "core/storage/app_preferences.h"

#include <QCoro/QCoroTask>
#include <QQuickWindow>

namespace kav::shots {
namespace {

// Entry n is the slug of tab n: registerShellScenarios reads the table by tab index, so "speed",
// the eighth entry, names the shots of tab 7. The loop there ends at a literal 9, so the table and
// that bound have to change together.
const char* const kTabSlugs[] = {"create", "library", "html", "info", "loop-images",
                                 "remove-silence", "watermark", "speed", "convert"};

void seenOnboarding(const SeedContext&) { QCoro::waitFor(appPreferences().setHasSeenOnboarding()); }

void openMainMenu(QQuickWindow* window) {
  // clickAccessible looks for the control once and does not retry, so the window gets event-loop
  // time first; the wait after the click lets the menu show before a caller or the shot goes on.
  waitMs(300);
  clickAccessible(window, QStringLiteral("Main menu"));
  waitMs(400);
}

void registerAppMenuScenarios() {
  addScenario({.name = QStringLiteral("main-menu"), .seed = seenOnboarding, .tab = 0, .steps = openMainMenu});
  addScenario({.name = QStringLiteral("about"), .seed = seenOnboarding, .tab = 0, .steps = [](QQuickWindow* window) {
                 openMainMenu(window);
                 clickAccessible(window, QStringLiteral("About Kavendum"));
                 waitMs(500);
               }});
  addScenario({.name = QStringLiteral("quit-while-running"),
               .seed = seenOnboarding,
               .tab = 0,
               .steps = [](QQuickWindow* window) {
                 waitMs(300);
                 // This entry reports itself as running for good and its stop does nothing. It has
                 // to be added before close(), or the window would find no work to ask about.
                 RunningWork::instance()->add({.running = [] { return true; }, .stop = [] {}});
                 window->close();
                 waitMs(500);
               }});
}

bool registerShellScenarios() {
  registerAppMenuScenarios();
  addScenario({.name = QStringLiteral("splash"),
               .screenFile = QStringLiteral("qrc:/qt-project.org/imports/Kavendum/Splash/qml/SplashScreen.qml")});
  // Two shots per tab: tab 0 gives "home-create" and "home-create-collapsed", which differ only in
  // the sidebar.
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

// Initialising this constant is what runs the registration; the function has no other caller.
const bool shellScenariosRegistered = registerShellScenarios();

}  // namespace
}  // namespace kav::shots
