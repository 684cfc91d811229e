#include "app/composition_root.h"
#include "core/platform/app_directories.h"
#include "core/platform/dialog_theme.h"
#include "core/platform/graphics_warm_up.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

int main(int argc, char* argv[]) {
  kav::startGraphicsWarmUp();
  kav::requestDesktopFileDialogs();
  QGuiApplication app(argc, argv);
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
