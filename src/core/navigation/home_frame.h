#pragma once

#include <QObject>
#include <QtQml/QQmlEngine>
#include <QtQml/qqmlregistration.h>

#include "core/process_singleton.h"

namespace kav {

class Router;

// The two process-wide values of the home frame: the current tab and whether the desktop
// sidebar is collapsed. Living outside the views, both survive a switch between the desktop
// and narrow forms and leaving "/home"; neither is kept across restarts.
class HomeFrame : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(int currentTab READ currentTab WRITE setCurrentTab NOTIFY currentTabChanged)
  Q_PROPERTY(int infoTab READ infoTab CONSTANT)
  Q_PROPERTY(bool sidebarCollapsed READ sidebarCollapsed WRITE setSidebarCollapsed NOTIFY sidebarCollapsedChanged)

 public:
  explicit HomeFrame(Router* router, QObject* parent = nullptr);
  static HomeFrame* create(QQmlEngine*, QJSEngine*) { return ProcessSingleton<HomeFrame>::forQml(); }

  static constexpr int kTabCount = 9;
  static constexpr int kInfoTab = 3;

  int infoTab() const { return kInfoTab; }
  int currentTab() const { return m_currentTab; }
  bool sidebarCollapsed() const { return m_sidebarCollapsed; }

  // Out-of-range indexes are ignored.
  void setCurrentTab(int index);
  void setSidebarCollapsed(bool collapsed);

  // The sidebar's pick: the tab, then back to "/home" when a pushed screen is showing.
  Q_INVOKABLE void selectFromSidebar(int index);
  // Ctrl+1 … Ctrl+9: the sidebar's entry of that number (from 1), picked as from the sidebar.
  Q_INVOKABLE void selectByNumber(int number);
  // The drawer only exists on "/home": no navigation.
  Q_INVOKABLE void selectFromDrawer(int index);
  // Opposite of the value the shell was built with.
  Q_INVOKABLE void toggleSidebar(bool builtCollapsed);

 signals:
  void currentTabChanged();
  void sidebarCollapsedChanged();

 private:
  Router* m_router;
  int m_currentTab = 0;
  bool m_sidebarCollapsed = false;
};

}  // namespace kav
