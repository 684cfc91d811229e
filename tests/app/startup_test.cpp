#include "app/composition_root.h"
#include "core/navigation/home_frame.h"
#include "core/navigation/router.h"
#include "core/navigation/toast_center.h"
#include "core/design/quick_fixture.h"
#include "core/storage/app_preferences.h"
#include "core/storage/box_store.h"
#include "core/widgets/keyboard_help.h"
#include "core/jobs/running_work.h"
#include "core/widgets/window_memory.h"
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include "core/navigation/home_frame.h"
#include "core/navigation/route_table.h"
#include "features/library/local_export_record.h"
#include "features/library/local_export_store.h"
#include "support/temp_app_directories.h"

#include <QCoro/QCoroTask>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QDir>
#include <QFile>

namespace kav::test {
namespace {

// One start of the application, as main() does it, in a private folder.
class Start {
 public:
  Start(const TempAppDirectories& directories) {
    prepareQuick();
    // A fresh process would begin with fresh process-wide objects.
    ProcessSingleton<Router>::setInstance(nullptr);
    ProcessSingleton<HomeFrame>::setInstance(nullptr);
    ProcessSingleton<ToastCenter>::setInstance(nullptr);
    StartupOptions options{.preferencesFile = directories.applicationSupport() + "/preferences.ini"};
    m_loaded = startKavendum(m_engine, directories, options);
  }
  bool loaded() const { return m_loaded; }
  QQuickWindow* window() const { return qobject_cast<QQuickWindow*>(m_engine.rootObjects().value(0)); }
  Router* router() const { return ProcessSingleton<Router>::instance(); }

