/*
 * Presents the tab table to QML, guarding indexes that come from outside and building the entry
 * lists as variant maps. Both lists carry the tab's index, because an entry's place in the list
 * differs from its place in the table.
 */
#include "home_tabs.h"

#include "route_table.h"

#include <QVariantMap>

namespace kav {

HomeTabs* HomeTabs::create(QQmlEngine*, QJSEngine*) {
  static HomeTabs* tabs = new HomeTabs;
  // The object lives in a static pointer, so the QML engine must not delete it.
  QJSEngine::setObjectOwnership(tabs, QJSEngine::CppOwnership);
  return tabs;
}

int HomeTabs::count() const { return static_cast<int>(routes::homeTabs().size()); }

QString HomeTabs::label(int index) const {
  return index >= 0 && index < count() ? routes::homeTabs()[index].label : QString();
}

QString HomeTabs::subtitleForTitle(const QString& title) const { return routes::subtitleForTitle(title); }

QString HomeTabs::viewUrl(int index) const {
  // An index out of range and a view whose file doesn't exist both give an empty string.
  return index >= 0 && index < count() ? routes::existingResourceUrl(routes::homeTabs()[index].viewUrl) : QString();
}

QVariantList HomeTabs::sidebarEntries() const {
  QVariantList entries;
  for (int index : routes::sidebarOrder()) {
    const routes::HomeTab& tab = routes::homeTabs()[index];
    entries.append(QVariantMap{{"index", index}, {"label", tab.label}, {"icon", tab.icon}, {"selectedIcon", tab.selectedIcon}});
  }
  return entries;
}

QVariantList HomeTabs::drawerEntries() const {
  QVariantList entries;
  for (int index : routes::drawerOrder()) {
    const routes::HomeTab& tab = routes::homeTabs()[index];
    // The drawer's own icon pair goes under the same keys as the sidebar's, so one delegate can
    // read either list.
    entries.append(QVariantMap{
        {"index", index}, {"label", tab.label}, {"icon", tab.drawerIcon}, {"selectedIcon", tab.drawerSelectedIcon}});
  }
  return entries;
}

}  // namespace kav

#include "moc_home_tabs.cpp"
