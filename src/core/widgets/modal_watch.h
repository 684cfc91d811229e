#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace kav {

// Whether a modal popup (dialog, sheet, the shortcuts list, the full-screen player) is open over
// a window: its dim layer then sits, shown, in the window's overlay. Tooltips have none and block
// nothing. It follows each overlay child's visibility as well as the children coming and going,
// so a screen's keys come back the moment a sheet has closed.
class ModalWatch : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* overlay READ overlay WRITE setOverlay NOTIFY overlayChanged)
  Q_PROPERTY(bool modalOpen READ modalOpen NOTIFY modalOpenChanged)

 public:
  explicit ModalWatch(QObject* parent = nullptr) : QObject(parent) {}

  QQuickItem* overlay() const { return m_overlay.data(); }
  void setOverlay(QQuickItem* overlay);
  bool modalOpen() const { return m_modalOpen; }

  // The rule on its own: some shown overlay child is not a popup's own item.
  static bool anyModalIn(const QQuickItem* overlay);

 signals:
  void overlayChanged();
  void modalOpenChanged();

 private:
  void rewatch();
  void update();

  QPointer<QQuickItem> m_overlay;
  QMetaObject::Connection m_childrenConnection;
  QList<QMetaObject::Connection> m_childConnections;
  bool m_modalOpen = false;
};

}  // namespace kav
