#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QQuickWindow;

namespace kav::shots {

// What a scenario's seed may use: private folders that disappear after the run.
struct SeedContext {
  QString documents;
  QString applicationSupport;
  QString temporary;
};

// One named picture of the application, rendered at each size through a real window.
struct Scenario {
  QString name;
  // Seeds process-wide state (controllers, preferences, fixture files) before the view exists.
  std::function<void(const SeedContext&)> seed;
  // Shown through the root view; the start-up landing happens first, then this route is gone to.
  QString route = QStringLiteral("/home");
  // When set, this QML file is shown on its own instead of the root view (e.g. the splash, which
  // leaves as soon as it has been drawn).
  QString screenFile;
  std::optional<int> tab;
  std::optional<bool> sidebarCollapsed;
  // Extra steps once the screen is up (open a drawer, type text, ...).
  std::function<void(QQuickWindow*)> steps;
};

// Scenario files register themselves: `static const bool added = kav::shots::addScenario({...});`
bool addScenario(Scenario scenario);
const QList<Scenario>& scenarios();

inline const QList<QSize>& shotSizes() {
  static const QList<QSize> sizes{{1280, 800}, {412, 892}};
  return sizes;
}

}  // namespace kav::shots
