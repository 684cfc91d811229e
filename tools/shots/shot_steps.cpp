/*
 * Drives a Qt Quick window the way a person would and makes the media files that shots pick.
 * Controls are found by walking the visible item tree for an accessible name, scrolled into view
 * if needed, and then sent synthetic mouse or key events through the window. Waiting is done by
 * running the event loop on the calling thread, so the interface keeps moving while a step waits.
 * The clips and tones come from an ffmpeg process that has ended before their path is returned.
 */
#include "shot_steps.h"

#include "core/platform/paths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>

namespace kav::shots {
namespace {

// Depth first, an item before its children, so the first match in child order wins when names
// repeat. A hidden item ends the search of its whole subtree. An item without a QML context cannot
// match, but its children are still searched.
QQuickItem* search(QQuickItem* item, const QString& name) {
  if (!item) return nullptr;
  if (item->isVisible()) {
    if (QQmlContext* context = qmlContext(item)) {
      // Accessible is an attached type, so its name can only be resolved with the item's QML
      // context.
      QQmlProperty property(item, QStringLiteral("Accessible.name"), context);
      if (property.isValid() && property.read().toString() == name) return item;
    }
    for (QQuickItem* child : item->childItems())
      if (QQuickItem* found = search(child, name)) return found;
  }
  return nullptr;
}

// Walks like search, but a match anywhere in the name is enough unless the pattern has its own
// anchors.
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

// Scrolls the nearest scrolling ancestor so the whole item shows, as a user would to read it.
void scrollIntoView(QQuickItem* item) {
  for (QQuickItem* view = item->parentItem(); view; view = view->parentItem()) {
    if (!view->inherits("QQuickFlickable")) continue;
    QQuickItem* content = view->property("contentItem").value<QQuickItem*>();
    if (!content) return;
    // Measured in the content item's coordinates, the same ones contentY uses, so the numbers
    // compare directly however far the view is scrolled.
    const double top = item->mapToItem(content, QPointF(0, 0)).y();
    const double bottom = top + item->height();
    const double shown = view->property("contentY").toDouble();
    const double highest = std::max(0.0, view->property("contentHeight").toDouble() - view->height());
    // Leaves a 24 pixel margin, held within the scroll range. In a 600 high view at contentY 0
    // with 1000 of content, an item from 700 to 740 gives min(400, 740 - 600 + 24) = 164, so 164
    // to 764 is shown. An item already in view moves nothing.
    if (bottom > shown + view->height()) view->setProperty("contentY", std::min(highest, bottom - view->height() + 24));
    else if (top < shown) view->setProperty("contentY", std::max(0.0, top - 24));
    // Only the nearest scrolling ancestor is moved; one further out stays where it is.
    return;
  }
}

}  // namespace

bool waitForAccessibleMatching(QQuickWindow* window, const QString& pattern, int timeoutMs) {
  const QRegularExpression expression(pattern);
  QElapsedTimer timer;
  timer.start();
  // The tree is searched afresh on each round, since items may appear or be renamed while waitMs
  // runs the event loop. A timeout of 0 returns false without searching.
  while (timer.elapsed() < timeoutMs) {
    if (QQuickItem* found = searchMatching(window->contentItem(), expression)) {
      scrollIntoView(found);
      waitMs(100);
      return true;
    }
    waitMs(50);
  }
  return false;
}

QQuickItem* findAccessible(QQuickWindow* window, const QString& name) { return search(window->contentItem(), name); }

bool clickAccessible(QQuickWindow* window, const QString& name, Qt::MouseButton button) {
  QQuickItem* item = findAccessible(window, name);
  if (!item) return false;
  // A control below the fold is scrolled to first, as a user would.
  const QPointF before = item->mapToScene(QPointF(0, 0));
  scrollIntoView(item);
  if (item->mapToScene(QPointF(0, 0)) != before) waitMs(100);
  // Worked out after the scroll and its wait, because the item's place in the scene has changed by
  // then.
  const QPointF point = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
  const QPointF global = window->mapToGlobal(point);
  // The press lists its button as held and the release lists none, as with a real mouse. sendEvent
  // delivers at once, so handlers have run when it returns; the item is not used after that, as a
  // handler may have removed it. True means the click was sent, not that the control acted on it.
  QMouseEvent press(QEvent::MouseButtonPress, point, global, button, button, {});
  QCoreApplication::sendEvent(window, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, point, global, button, Qt::NoButton, {});
  QCoreApplication::sendEvent(window, &release);
  return true;
}

bool typeInto(QQuickWindow* window, const QString& name, const QString& text) {
  QQuickItem* item = findAccessible(window, name);
  if (!item) return false;
  // The key events go to the window, which passes them to the item with active focus, so the focus
  // has to be set first.
  item->forceActiveFocus();
  for (const QChar c : text) {
    // Key code 0 with the character as text: an input takes the text, but a handler that looks for
    // a certain key sees none.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(window, &release);
  }
  return true;
}

void waitMs(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  // A lower bound: the last round of events and the sleep can run a little past it. The short
  // sleep keeps the loop from using a full core.
  while (timer.elapsed() < milliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
}

QString portraitClip(const QString& folder, const QString& name, int seconds, const QString& sound) {
  const QString path = paths::join(folder, name);
  // execute blocks until ffmpeg ends, so no caller gets the path of a file still being written. -y
  // replaces a file of the same name instead of asking.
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
  // The d=3 in the source ends the file; without it the sine would go on without end.
  QProcess::execute(QStringLiteral("ffmpeg"),
                    {QStringLiteral("-y"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"),
                     QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=f=330:d=3"),
                     QStringLiteral("-c:a"), QStringLiteral("aac"), path});
  return path;
}

}  // namespace kav::shots
