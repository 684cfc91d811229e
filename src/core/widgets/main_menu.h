#pragma once

#include <QObject>
#include <QString>
#include <QtQml/QQmlEngine>
#include <QtQml/qqmlregistration.h>

namespace kav {

// The application menu (the header bar's menu button) and what its About box says. The menu
// itself and its actions live with the root view; any screen's button asks for it here.
class MainMenu : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QString version READ version CONSTANT)
  Q_PROPERTY(QString licence READ licence CONSTANT)
  Q_PROPERTY(QString projectPage READ projectPage CONSTANT)
  Q_PROPERTY(QString credits READ credits CONSTANT)

 public:
  explicit MainMenu(QObject* parent);
  static MainMenu* instance();
  static MainMenu* create(QQmlEngine*, QJSEngine*);

  // The build's version, e.g. "0.1.0".
  static QString version();
  static QString licence();
  static QString projectPage();
  // The fonts and icons the application carries, with their makers' licences.
  static QString credits();

  Q_INVOKABLE void open() { emit openRequested(); }
  // Through the process-wide URL opener; false when nothing could open it.
  Q_INVOKABLE bool openProjectPage();

 signals:
  void openRequested();
};

}  // namespace kav
