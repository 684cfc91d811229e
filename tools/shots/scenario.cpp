/*
 * Keeps the scenarios in a function-local static, built on first use, so static initialisers
 * elsewhere can register in any order.
 */
#include "scenario.h"

namespace kav::shots {
namespace {

QList<Scenario>& registry() {
  static QList<Scenario> all;
  return all;
}

}  // namespace

bool addScenario(Scenario scenario) {
  registry().append(std::move(scenario));
  return true;
}

const QList<Scenario>& scenarios() { return registry(); }

}  // namespace kav::shots
