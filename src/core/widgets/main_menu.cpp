/*
 * Gives QML one shared object with the build's version, licence, project page and credits. The
 * texts come from build macros and literals, so they stay constant while the program runs.
 */
#include "core/widgets/main_menu.h"

#include "core/platform/url_opener.h"
#include "core/process_singleton.h"

#include <QUrl>

namespace kav {

MainMenu::MainMenu(QObject* parent) : QObject(parent) {}

MainMenu* MainMenu::instance() {
  // Has no parent and is never deleted, so the pointer stays valid until the process ends.
  static MainMenu* menu = new MainMenu(nullptr);
  return menu;
}

MainMenu* MainMenu::create(QQmlEngine*, QJSEngine*) {
  MainMenu* menu = instance();
  // Keeps the QML engine from deleting an object that C++ code also uses.
  QQmlEngine::setObjectOwnership(menu, QQmlEngine::CppOwnership);
  return menu;
}

QString MainMenu::version() { return QStringLiteral(KAVENDUM_VERSION); }
QString MainMenu::licence() { return QStringLiteral(KAVENDUM_LICENCE); }
QString MainMenu::projectPage() { return QStringLiteral(KAVENDUM_PROJECT_URL); }

QString MainMenu::credits() {
  return QStringLiteral(
      "Geist and Geist Mono fonts by Vercel (SIL Open Font License 1.1)\n"
      "Material Icons by Google (Apache License 2.0)\n"
      "Brand glyphs from Simple Icons (CC0 1.0)");
}

bool MainMenu::openProjectPage() { return ProcessSingleton<UrlOpener>::instance()->openUrl(QUrl(projectPage())); }

}  // namespace kav