 private:
  QQmlApplicationEngine m_engine;
  bool m_loaded = false;
};

TEST(Startup, FreshInstallLandsOnOnboardingThenHome) {
  TempAppDirectories directories;
  {
    Start first(directories);
    ASSERT_TRUE(first.loaded());
    EXPECT_EQ(first.window()->title(), "Kavendum");
    QTRY_COMPARE(first.router()->currentPath(), QStringLiteral("/onboarding"));
    EXPECT_FALSE(first.router()->canPop());  // the splash was replaced, not stacked
    QQuickItem* pages = byObjectName(first.window()->contentItem(), QStringLiteral("pages"));
    QTRY_COMPARE(pages->property("depth").toInt(), 1);
    QCoro::waitFor(appPreferences().setHasSeenOnboarding());
  }
  Start second(directories);
  ASSERT_TRUE(second.loaded());
  QTRY_COMPARE(second.router()->currentPath(), QStringLiteral("/home"));
  // The home frame itself is shown, in its desktop form at the default window size.
  QTRY_VERIFY(byObjectName(second.window()->contentItem(), QStringLiteral("homeDesktop")) != nullptr);
}

TEST(Startup, ALibraryLeftInDocumentsMovesToTheDataFolderWithEveryRecord) {
  TempAppDirectories directories;
  const QString oldDatabase = QDir(directories.documents()).filePath(BoxStore::databaseFileName);
  // The videos are there: the library drops records whose file is gone.
  QDir(directories.documents()).mkpath(QStringLiteral("Kavendum Exports"));
  for (int i = 0; i < 25; ++i) {
    QFile video(directories.documents() + QStringLiteral("/Kavendum Exports/%1.mp4").arg(i));
    ASSERT_TRUE(video.open(QIODevice::WriteOnly));
  }
  {
    // What this version wrote before the library moved: its store in Documents.
    BoxStore old(directories.documents());
    Box box = old.openBox(BoxLocalExportStore::boxName);
    for (int i = 0; i < 25; ++i) {
      const LocalExportRecord record{.id = QString::number(1700000000000000 + i),
                                     .outputPath = directories.documents() + QStringLiteral("/Kavendum Exports/%1.mp4").arg(i),
                                     .preset = QStringLiteral("Reels"),
                                     .width = 720,
                                     .height = 1280,
                                     .durationSeconds = 10,
                                     .createdAtMicroseconds = 1700000000000000 + i};
      box.put(record.id, QVariant::fromValue(record.toStorageValue()));
    }
  }
  ASSERT_TRUE(QFile::exists(oldDatabase));

  Start start(directories);
  ASSERT_TRUE(start.loaded());
  // The store opens, and an old one moves, on the library's first use rather than at start-up.
  const QStringList ids = BoxStore::instance().openBox(BoxLocalExportStore::boxName).keys();
  EXPECT_FALSE(QFile::exists(oldDatabase));
  EXPECT_FALSE(QFile::exists(oldDatabase + "-wal"));
  EXPECT_TRUE(QFile::exists(QDir(directories.applicationSupport()).filePath(BoxStore::databaseFileName)));
  EXPECT_EQ(ids.size(), 25);
  EXPECT_TRUE(ids.contains(QStringLiteral("1700000000000024")));
}

TEST(Startup, TwoToastsBackToBackLeaveOnlyTheSecond) {
  TempAppDirectories directories;
  Start start(directories);
  ASSERT_TRUE(start.loaded());
  QQuickItem* content = start.window()->contentItem();
  QTRY_VERIFY(byObjectName(content, QStringLiteral("toast")) != nullptr);

  showKavendumToast(QStringLiteral("Export complete ✓"));
  showKavendumToast(QStringLiteral("Saved to Videos"));
  const QList<QQuickItem*> shown = findItems(content, [](QQuickItem* item) {
    return item->objectName() == QLatin1String("toast") && item->isVisible();
  });
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown.first()->property("text").toString(), QStringLiteral("Saved to Videos"));
  EXPECT_EQ(accessibleName(shown.first()), QStringLiteral("Saved to Videos"));
  // It leaves by itself after the standard time.
  QTRY_VERIFY_WITH_TIMEOUT(!shown.first()->isVisible(), ToastCenter::kDisplayMs + 3000);
}

// F1 shows the list of shortcuts over any screen and Escape closes it, leaving the screen as it was.
TEST(Startup, F1ShowsTheShortcutsAndEscapeClosesThem) {
  TempAppDirectories directories;
  Start start(directories);
  ASSERT_TRUE(start.loaded());
  QTRY_COMPARE(start.router()->currentPath(), QStringLiteral("/onboarding"));
  start.router()->go(QStringLiteral("/home"));
  QQuickWindow* window = start.window();
  window->requestActivate();
  QTRY_VERIFY(window->isActive());
  // The list is made when it is first asked for.
  EXPECT_EQ(window->findChild<QObject*>(QStringLiteral("keyboardShortcutsDialog")), nullptr);

  QTest::keyClick(window, Qt::Key_F1);
  QObject* list = nullptr;
  QTRY_VERIFY((list = window->findChild<QObject*>(QStringLiteral("keyboardShortcutsDialog"))) != nullptr);
  QTRY_VERIFY(list->property("opened").toBool());
  EXPECT_TRUE(KeyboardHelp::instance()->shown());
  QQuickItem* undoRow = byAccessibleName(window->contentItem(), KeyboardHelp::standardKeyText(QKeySequence::Undo) + ": Undo");
  EXPECT_NE(undoRow, nullptr);
  QTest::keyClick(window, Qt::Key_Escape);
  QTRY_VERIFY(!list->property("visible").toBool());
  EXPECT_FALSE(KeyboardHelp::instance()->shown());
  EXPECT_EQ(start.router()->currentPath(), QStringLiteral("/home"));

  // The row under Info opens the same list.
  KeyboardHelp::instance()->show();
  QTRY_VERIFY(list->property("opened").toBool());
  KeyboardHelp::instance()->hide();
  QTRY_VERIFY(!list->property("visible").toBool());

  // Over a pushed screen, Escape closes the open list only; the next Escape leaves the screen.
  start.router()->push(QStringLiteral("/choose-preset"));
  QTRY_COMPARE(start.router()->currentPath(), QStringLiteral("/choose-preset"));
  QTest::keyClick(window, Qt::Key_F1);
  QTRY_VERIFY(list->property("opened").toBool());
  QTest::keyClick(window, Qt::Key_Escape);
  QTRY_VERIFY(!list->property("visible").toBool());
  EXPECT_EQ(start.router()->currentPath(), QStringLiteral("/choose-preset"));
  QTest::keyClick(window, Qt::Key_Escape);
  QTRY_COMPARE(start.router()->currentPath(), QStringLiteral("/home"));
}

// Every item of the window, the popups' overlay among them.
QQuickItem* sceneRoot(QQuickWindow* window) {
  QQuickItem* item = window->contentItem();
  while (item->parentItem()) item = item->parentItem();
  return item;
}

// Shown at home with the keyboard in the window.
void goHome(Start& start) {
  QTRY_COMPARE(start.router()->currentPath(), QStringLiteral("/onboarding"));
  start.router()->go(QStringLiteral("/home"));
  start.window()->requestActivate();
  QTRY_VERIFY(start.window()->isActive());
  QTRY_VERIFY(byObjectName(start.window()->contentItem(), QStringLiteral("mainMenuButton")) != nullptr);
}

// The header bar's menu lists the application's commands; About names the build's version;
// Ctrl+1 … Ctrl+9 pick the sidebar's entries in order.
TEST(Startup, TheMainMenuAboutAndTabNumberKeys) {
  TempAppDirectories directories;
  Start start(directories);
  ASSERT_TRUE(start.loaded());
  goHome(start);
  QQuickWindow* window = start.window();
  QQuickItem* content = window->contentItem();

  click(byObjectName(content, QStringLiteral("mainMenuButton")));
  QObject* menu = window->findChild<QObject*>(QStringLiteral("mainMenu"));
  ASSERT_NE(menu, nullptr);
  QTRY_VERIFY(menu->property("opened").toBool());
  QQuickItem* overlay = sceneRoot(window);
  for (const char* entry : {"New project", "Open files…", "Keyboard shortcuts", "About Kavendum", "Quit"})
    EXPECT_NE(byAccessibleName(overlay, QString::fromUtf8(entry)), nullptr) << entry;

  click(byAccessibleName(overlay, QStringLiteral("About Kavendum")));
  QObject* about = window->findChild<QObject*>(QStringLiteral("aboutDialog"));
  ASSERT_NE(about, nullptr);
  QTRY_VERIFY(about->property("opened").toBool());
  QQuickItem* version = byObjectName(overlay, QStringLiteral("aboutVersion"));
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->property("text").toString(), QStringLiteral("Version ") + QStringLiteral(KAVENDUM_TEST_VERSION));
  EXPECT_NE(byAccessibleName(overlay, QStringLiteral("Project page")), nullptr);
  QTest::keyClick(window, Qt::Key_Escape);
  QTRY_VERIFY(!about->property("visible").toBool());
  EXPECT_EQ(start.router()->currentPath(), QStringLiteral("/home"));

