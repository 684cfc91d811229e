/*
 * Runs the complete settings screen, in QML, against a session restored from stored keys and a
 * local backend. A controller is settled and installed as the process-wide one before the view is
 * built, and the view then shows either the sign-in choices or the account section. Clicks go
 * through the real dialog, and the outcome is checked in four places: the view, the route stack,
 * the credential store and the requests the backend received. The router and prepared services are
 * shared by the process, so SetUp resets the route.
 */
#include "app/composition_root.h"
#include "core/navigation/router.h"
#include "core/auth/keychain_fixture.h"
#include "core/design/quick_fixture.h"
#include "support/temp_app_directories.h"
#include "support/qt_checks_in_gtest.h"

namespace kav::test {
namespace {

Router& router() { return *ProcessSingleton<Router>::instance(); }

const QByteArray kScreen = "import QtQuick\nimport Kavendum.Settings\nSettingsScreen {}\n";

// Finds headings by the objectName prefix set in QML, not by their text, so other capitals on the
// page don't count. The order is the one findItems returns.
QStringList headings(const QuickView& view) {
  QStringList shown;
  for (QQuickItem* item : findItems(view.root(), [](QQuickItem* item) {
         return item->isVisible() && item->objectName().startsWith("sectionHeading:");
       }))
    shown << item->property("text").toString();
  return shown;
}

// The real settings screen over a real credential store and a loopback backend.
class SettingsScreenTest : public KeychainFixture {
 protected:
  void SetUp() override {
    KeychainFixture::SetUp();
    // A skip in the base SetUp ends only that function, so this one has to stop by itself;
    // otherwise it would go on without a credential store.
    if (IsSkipped()) return;
    prepareQuick();
    static TempAppDirectories directories;
    // Preparation happens once per process. The folders are static as well because the services
    // keep using them after this test.
    static const bool prepared = [] {
      prepareKavendum(directories, {.preferencesFile = directories.applicationSupport() + "/preferences.ini"});
      return true;
    }();
    (void)prepared;
    router().go("/home");
    router().push("/settings");
  }
  void TearDown() override {
    // The singleton holds a bare pointer to a controller that the finished test body owned, so it
    // is cleared before anything else can look it up.
    ProcessSingleton<AuthController>::setInstance(nullptr);
    KeychainFixture::TearDown();
  }

  // Waits until the stored session has been restored, then installs the controller, so a view
  // built afterwards starts from the final state. The caller owns the result and must keep it
  // longer than the view.
  std::unique_ptr<AuthController> installController() {
    auto controller = std::make_unique<AuthController>(*repository);
    waitSettled(*controller);
    ProcessSingleton<AuthController>::setInstance(controller.get());
    return controller;
  }
};

TEST_F(SettingsScreenTest, SignedOutShowsExactlyTheThreeInformationalSections) {
  auto controller = installController();
  // A wide and a narrow window, so that neither layout drops a section.
  for (const QSize size : {QSize(1280, 800), QSize(412, 892)}) {
    QuickView view(kScreen, size);
    EXPECT_EQ(headings(view), (QStringList{"DEFAULTS", "STORAGE", "ABOUT"})) << size.width();
    EXPECT_NE(view.accessible("Default video preset"), nullptr);
    EXPECT_NE(view.accessible("Terms of Service"), nullptr);
    EXPECT_EQ(view.accessible("Logout"), nullptr);
    EXPECT_EQ(view.accessible("Delete Account"), nullptr);
    EXPECT_NE(view.accessible("Sign in"), nullptr);
    EXPECT_NE(view.accessible("Create account"), nullptr);
  }
}

TEST_F(SettingsScreenTest, DeletionAsksFirstAndOnlyAYesDeletesAndGoesHome) {
  // Keys and answers come before the controller, which reads the store and asks the backend as
  // soon as it is built.
  storeAllKeys();
  backend.answer("GET", "/api/auth/me", {.status = 200, .body = R"({"user":{"id":"9"}})"});
  backend.answer("DELETE", "/api/auth/delete-account", {.status = 200, .body = "{}"});
  auto controller = installController();
  ASSERT_TRUE(controller->signedIn());
  QuickView view(kScreen, {412, 892});
  EXPECT_EQ(headings(view), (QStringList{"DEFAULTS", "STORAGE", "ABOUT", "ACCOUNT"}));
  ASSERT_NE(view.accessible("Logout"), nullptr);
  EXPECT_EQ(view.accessible("Sign in"), nullptr);

  QQuickItem* dialogItem = nullptr;
  click(view.accessible("Delete Account"));
  QObject* dialog = view.root()->findChild<QObject*>("deleteAccountDialog");
  ASSERT_NE(dialog, nullptr);
  // Waits for "opened", which is set when the opening transition is over; a click during the
  // transition could miss its button.
  QTRY_VERIFY(dialog->property("opened").toBool());
  dialogItem = dialog->property("contentItem").value<QQuickItem*>();
  ASSERT_NE(dialogItem, nullptr);
  // A popup lives in the window's overlay and not under the screen, so its buttons are searched
  // from the window's own root item.
  QQuickItem* overlay = dialogItem->window()->contentItem();
  ASSERT_NE(byAccessibleName(overlay, "Delete account?"), nullptr);
  click(byAccessibleName(overlay, "Cancel"));
  QTRY_VERIFY(!dialog->property("visible").toBool());
  // The absence of a request can't be waited for, so this gives a wrongly sent one time to arrive
  // before the checks.
  QTest::qWait(100);
  EXPECT_TRUE(controller->signedIn());
  EXPECT_TRUE(backend.requestsTo("/api/auth/delete-account").isEmpty());
  for (const QString& key : TokenStorage::allKeys()) EXPECT_TRUE(isStored(key)) << key.toStdString();
  EXPECT_EQ(router().stack(), (QStringList{"/home", "/settings"}));
  EXPECT_NE(view.accessible("Delete Account"), nullptr);

  click(view.accessible("Delete Account"));
  QTRY_VERIFY(dialog->property("opened").toBool());
  click(byAccessibleName(overlay, "Delete"));
  // Going home is the last visible step of a deletion, so waiting for it first lets the stored
  // keys be checked directly.
  QTRY_COMPARE(router().stack(), QStringList{"/home"});
  for (const QString& key : TokenStorage::allKeys()) EXPECT_FALSE(isStored(key)) << key.toStdString();
  EXPECT_EQ(backend.requestsTo("/api/auth/delete-account").size(), 1);
  QTRY_VERIFY(view.accessible("Delete Account") == nullptr);
  EXPECT_EQ(headings(view), (QStringList{"DEFAULTS", "STORAGE", "ABOUT"}));
}

}  // namespace
}  // namespace kav::test
