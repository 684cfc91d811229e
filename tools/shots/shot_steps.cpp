#include "shot_steps.h"

#include "core/platform/paths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QThread>

namespace kav::shots {
namespace {

QQuickItem* search(QQuickItem* item, const QString& name) {
  if (!item) return nullptr;
  if (item->isVisible()) {
    if (QQmlContext* context = qmlContext(item)) {
      QQmlProperty property(item, QStringLiteral("Accessible.name"), context);
      if (property.isValid() && property.read().toString() == name) return item;
    }
    for (QQuickItem* child : item->childItems())
      if (QQuickItem* found = search(child, name)) return found;
  }
  return nullptr;
}

QQuickItem* searchMatching(QQuickItem* item, const QRegularExpression& pattern) {
  if (!item || !item->isVisible()) return nullptr;
  if (QQmlContext* context = qmlContext(item)) {
    QQmlProperty property(item, QStringLiteral("Accessible.name"), context);
    if (property.isValid() && pattern.match(property.read().toString()).hasMatch()) return item;
  }
  for (QQuickItem* child : item->childItems())
    if (QQuickItem* found = searchMatching(child, pattern)) return found;
  return nullptr;
}

}  // namespace

bool waitForAccessibleMatching(QQuickWindow* window, const QString& pattern, int timeoutMs) {
  const QRegularExpression expression(pattern);
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < timeoutMs) {
    if (searchMatching(window->contentItem(), expression)) return true;
    waitMs(50);
  }
  return false;
}

QQuickItem* findAccessible(QQuickWindow* window, const QString& name) { return search(window->contentItem(), name); }

bool clickAccessible(QQuickWindow* window, const QString& name) {
  QQuickItem* item = findAccessible(window, name);
  if (!item) return false;
  const QPointF point = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
  const QPointF global = window->mapToGlobal(point);
  QMouseEvent press(QEvent::MouseButtonPress, point, global, Qt::LeftButton, Qt::LeftButton, {});
  QCoreApplication::sendEvent(window, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, point, global, Qt::LeftButton, Qt::NoButton, {});
  QCoreApplication::sendEvent(window, &release);
  return true;
}

void waitMs(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
}

QString portraitClip(const QString& folder, const QString& name, int seconds, const QString& sound) {
  const QString path = paths::join(folder, name);
  QProcess::execute(QStringLiteral("ffmpeg"),
                    {QStringLiteral("-y"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"),
                     QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("testsrc2=size=360x640:rate=25:duration=%1").arg(seconds), QStringLiteral("-f"),
                     QStringLiteral("lavfi"), QStringLiteral("-i"), sound, QStringLiteral("-c:v"),
                     QStringLiteral("libx264"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                     QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-shortest"), path});
  return path;
}

QString toneAudio(const QString& folder, const QString& name) {
  const QString path = paths::join(folder, name);
  QProcess::execute(QStringLiteral("ffmpeg"),
                    {QStringLiteral("-y"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"),
                     QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=f=330:d=3"),
                     QStringLiteral("-c:a"), QStringLiteral("aac"), path});
  return path;
}

}  // namespace kav::shots
