// The first-run introduction on its first page and, after two "Next", on its last.
#include "../scenario.h"
#include "../shot_steps.h"

namespace kav::shots {
namespace {

bool registerOnboardingScenarios() {
  addScenario({.name = QStringLiteral("onboarding-page1"), .route = QStringLiteral("/onboarding")});
  addScenario({.name = QStringLiteral("onboarding-page3"),
               .route = QStringLiteral("/onboarding"),
               .steps = [](QQuickWindow* window) {
                 for (int page = 0; page < 2; ++page) {
                   clickAccessible(window, QStringLiteral("Next"));
                   waitMs(500);
                 }
               }});
  return true;
}

const bool registered = registerOnboardingScenarios();

}  // namespace
}  // namespace kav::shots
