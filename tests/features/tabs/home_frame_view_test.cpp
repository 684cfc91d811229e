/*
 * Drives the home shell and its framed screens as QML views and checks them against two
 * process-wide objects: the router's stack, and the frame's current tab and sidebar state. A view
 * shows the source it was given, so a test that changes the route builds a second view to see the
 * next screen. Clicks in a view change the shared objects, and other live views follow them. At
 * 1280x800 the shell has a sidebar, at 412x892 a drawer. Since the shared state outlives a test,
 * the fixture puts it back before each one.
 */
#include "core/navigation/home_frame.h"
#include "core/navigation/router.h"
#include "app/composition_root.h"
#include "core/design/quick_fixture.h"
#include "support/temp_app_directories.h"

#include <QSignalSpy>

namespace kav::test {
namespace {

Router& router() { return *ProcessSingleton<Router>::instance(); }
HomeFrame& frame() { return *ProcessSingleton<HomeFrame>::instance(); }

class HomeFrameView : public ::testing::Test {
 protected:
  void SetUp() override {
    prepareQuick();
    // The tab views that features have provided need their real services, as in the app.
    static TempAppDirectories directories;
    // SetUp runs before each test but a static initialiser runs once, so the services are composed
    // a single time per process. The directories are static too, because those services go on
    // using them after the first test ends.
    static const bool prepared = [] {
      prepareKavendum(directories, {.preferencesFile = directories.applicationSupport() + "/preferences.ini"});
      return true;
    }();
    (void)prepared;
    router().go("/home");
    frame().setCurrentTab(0);
    frame().setSidebarCollapsed(false);
  }
  // Collects the tab slots by name prefix, in the order the item tree is walked. The narrow test
  // indexes this list by tab number, so that order has to match the tab order. A slot's `item`
  // property holds the view built in it, or null.
  static QList<QQuickItem*> tabViews(QQuickItem* root) {
    return findItems(root, [](QQuickItem* item) { return item->objectName().startsWith("homeTabView:"); });
  }
};

const QByteArray kTabs = "import QtQuick\nimport Kavendum.Shell\nAppTabsScreen {}\n";
// A pushed screen framed the way settings and the intake screens frame themselves.
const QByteArray kPushedScreen =
    "import QtQuick\nimport Kavendum.Widgets\nSidebarScaffold { title: \"Settings\"; Text { text: \"body\" } }\n";

TEST_F(HomeFrameView, PickingATabOnAPushedScreenReturnsHomeWithoutBack) {
  router().push("/settings");
  QuickView pushed(kPushedScreen, {1280, 800});
  EXPECT_EQ(byObjectName(pushed.root(), "shellTitle")->property("text").toString(), "Settings");
  EXPECT_FALSE(byObjectName(pushed.root(), "shellSubtitle")->isVisible());
  ASSERT_NE(pushed.accessible("Back"), nullptr);
  // No tab is highlighted on a pushed screen.
  EXPECT_TRUE(findItems(pushed.root(), [](QQuickItem* item) {
                return item->objectName().startsWith("sidebarItem:") && item->property("selected").toBool();
              }).isEmpty());

  click(pushed.accessible("Library"));
  EXPECT_EQ(frame().currentTab(), 1);
  // The pushed entry is gone from the stack rather than covered by a second /home.
  EXPECT_EQ(router().stack(), QStringList{"/home"});

  QuickView home(kTabs, {1280, 800});
  EXPECT_EQ(home.accessible("Back"), nullptr);
  EXPECT_EQ(byObjectName(home.root(), "shellTitle")->property("text").toString(), "Library");
  EXPECT_EQ(byObjectName(home.root(), "shellSubtitle")->property("text").toString(), "Every render you've made");
  EXPECT_TRUE(byObjectName(home.root(), "sidebarItem:Library")->property("selected").toBool());
}

TEST_F(HomeFrameView, PickingTheSelectedTabChangesNothing) {
  QuickView home(kTabs, {1280, 800});
  QQuickItem* before = tabViews(home.root()).value(0);
  // The spy starts after the view is built, so it counts route changes from the click alone.
  QSignalSpy routes(&router(), &Router::stackChanged);
  click(home.accessible("Create"));
  EXPECT_EQ(routes.count(), 0);
  // The same pointer means the tab view was left in place; a rebuild would lose what the user had
  // typed.
  EXPECT_EQ(tabViews(home.root()).value(0), before);
}

TEST_F(HomeFrameView, CollapseCarriesAcrossFramedScreens) {
  QuickView home(kTabs, {1280, 800});
  QQuickItem* homeSidebar = byObjectName(home.root(), "desktopSidebar");
  click(home.accessible("Collapse sidebar"));
  EXPECT_TRUE(frame().sidebarCollapsed());
  // The flag flips with the click, but the width is polled because the sidebar may take several
  // turns of the event loop to reach it.
  QTRY_COMPARE(homeSidebar->width(), 76.0);
  // Collapsed, the items are icons with their label as a tooltip; no privacy text.
  EXPECT_EQ(byObjectName(home.root(), "sidebarItem:Speed")->property("collapsed").toBool(), true);
  // Nor a hidden banner that would fetch and count an impression nobody saw.
  QQuickItem* homeSlot = byObjectName(home.root(), "sidebarPromotionsSlot");
  ASSERT_NE(homeSlot, nullptr);
  EXPECT_EQ(homeSlot->property("item").value<QObject*>(), nullptr);

  router().push("/settings");
  QuickView pushed(kPushedScreen, {1280, 800});
  QQuickItem* pushedSidebar = byObjectName(pushed.root(), "desktopSidebar");
  EXPECT_TRUE(pushedSidebar->property("collapsed").toBool());
  ASSERT_NE(pushed.accessible("Expand sidebar"), nullptr);
  click(pushed.accessible("Expand sidebar"));
  EXPECT_FALSE(frame().sidebarCollapsed());
  QTRY_COMPARE(pushedSidebar->width(), 212.0);
  // The click was made in the other view; this sidebar widens too because both follow the one
  // frame object.
  QTRY_COMPARE(homeSidebar->width(), 212.0);
  QTRY_VERIFY(homeSlot->property("item").value<QObject*>() != nullptr);

  click(pushed.accessible("Toggle sidebar"));
  EXPECT_TRUE(frame().sidebarCollapsed());
}

TEST_F(HomeFrameView, DesktopBuildsOnlyTheCurrentTab) {
  QuickView home(kTabs, {1280, 800});
  ASSERT_EQ(tabViews(home.root()).size(), 1);
  QQuickItem* create = tabViews(home.root()).first()->property("item").value<QQuickItem*>();
  ASSERT_NE(create, nullptr);
  // Setting an undeclared property adds it to this one object, so it works as a marker: it is
  // there as long as the object is, and a rebuilt view comes without it.
  create->setProperty("typed", "draft");

  click(home.accessible("Speed"));
  EXPECT_EQ(frame().currentTab(), 7);
  ASSERT_EQ(tabViews(home.root()).size(), 1);
  EXPECT_EQ(byObjectName(home.root(), "shellSubtitle")->property("text").toString(),
            QString::fromUtf8("Speed up a video 1x–4x, mute or add audio"));
  click(home.accessible("Create"));
  // Views after the first are built asynchronously.
  QQuickItem* rebuilt = nullptr;
  // The slot is looked up again on each poll, since changing tabs replaces it, and the built view
  // is kept in `rebuilt` for the check below.
  QTRY_VERIFY((rebuilt = tabViews(home.root()).first()->property("item").value<QQuickItem*>()) != nullptr);
  EXPECT_FALSE(rebuilt->property("typed").isValid());
}

TEST_F(HomeFrameView, NarrowKeepsEveryTabAliveBehindTheDrawer) {
  QuickView home(kTabs, {412, 892});
  ASSERT_NE(home.named("homeNarrow"), nullptr);
  const QList<QQuickItem*> views = tabViews(home.root());
  ASSERT_EQ(views.size(), 9);
  QQuickItem* create = views[0]->property("item").value<QQuickItem*>();
  ASSERT_NE(create, nullptr);
  create->setProperty("typed", "draft");
  // Only the shown tab is built with the frame; the others wait for their first visit.
  for (int i = 1; i < views.size(); ++i) EXPECT_EQ(views[i]->property("item").value<QQuickItem*>(), nullptr) << i;

  click(home.accessible("Open navigation menu"));
  QQuickItem* tile = nullptr;
  // The drawer lives in the window's overlay, outside the page.
  QTRY_VERIFY((tile = byAccessibleName(home.root()->window()->contentItem(), "Watermark")) != nullptr);
  QQuickItem* drawerPopupItem = tile;
  EXPECT_EQ(byObjectName(home.root(), "drawerTile:Watermark"), nullptr);
  // The drawer slides in from the left, so the tile has a negative x at first; a click aimed there
  // would miss the window.
  QTRY_VERIFY(drawerPopupItem->mapToScene(QPointF(0, 0)).x() >= 0);
  click(drawerPopupItem);
  EXPECT_EQ(frame().currentTab(), 6);
  EXPECT_EQ(router().stack(), QStringList{"/home"});
  EXPECT_FALSE(views[0]->isVisible());
  EXPECT_TRUE(views[6]->isVisible());
  QTRY_VERIFY(views[6]->property("item").value<QQuickItem*>() != nullptr);
  QQuickItem* watermark = views[6]->property("item").value<QQuickItem*>();

  frame().setCurrentTab(0);
  // Unlike the desktop form, coming back gives the very same object, with its marker still on it.
  EXPECT_EQ(views[0]->property("item").value<QQuickItem*>(), create);
  EXPECT_EQ(create->property("typed").toString(), "draft");
  frame().setCurrentTab(6);
  EXPECT_EQ(views[6]->property("item").value<QQuickItem*>(), watermark);
}

TEST_F(HomeFrameView, SettingsActionOnlyOnTheInfoTabInBothForms) {
  for (const QSize size : {QSize(1280, 800), QSize(412, 892)}) {
    frame().setCurrentTab(0);
    QuickView home(kTabs, size);
    EXPECT_EQ(home.accessible("Settings"), nullptr) << size.width();
    frame().setCurrentTab(3);
    QQuickItem* settings = nullptr;
    QTRY_VERIFY((settings = home.accessible("Settings")) != nullptr);
    click(settings);
    EXPECT_EQ(router().stack(), (QStringList{"/home", "/settings"})) << size.width();
    // Takes /settings off again, so the second size also starts from a stack of just /home.
    router().go("/home");
  }
}

TEST_F(HomeFrameView, ExportStyleShellHighlightsNothingAndHasNoSubtitle) {
  QuickView shell("import QtQuick\nimport Kavendum.Widgets\nDesktopShell { title: \"Export\"; selectedIndex: -1 }\n",
                  {1280, 800});
  EXPECT_EQ(byObjectName(shell.root(), "shellTitle")->property("text").toString(), "Export");
  EXPECT_FALSE(byObjectName(shell.root(), "shellSubtitle")->isVisible());
  const QList<QQuickItem*> items =
      findItems(shell.root(), [](QQuickItem* item) { return item->objectName().startsWith("sidebarItem:"); });
  // Stops here if the items are missing; the loop below would pass on an empty list.
  ASSERT_EQ(items.size(), 9);
  for (QQuickItem* item : items) EXPECT_FALSE(item->property("selected").toBool());
}

}  // namespace
}  // namespace kav::test
