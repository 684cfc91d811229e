#pragma once

#include <QList>
#include <QString>

// Where every screen and every home tab view lives. Screens and tab views are QML files in their
// feature's module at a fixed resource path; a feature adds its file and the route shows it, with
// no change here. A file that does not exist yet shows an empty page (screens) or a placeholder
// titled with the tab label (tab views).
namespace kav::routes {

inline constexpr const char* kModulePrefix = "qrc:/qt-project.org/imports/Kavendum/";

struct RouteEntry {
  QString path;
  QString screen;
  QString fileUrl;
  friend bool operator==(const RouteEntry&, const RouteEntry&) = default;
};

struct HomeTab {
  int index = 0;
  QString label;
  QString subtitle;
  QString icon;
  QString selectedIcon;
  // The drawer may use other glyphs than the sidebar (HTML shows a globe there).
  QString drawerIcon;
  QString drawerSelectedIcon;
  QString viewUrl;
  friend bool operator==(const HomeTab&, const HomeTab&) = default;
};

// In registration order.
const QList<RouteEntry>& routeTable();
const RouteEntry* findRoute(const QString& path);

// By index 0..8.
const QList<HomeTab>& homeTabs();
// Tab indexes in the order the desktop sidebar and the narrow drawer list them.
const QList<int>& sidebarOrder();
const QList<int>& drawerOrder();

// The top bar's subtitle for a title; empty for titles that have none ("Settings", "Export").
QString subtitleForTitle(const QString& title);

// The URL when its resource exists, else empty.
QString existingResourceUrl(const QString& url);

}  // namespace kav::routes