  // The menu's shortcuts entry opens the same list as F1.
  click(byObjectName(content, QStringLiteral("mainMenuButton")));
  QTRY_VERIFY(menu->property("opened").toBool());
  click(byAccessibleName(overlay, QStringLiteral("Keyboard shortcuts")));
  QTRY_VERIFY(KeyboardHelp::instance()->shown());
  KeyboardHelp::instance()->hide();
  QTRY_VERIFY(!window->findChild<QObject*>(QStringLiteral("keyboardShortcutsDialog"))->property("visible").toBool());

  const QList<int>& order = routes::sidebarOrder();
  for (int number : {3, 1, static_cast<int>(order.size())}) {
    QTest::keyClick(window, Qt::Key(Qt::Key_0 + number), Qt::ControlModifier);
    QTRY_COMPARE(ProcessSingleton<HomeFrame>::instance()->currentTab(), order[number - 1]);
  }
}

// Closing the window while work runs asks first; keeping on leaves the run alone, quitting stops
// every run and then ends the application. With nothing running it closes at once.
TEST(Startup, ClosingWhileWorkRunsAsksThenStopsEveryRun) {
  TempAppDirectories directories;
  Start start(directories);
  ASSERT_TRUE(start.loaded());
  goHome(start);
  QQuickWindow* window = start.window();
  bool running = true;
  int stops = 0;
  RunningWork* work = RunningWork::instance();
  work->add({.running = [&] { return running; }, .stop = [&] { ++stops; }});
  bool quit = false;
  // The real quit would end this test's process.
  work->setQuitAction([&] { quit = true; });

  QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_TRUE(work->anyRunning());
  QObject* question = window->findChild<QObject*>(QStringLiteral("quitQuestion"));
  ASSERT_NE(question, nullptr);
  QTRY_VERIFY(question->property("opened").toBool());
  QQuickItem* overlay = sceneRoot(window);
  EXPECT_NE(findItem(overlay,
                     [](QQuickItem* item) {
                       return item->isVisible() &&
                              item->property("text").toString() == QStringLiteral("An export is running. Quit anyway?");
                     }),
            nullptr);
  EXPECT_TRUE(window->isVisible());
  click(byAccessibleName(overlay, QStringLiteral("Keep working")));
  QTRY_VERIFY(!question->property("visible").toBool());
  EXPECT_EQ(stops, 0);
  EXPECT_TRUE(window->isVisible());

  // The window's own close asks the same.
  window->close();
  QTRY_VERIFY(question->property("opened").toBool());
  EXPECT_TRUE(window->isVisible());
  click(byAccessibleName(overlay, QStringLiteral("Quit")));
  QTRY_COMPARE(stops, 1);
  // Waits for the run to end before it quits.
  QTest::qWait(100);
  EXPECT_FALSE(quit);
  running = false;
  QTRY_VERIFY(quit);
}

}  // namespace
}  // namespace kav::test

