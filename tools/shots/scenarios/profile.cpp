// The information view on its own route, pushed over the home frame. (The "Info" tab itself is
// among the home scenarios.)
#include "../scenario.h"
#include "../shot_steps.h"

#include "core/navigation/router.h"
#include "core/storage/app_preferences.h"

#include <QCoro/QCoroTask>

namespace kav::shots {
namespace {

bool registerProfileScenarios() {
  Scenario scenario;
  scenario.name = QStringLiteral("profile-screen");
  scenario.seed = [](const SeedContext&) { QCoro::waitFor(appPreferences().setHasSeenOnboarding()); };
  scenario.tab = 3;
  scenario.steps = [](QQuickWindow*) {
    ProcessSingleton<Router>::instance()->push(QStringLiteral("/profile"));
    waitMs(400);
  };
  addScenario(scenario);
  return true;
}

const bool profileScenariosRegistered = registerProfileScenarios();

}  // namespace
}  // namespace kav::shots
