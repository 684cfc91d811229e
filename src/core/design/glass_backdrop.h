#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace kav {

// Finds what a glass card frosts: the blurred copy of the window background that the nearest
// frame around the card offers as its `glassBackdrop` (the desktop shell, the narrow page).
class GlassBackdrop : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(GlassBackdrop)
  QML_SINGLETON

 public:
  using QObject::QObject;
  // Null when no frame around the item offers one (a card in a popup, a test's bare window).
  Q_INVOKABLE static QQuickItem* around(QQuickItem* item);
};

}  // namespace kav
