#pragma once

// Steps a user takes in a real window, found by accessible names.

#include "core/design/quick_fixture.h"

#include <QCoreApplication>
#include <QQuickItem>

namespace kav::test {

// The accessible name an item already carries. Reading it through QQmlProperty would attach
// an accessibility object to every item walked past, which is slow on large screens.
inline QString declaredAccessibleName(QQuickItem* item) {
  for (QObject* child : item->children())
    if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
      return child->property("name").toString();
  return {};
}
// Depth-first over visible items only (hidden subtrees cannot be clicked and are many).
inline QQuickItem* findVisible(QQuickItem* root, const QString& name) {
  if (!root || !root->isVisible()) return nullptr;
  if (declaredAccessibleName(root) == name) return root;
  for (QQuickItem* child : root->childItems())
    if (QQuickItem* found = findVisible(child, name)) return found;
  return nullptr;
}
// Scrolls every enclosing list or page so the item is inside its viewport.
inline void reveal(QQuickItem* item) {
  for (QQuickItem* parent = item->parentItem(); parent; parent = parent->parentItem()) {
    if (!parent->inherits("QQuickFlickable")) continue;
    QQuickItem* content = parent->property("contentItem").value<QQuickItem*>();
    const QRectF box = item->mapRectToItem(content, item->boundingRect());
    const auto bring = [&](const char* position, qreal low, qreal high, qreal viewport, qreal extent) {
      qreal value = parent->property(position).toReal();
      if (high > value + viewport) value = high - viewport;
      if (low < value) value = low;
      parent->setProperty(position, qBound<qreal>(0, value, qMax<qreal>(0, extent - viewport)));
    };
    bring("contentY", box.top(), box.bottom(), parent->height(), parent->property("contentHeight").toReal());
    bring("contentX", box.left(), box.right(), parent->width(), parent->property("contentWidth").toReal());
  }
}

// Scrolls the item into view and waits until passes of events (layouts settling after a change,
// a page sliding in) no longer move it.
inline void settle(QQuickItem* item) {
  QRectF place = item->mapRectToScene(item->boundingRect());
  for (int round = 0, still = 0; round < 40 && still < 2; ++round) {
    reveal(item);
    QTest::qWait(5);
    const QRectF now = item->mapRectToScene(item->boundingRect());
    still = now == place ? still + 1 : 0;
    place = now;
  }
}

inline void tap(QQuickItem* item) {
  ASSERT_NE(item, nullptr);
  settle(item);
  click(item);
}

// Presses the centre of `handle`, moves right by `dx` in small steps and releases there.
inline void dragRight(QQuickItem* handle, int dx) {
  ASSERT_NE(handle, nullptr);
  settle(handle);
  QWindow* window = handle->window();
  const QPoint start = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
  QTest::mousePress(window, Qt::LeftButton, {}, start);
  for (int step = 1; step <= 10; ++step) QTest::mouseMove(window, start + QPoint(dx * step / 10, 0), 10);
  QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(dx, 0));
}

}  // namespace kav::test
