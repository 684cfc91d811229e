#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/QQmlEngine>
#include <QtQml/qqmlregistration.h>

#include "core/process_singleton.h"

namespace kav {

// The handle to the root view's toast host. A new toast replaces the one showing at once (no
// queue); with no host mounted yet a toast is dropped.
class ToastCenter : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QString text READ text NOTIFY changed)
  Q_PROPERTY(bool showing READ showing NOTIFY changed)
  // Bumped per toast so the host restarts its entrance even when the text repeats.
  Q_PROPERTY(int serial READ serial NOTIFY changed)

 public:
  // No default argument, so QML takes the process-wide instance through create().
  explicit ToastCenter(QObject* parent);
  static ToastCenter* create(QQmlEngine*, QJSEngine*) { return ProcessSingleton<ToastCenter>::forQml(); }

  // The toolkit's standard short display time.
  static constexpr int kDisplayMs = 4000;

  QString text() const { return m_text; }
  bool showing() const { return m_showing; }
  int serial() const { return m_serial; }
  bool hasHost() const { return !m_host.isNull(); }

  Q_INVOKABLE void attachHost(QObject* host);
  Q_INVOKABLE void show(const QString& text);
  Q_INVOKABLE void hide();

 signals:
  void changed();

 private:
  QPointer<QObject> m_host;
  QTimer m_timer;
  QString m_text;
  bool m_showing = false;
  int m_serial = 0;
};

// Shows a toast at the bottom of the root view from anywhere (no view context needed).
void showKavendumToast(const QString& text);

}  // namespace kav
