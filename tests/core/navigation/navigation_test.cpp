/*
 * Exercises navigation without opening a window: the width rule, the router's stack of paths, the
 * route and tab tables, the home frame that drives a router, and the toast center. Signal spies
 * count notifications beside the checks on state, so a change that publishes too often or too
 * seldom fails even when the final state is right. The expected lists are written out in full,
 * which means that adding or moving a route or tab has to be repeated here.
 */
#include "core/navigation/home_frame.h"
#include "core/navigation/layout_rule.h"
#include "core/navigation/route_table.h"
#include "core/navigation/router.h"
#include "core/navigation/toast_center.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kav {
namespace {

TEST(LayoutRule, DesktopFromExactly900) {
  // The limit itself counts as desktop, and 899.99 is not rounded up to it. NaN compares false
  // with every number, so it must end up on the narrow side.
  const std::pair<double, bool> cases[] = {
      {900, true}, {899.5, false}, {899.99, false}, {1280, true}, {0, false},
      {std::numeric_limits<double>::quiet_NaN(), false}, {std::numeric_limits<double>::infinity(), true},
  };
  for (const auto& [width, desktop] : cases) EXPECT_EQ(useDesktopLayout(width), desktop) << width;
}

TEST(Router, KeepsTheLocationStack) {
  Router router(nullptr);
  QSignalSpy changes(&router, &Router::stackChanged);
  // A new router already holds one location, "/", and the last one cannot be popped.
  EXPECT_EQ(router.currentPath(), "/");
  EXPECT_FALSE(router.canPop());
  EXPECT_FALSE(router.pop());

  EXPECT_TRUE(router.go("/home"));
  EXPECT_TRUE(router.push("/settings"));
  EXPECT_TRUE(router.push("/profile"));
  EXPECT_EQ(router.stack(), (QStringList{"/home", "/settings", "/profile"}));
  EXPECT_TRUE(router.canPop());

  // Replace swaps only the top entry: the depth stays three, and the pop after it lands on
  // "/settings".
  EXPECT_TRUE(router.replace("/gallery"));
  EXPECT_EQ(router.stack(), (QStringList{"/home", "/settings", "/gallery"}));
  EXPECT_TRUE(router.pop());
  EXPECT_EQ(router.currentPath(), "/settings");

  // go replaces the whole location: nothing to go back to.
  EXPECT_TRUE(router.go("/export"));
  EXPECT_EQ(router.stack(), QStringList{"/export"});
  EXPECT_FALSE(router.canPop());
  // Go, push, push, replace, pop and go make six; the refused pop at the start published nothing.
  EXPECT_EQ(changes.count(), 6);

  // Going where we already are publishes nothing.
  EXPECT_TRUE(router.go("/export"));
  EXPECT_EQ(changes.count(), 6);
}

TEST(Router, RefusesUnknownPaths) {
  Router router(nullptr);
  router.go("/home");
  // Paths must match a route exactly. A missing leading slash, a trailing slash or a query is
  // enough for a refusal, and the stack has to survive all three operations.
  for (const char* path : {"/nowhere", "", "home", "/home/", "/settings?x=1"}) {
    EXPECT_FALSE(router.push(QString::fromLatin1(path))) << path;
    EXPECT_FALSE(router.go(QString::fromLatin1(path))) << path;
    EXPECT_FALSE(router.replace(QString::fromLatin1(path))) << path;
  }
  EXPECT_EQ(router.stack(), QStringList{"/home"});
}

TEST(Router, MatchingDepthTellsAViewWhatItMayKeep) {
  Router router(nullptr);
  router.go("/home");
  router.push("/settings");
  // Counts the leading entries that the given list shares with the stack and stops at the first
  // difference. Against "/home", "/settings", the list "/home", "/profile" gives 1, and a longer
  // list with the same start gives 2.
  EXPECT_EQ(router.matchingDepth({}), 0);
  EXPECT_EQ(router.matchingDepth({"/"}), 0);
  EXPECT_EQ(router.matchingDepth({"/home"}), 1);
  EXPECT_EQ(router.matchingDepth({"/home", "/settings", "/profile"}), 2);
  EXPECT_EQ(router.matchingDepth({"/home", "/profile"}), 1);
}

TEST(RouteTable, EveryRouteInOrderWithItsScreenFile) {
  QStringList paths;
  for (const routes::RouteEntry& entry : routes::routeTable()) {
    paths << entry.path;
    EXPECT_TRUE(entry.fileUrl.startsWith("qrc:/qt-project.org/imports/Kavendum/")) << entry.path.toStdString();
    EXPECT_TRUE(entry.fileUrl.endsWith("/qml/" + entry.screen + ".qml")) << entry.path.toStdString();
  }
  EXPECT_EQ(paths, (QStringList{"/", "/onboarding", "/home", "/editor", "/export", "/preview", "/upload-media",
                                "/choose-preset", "/add-audio", "/voice-narration", "/pre-export-preview", "/gallery",
                                "/profile", "/settings"}));
  // The result is dereferenced without a check, so "/export" has to be in the table.
  EXPECT_EQ(routes::findRoute("/export")->fileUrl,
            "qrc:/qt-project.org/imports/Kavendum/Export/qml/ExportProgressScreen.qml");
}

TEST(RouteTable, TabsAndTheirListOrders) {
  QStringList labels;
  for (const routes::HomeTab& tab : routes::homeTabs()) labels << tab.label;
  EXPECT_EQ(labels, (QStringList{"Create", "Library", "HTML", "Info", "Loop images", "Remove Silence", "Watermark",
                                 "Speed", "Convert"}));
  // Both orders hold indexes into homeTabs, so moving a tab there shifts what they point at.
  // Turning them into labels makes such a shift visible. The two orders differ only in the places
  // of "HTML" and "Loop images".
  auto labelsIn = [](const QList<int>& order) {
    QStringList out;
    for (int index : order) out << routes::homeTabs()[index].label;
    return out;
  };
  EXPECT_EQ(labelsIn(routes::sidebarOrder()), (QStringList{"Create", "Watermark", "Remove Silence", "Speed", "Convert",
                                                           "Loop images", "HTML", "Library", "Info"}));
  EXPECT_EQ(labelsIn(routes::drawerOrder()), (QStringList{"Create", "Watermark", "Remove Silence", "Speed", "Convert",
                                                          "HTML", "Loop images", "Library", "Info"}));
  EXPECT_EQ(routes::subtitleForTitle("Speed"), QString::fromUtf8("Speed up a video 1x–4x, mute or add audio"));
  // A title that is not a tab has no subtitle and gives an empty string.
  EXPECT_EQ(routes::subtitleForTitle("Settings"), QString());
  EXPECT_EQ(routes::subtitleForTitle("Export"), QString());
  EXPECT_EQ(routes::existingResourceUrl("qrc:/qt-project.org/imports/Kavendum/Nowhere/qml/X.qml"), QString());
}

TEST(HomeFrame, SidebarPickReturnsHomeOnlyFromAPushedScreen) {
  Router router(nullptr);
  HomeFrame frame(&router);
  router.go("/home");
  // The spies attach after the first go, so their counts start from zero at "/home".
  QSignalSpy routes(&router, &Router::stackChanged);
  QSignalSpy tabs(&frame, &HomeFrame::currentTabChanged);

  frame.selectFromSidebar(0);  // already selected, already home
  EXPECT_EQ(routes.count(), 0);
  EXPECT_EQ(tabs.count(), 0);

  router.push("/settings");
  frame.selectFromSidebar(1);
  EXPECT_EQ(frame.currentTab(), 1);
  EXPECT_EQ(router.stack(), QStringList{"/home"});

  frame.selectFromDrawer(5);
  EXPECT_EQ(frame.currentTab(), 5);
  // There are nine tabs, so 9 is one past the last index. Both bad indexes are ignored and tab 5
  // stays.
  frame.setCurrentTab(9);
  frame.setCurrentTab(-1);
  EXPECT_EQ(frame.currentTab(), 5);

  // The argument is not the new collapsed state: passing false leaves the sidebar collapsed,
  // passing true leaves it open.
  frame.toggleSidebar(false);
  EXPECT_TRUE(frame.sidebarCollapsed());
  frame.toggleSidebar(true);
  EXPECT_FALSE(frame.sidebarCollapsed());
}

TEST(ToastCenter, ReplacesTheShowingToastAndDropsToastsWithoutAHost) {
  ToastCenter toasts(nullptr);
  // A toast without a host is dropped, not kept for a host that attaches later.
  toasts.show("Nobody sees this");
  EXPECT_FALSE(toasts.showing());
  EXPECT_EQ(toasts.text(), QString());

  QObject host;
  toasts.attachHost(&host);
  QSignalSpy changes(&toasts, &ToastCenter::changed);
  toasts.show("Export complete ✓");
  toasts.show("Saved");
  EXPECT_TRUE(toasts.showing());
  EXPECT_EQ(toasts.text(), "Saved");
  // hidden, then shown again: the first never waits behind the second
  EXPECT_EQ(changes.count(), 3);
}

}  // namespace
}  // namespace kav