namespace kav::test {
namespace {

// The window comes back where and as large as it was, and a place no screen shows any more
// brings it back onto the screen.
TEST(Startup, TheWindowComesBackWhereItWasAndNeverOffScreen) {
  TempAppDirectories directories;
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect chosen(screen.left() + 60, screen.top() + 50, 900, 640);
  {
    Start first(directories);
    ASSERT_TRUE(first.loaded());
    QQuickWindow* window = first.window();
    QTRY_VERIFY(window->isExposed());
    QSignalSpy resized(window, &QWindow::widthChanged);
    window->setGeometry(chosen);
    // Reported by the display server a moment later, as a user's resize would be.
    QTRY_VERIFY(resized.count() > 0);
  }
  {
    Start second(directories);
    ASSERT_TRUE(second.loaded());
    QTRY_VERIFY(second.window()->isExposed());
    QTRY_COMPARE(second.window()->geometry().size(), chosen.size());
    // A window manager may shift it by its frame; this session has none.
    EXPECT_EQ(second.window()->geometry().topLeft(), chosen.topLeft());
  }
  // Saved while on a screen that has gone, or far off its side.
  appPreferences().store()->setValue(
      WindowMemory::geometryKey(QGuiApplication::primaryScreen()->name()),
      QRect(screen.right() + 2000, screen.bottom() + 900, 4000, 700));
  Start third(directories);
  ASSERT_TRUE(third.loaded());
  QTRY_VERIFY(third.window()->isExposed());
  QTRY_VERIFY(third.window()->geometry().width() > 1280);
  const QRect placed = third.window()->geometry();
  EXPECT_TRUE(screen.contains(placed.center())) << placed.x() << "," << placed.y();
  EXPECT_LE(placed.width(), screen.width());
}

// Where a saved place comes back, for one screen and for two side by side.
TEST(WindowPlacement, KeepsAPlaceOnAScreenAndMovesOneNoScreenShows) {
  const QRect left(0, 0, 1920, 1080);
  const QRect right(1920, 0, 1280, 1024);
  struct Case {
    const char* what;
    QRect saved;
    QList<QRect> screens;
    QRect expected;
  } cases[] = {
      {"kept", {100, 80, 800, 600}, {left}, {100, 80, 800, 600}},
      {"on the second screen", {2000, 100, 800, 600}, {left, right}, {2000, 100, 800, 600}},
      {"screen gone: centred on the one left", {2000, 100, 800, 600}, {left}, {560, 240, 800, 600}},
      {"only a sliver shows: centred", {1900, 500, 800, 600}, {left}, {560, 240, 800, 600}},
      {"top edge above the screen", {100, -200, 800, 600}, {left}, {560, 240, 800, 600}},
      {"larger than the screen: shrunk", {0, 0, 3000, 2000}, {left}, {0, 0, 1920, 1080}},
      {"nothing saved", {}, {left}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(placedOnScreens(c.saved, c.screens), c.expected) << c.what;
}

}  // namespace
}  // namespace kav::test
