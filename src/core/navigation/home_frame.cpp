/*
 * Holds the selected tab and the sidebar state, and signals only real changes. The sidebar and
 * number picks share one path that may also navigate, while the drawer's pick just sets the tab.
 */
#include "home_frame.h"

#include "route_table.h"
#include "router.h"

namespace kav {

HomeFrame::HomeFrame(Router* router, QObject* parent) : QObject(parent), m_router(router) {}

void HomeFrame::setCurrentTab(int index) {
  if (index < 0 || index >= kTabCount || index == m_currentTab) return;
  m_currentTab = index;
  emit currentTabChanged();
}

void HomeFrame::setSidebarCollapsed(bool collapsed) {
  if (collapsed == m_sidebarCollapsed) return;
  m_sidebarCollapsed = collapsed;
  emit sidebarCollapsedChanged();
}

void HomeFrame::selectFromSidebar(int index) {
  setCurrentTab(index);
  if (m_router->currentPath() != QLatin1String("/home")) m_router->go(QStringLiteral("/home"));
}

void HomeFrame::selectByNumber(int number) {
  const QList<int>& order = routes::sidebarOrder();
  // Numbers follow the order on screen, not the tab indexes: 2 reads order[1], which is tab 6,
  // Watermark.
  if (number >= 1 && number <= order.size()) selectFromSidebar(order[number - 1]);
}

void HomeFrame::selectFromDrawer(int index) { setCurrentTab(index); }

void HomeFrame::toggleSidebar(bool builtCollapsed) { setSidebarCollapsed(!builtCollapsed); }

}  // namespace kav

#include "moc_home_frame.cpp"
