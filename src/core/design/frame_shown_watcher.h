#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

namespace kav {

// Tells, on its own thread, each time `window` has shown a frame. A QML handler on the window's
// frameSwapped would run through a proxy object per frame (the signal comes from the render
// thread), and a proxy in flight when the window goes is never freed.
class FrameShownWatcher : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)

 public:
  using QObject::QObject;
  QQuickWindow* window() const { return m_window; }
  // Null stops watching.
  void setWindow(QQuickWindow* window);

 signals:
  void windowChanged();
  void frameShown();

 private:
  QPointer<QQuickWindow> m_window;
  QMetaObject::Connection m_connection;
};

}  // namespace kav
