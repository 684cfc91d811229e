#include "splash_gate.h"

#include "core/navigation/router.h"
#include "core/design/font_registry.h"
#include "core/storage/app_preferences.h"

#include <QQuickWindow>

namespace kav {

QString landingRoute(bool hasSeenOnboarding) {
  return hasSeenOnboarding ? QStringLiteral("/home") : QStringLiteral("/onboarding");
}

SplashGate::SplashGate(QQuickItem* parent) : QQuickItem(parent) {}

void SplashGate::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickItem::itemChange(change, value);
  if (change != ItemSceneChange || m_decided) return;
  disconnect(m_frameConnection);
  if (!value.window) return;
  // frameSwapped comes from the render thread; queue the decision onto this object's thread.
  m_frameConnection = connect(value.window, &QQuickWindow::frameSwapped, this, &SplashGate::decide,
                              static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
  value.window->update();
}

void SplashGate::decide() {
  if (m_decided) return;
  m_decided = true;
  emit decidedChanged();
  emit firstFrameShown();
  // The splash itself only needs the essential faces; the rest before the first real screen.
  fonts::loadRemaining();
  ProcessSingleton<Router>::instance()->go(landingRoute(appPreferences().hasSeenOnboarding()));
}

}  // namespace kav

#include "moc_splash_gate.cpp"
