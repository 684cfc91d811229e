#pragma once

// Real Qt Quick windows for component tests: a QQuickView on the test's X server (the suite
// runs under xvfb), with every Kavendum QML module importable.

#include "core/navigation/navigation.h"
#include "core/design/font_registry.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kav::test {

// The flag is shared by every source file that includes this header, since the function is inline.
// The style has to be chosen before any QML that uses Qt Quick Controls is loaded, so this runs
// before the first view is created.
inline void prepareQuick() {
  static bool done = false;
  if (done) return;
  done = true;
  QQuickStyle::setStyle(QStringLiteral("Material"));
  installNavigationSingletons();
  fonts::loadAll();
}

// Depth-first search for the first item matching `match`.
inline QQuickItem* findItem(QQuickItem* root, const std::function<bool(QQuickItem*)>& match) {
  if (!root) return nullptr;
  if (match(root)) return root;
  for (QQuickItem* child : root->childItems())
    if (QQuickItem* found = findItem(child, match)) return found;
  return nullptr;
}

// Same order as findItem, parents before their children, but it goes on after a match and also
// searches below it.
inline QList<QQuickItem*> findItems(QQuickItem* root, const std::function<bool(QQuickItem*)>& match) {
  QList<QQuickItem*> found;
  if (!root) return found;
  if (match(root)) found.append(root);
  for (QQuickItem* child : root->childItems()) found += findItems(child, match);
  return found;
}

inline QString accessibleName(QQuickItem* item) {
  QQmlContext* context = qmlContext(item);
  if (!context) return {};
  // "Accessible" is an attached type, and its name is resolved through the imports of the item's
  // own QML context; an item without a context gives an empty name.
  QQmlProperty property(item, QStringLiteral("Accessible.name"), context);
  return property.isValid() ? property.read().toString() : QString();
}

// The first visible item with that accessible name (the way the end-to-end tests find controls).
inline QQuickItem* byAccessibleName(QQuickItem* root, const QString& name) {
  return findItem(root, [&](QQuickItem* item) { return item->isVisible() && accessibleName(item) == name; });
}

// Hidden items are found too, unlike with byAccessibleName, so a test can ask whether a part is
// visible.
inline QQuickItem* byObjectName(QQuickItem* root, const QString& name) {
  return findItem(root, [&](QQuickItem* item) { return item->objectName() == name; });
}

// Clicks the item's centre once the window's layouts have settled: a control that has just
// appeared sits where the layout has not placed it yet, perhaps under another one.
inline void click(QQuickItem* item) {
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(QQuickTest::qWaitForPolish(item->window()));
  const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
  QTest::mouseClick(item->window(), Qt::LeftButton, {}, centre.toPoint());
}

inline void typeText(QWindow* window, const char* text) {
  for (const char* c = text; *c; ++c) QTest::keyClick(window, *c);
}

// A window showing one QML document given as text.
class QuickView {
 public:
  explicit QuickView(const QByteArray& qml, QSize size = {480, 360}) {
    prepareQuick();
    m_view = std::make_unique<QQuickView>();
    // The root item is resized to the window, so a width set on it in the QML text does not last.
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    m_view->setColor(QColor(0x07, 0x06, 0x0F));
    QQmlComponent component(m_view->engine());
    component.setData(qml, QUrl(QStringLiteral("qrc:/kavendum-tests/Fixture.qml")));
    if (!component.isReady()) ADD_FAILURE() << component.errorString().toStdString();
    auto* root = qobject_cast<QQuickItem*>(component.create(m_view->rootContext()));
    if (!root) {
      ADD_FAILURE() << "fixture root is not an item";
      // root() stays null from here on, and named() and accessible() then return null as well.
      return;
    }
    // The component is a local that ends with this constructor, so the view gets just the finished
    // item.
    m_view->setContent(QUrl(), nullptr, root);
    m_view->resize(size);
    m_view->show();
    // Clicks and grabbed images need a window that is really on screen.
    if (!QTest::qWaitForWindowExposed(m_view.get())) ADD_FAILURE() << "window not exposed";
  }

  QQuickView* window() const { return m_view.get(); }
  QQuickItem* root() const { return m_view->rootObject(); }
  QQuickItem* named(const QString& objectName) const { return byObjectName(root(), objectName); }
  QQuickItem* accessible(const QString& name) const { return byAccessibleName(root(), name); }

 private:
  std::unique_ptr<QQuickView> m_view;
};

}  // namespace kav::test
