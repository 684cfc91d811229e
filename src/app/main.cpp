#include "app/composition_root.h"
#include "core/platform/app_directories.h"
#include "core/platform/dialog_theme.h"
#include "core/platform/graphics_warm_up.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

int main(int argc, char* argv[]) {
  kav::startGraphicsWarmUp();
  kav::requestDesktopFileDialogs();
  // A widgets application: where the desktop offers no file dialog of its own, Qt Widgets' one
  // is the fallback that picks many files at once.
  QApplication app(argc, argv);
  QGuiApplication::setOrganizationName(QStringLiteral("Kavendum"));
  QGuiApplication::setApplicationName(QStringLiteral("Kavendum"));
  // The installed desktop entry's name: lets the desktop match the window to its icon and entry.
  QGuiApplication::setDesktopFileName(QStringLiteral("app.kavendum.Kavendum"));
  QQuickStyle::setStyle(QStringLiteral("Material"));

  kav::StandardAppDirectories directories;
  QQmlApplicationEngine engine;
  if (!kav::startKavendum(engine, directories)) return 1;
  return app.exec();
}
