#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QUrl>

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  QGuiApplication::setOrganizationName(QStringLiteral("Kavendum"));
  QGuiApplication::setApplicationName(QStringLiteral("Kavendum"));

  QQmlApplicationEngine engine;
  engine.load(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Kavendum/App/qml/Main.qml")));
  if (engine.rootObjects().isEmpty()) return 1;
  return app.exec();
}
