#pragma once

#include <QMetaObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace kav {

// Where a start lands: "/home" once onboarding has been seen, else "/onboarding".
QString landingRoute(bool hasSeenOnboarding);

// Placed in the splash screen: once the window has drawn its first frame with the splash in it,
// reads the onboarding flag and replaces the location, so "back" never returns to the splash.
// No added delay and no minimum showing time.
class SplashGate : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool decided READ decided NOTIFY decidedChanged)

 public:
  explicit SplashGate(QQuickItem* parent = nullptr);
  bool decided() const { return m_decided; }

 signals:
  void decidedChanged();
  // Emitted once, just before the location is replaced (the start-up benchmark listens).
  void firstFrameShown();

 protected:
  void itemChange(ItemChange change, const ItemChangeData& value) override;

 private:
  void decide();
  QMetaObject::Connection m_frameConnection;
  bool m_decided = false;
};

}  // namespace kav
