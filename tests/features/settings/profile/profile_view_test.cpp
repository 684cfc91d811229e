/*
 * Drives the information page, its settings button and the temporary file row through real QML
 * screens, with clicks and key presses. The application's services are prepared once per process
 * and reached through singletons, so the tests share one router, one set of folders and one
 * keyboard help object. SetUp therefore puts the route back to "/home", and tests that change
 * other shared state restore it themselves. Results are read from item properties, the route
 * stack, a fake URL opener and the disk.
 */
#include "app/composition_root.h"
#include "core/navigation/router.h"
#include "core/design/quick_fixture.h"
#include "features/settings/settings_rows.h"
#include "core/widgets/keyboard_help.h"
#include "support/fake_url_opener.h"

#include <QFile>
#include "support/temp_app_directories.h"
#include "support/qt_checks_in_gtest.h"

namespace kav::test {
namespace {

// Dereferences the process-wide instance without a check, so it may be used only once the services
// are prepared, as SetUp does.
Router& router() { return *ProcessSingleton<Router>::instance(); }

class ProfileViewTest : public ::testing::Test {
 protected:
  // Built on first use and kept until the process ends, because the services prepared once in
  // SetUp go on using these paths in later tests.
  static TempAppDirectories& directories() {
    static TempAppDirectories folders;
    return folders;
  }

  void SetUp() override {
    prepareQuick();
    // The promotions slot needs its real services, as in the app.
    static const bool prepared = [] {
      prepareKavendum(directories(), {.preferencesFile = directories().applicationSupport() + "/preferences.ini"});
      return true;
    }();
    (void)prepared;
    router().go("/home");
  }

  // Collects the text of visible items in the order findItems returns them. The inherits check
  // also accepts types derived from QQuickText, and hidden texts are left out because the user
  // can't see them.
  static QStringList texts(QQuickItem* root) {
    QStringList shown;
    for (QQuickItem* item : findItems(root, [](QQuickItem* item) {
           return item->isVisible() && item->inherits("QQuickText") && item->metaObject()->indexOfProperty("text") >= 0;
         }))
      shown << item->property("text").toString();
    return shown;
  }
};

TEST_F(ProfileViewTest, TheInfoPageShowsTheBrandAndThePolicyAddressesInANarrowCentredColumn) {
  router().push("/profile");
  QuickView screen("import QtQuick\nimport Kavendum.Profile\nProfileScreen {}\n", {1280, 800});
  EXPECT_EQ(screen.named("appBarTitle")->property("text").toString(), "Info");
  const QStringList shown = texts(screen.root());
  for (const QString& expected :
       {QStringLiteral("Kavendum"), QStringLiteral("No account needed — every video is made locally on your device."),
        QStringLiteral("Privacy Policy"), privacyPolicyAddress(), QStringLiteral("Terms of Service"),
        termsOfServiceAddress()})
    EXPECT_TRUE(shown.contains(expected)) << expected.toStdString();

  QQuickItem* name = screen.accessible("Kavendum");  // the mark comes first, then the name
  ASSERT_NE(name, nullptr);
  // The row's parent is taken as the column, so wrapping the row in another item would make the
  // width and centre checks measure the wrong thing.
  QQuickItem* column = byAccessibleName(screen.root(), "Privacy Policy")->parentItem();
  EXPECT_LE(column->width(), 560);
  const QPointF left = column->mapToScene(QPointF(0, 0));
  // The window is 1280 wide, so its centre is 640. Left edge plus half the width must land there,
  // with one pixel allowed for rounding.
  EXPECT_NEAR(left.x() + column->width() / 2, 640, 1);

  click(screen.accessible("Back"));
  EXPECT_EQ(router().stack(), QStringList{"/home"});
}

TEST_F(ProfileViewTest, TheSettingsButtonPushesSettings) {
  QuickView button("import QtQuick\nimport Kavendum.Profile\nProfileSettingsButton {}\n", {120, 120});
  QQuickItem* settings = button.accessible("Settings");
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->property("iconName").toString(), "settings");
  click(settings);
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(router().stack(), (QStringList{"/home", "/settings"}));
}

TEST_F(ProfileViewTest, InfoRowsOpenTheBrowserAndTheShortcutsListByMouseAndByKeyboard) {
  FakeUrlOpener opener;
  // The process's own opener comes back afterwards rather than being dropped.
  UrlOpener* installed = ProcessSingleton<UrlOpener>::hasInstance() ? ProcessSingleton<UrlOpener>::instance() : nullptr;
  ProcessSingleton<UrlOpener>::setInstance(&opener);
  router().push("/profile");
  {
    // The inner block destroys the screen before the opener is put back, so the page does not
    // outlive the fake it calls.
    QuickView screen("import QtQuick\nimport Kavendum.Profile\nProfileScreen {}\n", {1280, 800});
    click(screen.accessible("Privacy Policy"));
    // Polls, because the address may reach the opener after the click has returned.
    QTRY_COMPARE(opener.opened(), QList<QUrl>{QUrl(privacyPolicyAddress())});

    // Reached by Tab, the row shows its ring and Enter opens it.
    QQuickItem* terms = screen.accessible("Terms of Service");
    ASSERT_NE(terms, nullptr);
    terms->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(screen.window(), Qt::Key_Return);
    QTRY_COMPARE(opener.opened().size(), 2);
    EXPECT_EQ(opener.opened().last(), QUrl(termsOfServiceAddress()));

    click(screen.accessible("Keyboard shortcuts"));
    QTRY_VERIFY(KeyboardHelp::instance()->shown());
    // The help object belongs to the process, so it is closed again for the tests that follow.
    KeyboardHelp::instance()->hide();
  }
  ProcessSingleton<UrlOpener>::setInstance(installed);
  router().go("/home");
}

TEST_F(ProfileViewTest, ClearTemporaryFilesReallyClearsAndSaysHowMuch) {
  const QString take = directories().temporary() + "/kavendum_narration_1700000000000.m4a";
  {
    // The block closes the file, which flushes its 3 * 1024 = 3072 bytes to disk before the row is
    // clicked. That size is the "3.0 KB" expected below.
    QFile file(take);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(3 * 1024, 'n'));
  }
  router().push("/settings");
  QuickView screen("import QtQuick\nimport Kavendum.Settings\nSettingsScreen {}\n", {1280, 800});
  QQuickItem* row = screen.accessible("Clear temporary files");
  ASSERT_NE(row, nullptr);
  click(row);
  // The page's snack floats in the window's overlay, above the screen.
  auto* snack = screen.root()->findChild<QQuickItem*>("pageSnackBar");
  ASSERT_NE(snack, nullptr);
  // The exact count also relies on the shared temporary folder holding no other leftovers. One
  // file takes the singular wording.
  QTRY_COMPARE(snack->property("message").toString(), QString::fromUtf8("Cleared 1 temporary file \u00b7 3.0 KB freed"));
  EXPECT_FALSE(QFile::exists(take));
  // The second click finds nothing left, which must give its own message and not a count of zero.
  click(row);
  QTRY_COMPARE(snack->property("message").toString(), QStringLiteral("No temporary files to clear"));
  router().go("/home");
}

}  // namespace
}  // namespace kav::test
