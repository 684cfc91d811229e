#pragma once

#include <QObject>
#include <QtQml/QQmlEngine>
#include <QtQml/qqmlregistration.h>

#include <QJSEngine>

namespace kav {

inline constexpr double kDesktopMinimumWidth = 900;

// Desktop frame from 900 logical pixels up (exactly 900 included); a width that is not a
// number is narrow.
bool useDesktopLayout(double width);

class LayoutRule : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  static LayoutRule* create(QQmlEngine*, QJSEngine*);
  Q_INVOKABLE bool useDesktopLayout(double width) const { return kav::useDesktopLayout(width); }
};

}  // namespace kav
