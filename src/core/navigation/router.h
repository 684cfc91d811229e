#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/QQmlEngine>
#include <QtQml/qqmlregistration.h>

#include "core/process_singleton.h"

namespace kav {

// The location stack of the whole application.
//
// Conventions for every screen:
//  - go(path) replaces the whole location (the stack becomes just `path`): "back" will not
//    return. push(path) stacks a screen that pop() closes. replace(path) swaps the top screen.
//  - Paths are the routes of routes::routeTable(); an unknown path is refused (logged, false).
//  - Screens read what they show from the process-wide controllers; routes carry no arguments.
//  - QML mirrors the stack with a StackView in the root view (see App/qml/Main.qml); each route
//    shows the QML file at its fixed resource path, or an empty page while it does not exist.
class Router : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QStringList stack READ stack NOTIFY stackChanged)
  Q_PROPERTY(QString currentPath READ currentPath NOTIFY stackChanged)
  Q_PROPERTY(bool canPop READ canPop NOTIFY stackChanged)

 public:
  // No default argument: Qt 6.4 would construct a default-constructible singleton itself
  // instead of calling create(), giving QML a second router.
  explicit Router(QObject* parent);
  static Router* create(QQmlEngine*, QJSEngine*) { return ProcessSingleton<Router>::forQml(); }

  QStringList stack() const { return m_stack; }
  QString currentPath() const { return m_stack.isEmpty() ? QString() : m_stack.last(); }
  bool canPop() const { return m_stack.size() > 1; }

  Q_INVOKABLE bool go(const QString& path);
  Q_INVOKABLE bool push(const QString& path);
  Q_INVOKABLE bool pop();
  Q_INVOKABLE bool replace(const QString& path);

  // The screen file for a path when it exists, else empty (the caller shows an empty page).
  Q_INVOKABLE QString pageUrl(const QString& path) const;
  // How many leading entries of `shown` still match the stack: what a view may keep.
  Q_INVOKABLE int matchingDepth(const QStringList& shown) const;

 signals:
  void stackChanged();

 private:
  bool accept(const QString& path) const;
  QStringList m_stack{QStringLiteral("/")};
};

}  // namespace kav
