// The first-run introduction on its first page and, after two "Next", on its last.
#include "../scenario.h"
#include "../shot_steps.h"

namespace kav::shots {
namespace {

bool registerOnboardingScenarios() {
  Scenario first;
  first.name = QStringLiteral("onboarding-page1");
  first.route = QStringLiteral("/onboarding");
  addScenario(first);

  Scenario last = first;
  last.name = QStringLiteral("onboarding-page3");
  last.steps = [](QQuickWindow* window) {
    for (int page = 0; page < 2; ++page) {
      clickAccessible(window, QStringLiteral("Next"));
      waitMs(500);
    }
  };
  addScenario(last);
  return true;
}

const bool onboardingScenariosRegistered = registerOnboardingScenarios();

}  // namespace
}  // namespace kav::shots
