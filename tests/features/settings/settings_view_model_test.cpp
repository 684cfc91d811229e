/*
 * Checks the decisions behind the settings page without QML: which sections appear, and how logout
 * and account deletion run. The view model listens to an AuthController, which uses a real
 * credential store and a local backend, and moves the router home when the session has ended.
 * Deletion takes two calls, deleteAccount to open the question and answerDeletion to settle it.
 * Logout and a confirmed deletion go on after the call returns, so the tests wait for a route or a
 * message before they look at the rest. The failing store and the destroyed model show what must
 * stay unchanged.
 */
#include "core/navigation/router.h"
#include "core/auth/keychain_fixture.h"
#include "features/settings/settings_view_model.h"

#include <QSignalSpy>
#include "support/qt_checks_in_gtest.h"

namespace kav::test {
namespace {

const QString accountMePath = QStringLiteral("/api/auth/me");
const QString accountDeletePath = QStringLiteral("/api/auth/delete-account");

// The settings page's flow over the real session objects: credential store, loopback backend.
class SettingsFlow : public KeychainFixture {
 protected:
  void SetUp() override {
    KeychainFixture::SetUp();
    // After a skip in the base there is no repository to work with, so the routes are not set up
    // either.
    if (IsSkipped()) return;
    router.go("/home");
    router.push("/settings");
  }

  // Stores the keys and sets the answer before building the controller, because restoring starts
  // in its constructor. It returns after the session has settled, so callers can act at once. The
  // caller must destroy its view model before this controller.
  std::unique_ptr<AuthController> signedInController() {
    storeAllKeys();
    backend.answer("GET", accountMePath, {.status = 200, .body = R"({"user":{"id":"9","email":"ann@example.com"}})"});
    auto controller = std::make_unique<AuthController>(*repository);
    waitSettled(*controller);
    EXPECT_TRUE(controller->signedIn());
    return controller;
  }

  void expectAllKeysStored(bool stored) {
    for (const QString& key : TokenStorage::allKeys()) EXPECT_EQ(isStored(key), stored) << key.toStdString();
  }

  // A fixture member, so it outlives the models created in the test bodies. It is separate from
  // the process-wide router.
  Router router{nullptr};
};

TEST_F(SettingsFlow, SignedOutShowsTheThreeInformationalSectionsOnly) {
  AuthController controller(*repository);
  // Built before the session has settled, so the model has to pass through the restoring state as
  // it does when the page opens early.
  SettingsViewModel model(controller, router);
  waitSettled(controller);

  EXPECT_EQ(model.sectionNames(), (QStringList{"Defaults", "Storage", "About"}));
  EXPECT_FALSE(model.accountVisible());
  // No account, nothing to ask about.
  model.deleteAccount();
  EXPECT_FALSE(model.confirmingDeletion());
  model.logout();
  // Logging out without a session must not start work, or the page would stay busy with nothing to
  // end it.
  EXPECT_FALSE(model.busy());
  EXPECT_EQ(router.stack(), (QStringList{"/home", "/settings"}));
}

TEST_F(SettingsFlow, TheAccountSectionFollowsTheSession) {
  storeAllKeys();
  backend.answer("GET", accountMePath, {.status = 200, .body = R"({"user":{"id":"9"}})"});
  AuthController controller(*repository);
  SettingsViewModel model(controller, router);
  QSignalSpy changes(&model, &SettingsViewModel::accountVisibleChanged);
  EXPECT_FALSE(model.accountVisible());  // still restoring

  waitSettled(controller);
  // At least one signal, since the number of steps on the way to a settled session doesn't matter;
  // the final value does.
  EXPECT_GE(changes.size(), 1);
  EXPECT_TRUE(model.accountVisible());
  EXPECT_EQ(model.sectionNames(), (QStringList{"Defaults", "Storage", "About", "Account"}));
}

TEST_F(SettingsFlow, LogoutForgetsTheTokenThenGoesHome) {
  auto controller = signedInController();
  SettingsViewModel model(*controller, router);

  model.logout();
  // Busy is set before logout() returns, so the buttons are blocked from the first moment.
  EXPECT_TRUE(model.busy());
  QTRY_COMPARE(router.stack(), QStringList{"/home"});
  EXPECT_FALSE(model.busy());
  EXPECT_FALSE(model.accountVisible());
  EXPECT_FALSE(isStored(TokenStorage::sessionTokenKey));
  // Logout removes the session token but leaves the Apple user id; only a deletion removes all the
  // keys.
  EXPECT_TRUE(isStored(TokenStorage::appleUserIdKey));
  EXPECT_TRUE(backend.requestsTo(accountDeletePath).isEmpty());
}

TEST_F(SettingsFlow, ALockedKeyringKeepsTheSessionAndLogoutAndDeletionSaySo) {
  storeAllKeys();
  backend.answer("GET", accountMePath, {.status = 200, .body = R"({"user":{"id":"9"}})"});
  backend.answer("DELETE", accountDeletePath, {.status = 200, .body = "{}"});
  // Works on the same service name as the normal store, so it can read the keys stored above and
  // restore the session, but it does not carry out removals.
  LockedTokenStorage refusing(tokens->serviceName());
  AuthRepository refusingRepository(api, refusing);
  AuthController controller(refusingRepository);
  waitSettled(controller);
  ASSERT_TRUE(controller.signedIn());
  SettingsViewModel model(controller, router);
  QSignalSpy messages(&model, &SettingsViewModel::messageRequested);

  model.logout();
  QTRY_COMPARE(messages.size(), 1);
  EXPECT_EQ(messages[0][0].toString(), QStringLiteral("Could not sign out. Please try again."));
  EXPECT_FALSE(model.busy());
  EXPECT_TRUE(controller.signedIn());
  EXPECT_TRUE(model.accountVisible());
  EXPECT_EQ(router.stack(), (QStringList{"/home", "/settings"}));
  EXPECT_TRUE(isStored(TokenStorage::sessionTokenKey));
  // The buttons work again; a deletion the store does not carry out says so too.
  model.logout();
  QTRY_COMPARE(messages.size(), 2);
  EXPECT_FALSE(model.busy());
  model.deleteAccount();
  model.answerDeletion(true);
  // The backend agrees to the deletion, but the keys can't be removed. The user is told it failed,
  // and the session, route and token stay as they were.
  QTRY_COMPARE(messages.size(), 3);
  EXPECT_EQ(messages[2][0].toString(), SettingsViewModel::deletionFailedMessage);
  EXPECT_TRUE(controller.signedIn());
  EXPECT_EQ(router.stack(), (QStringList{"/home", "/settings"}));
  EXPECT_TRUE(isStored(TokenStorage::sessionTokenKey));
}

TEST_F(SettingsFlow, CancellingTheDeletionChangesNothing) {
  auto controller = signedInController();
  SettingsViewModel model(*controller, router);
  // Created after SetUp has set the routes, so a count of 0 means that cancelling caused no
  // navigation, not even one that was undone.
  QSignalSpy routes(&router, &Router::stackChanged);

  model.deleteAccount();
  EXPECT_TRUE(model.confirmingDeletion());
  EXPECT_FALSE(model.busy());
  model.answerDeletion(false);
  EXPECT_FALSE(model.confirmingDeletion());
  // Gives a request sent by mistake time to reach the backend before its absence is checked.
  QTest::qWait(100);

  EXPECT_TRUE(controller->signedIn());
  EXPECT_TRUE(model.accountVisible());
  expectAllKeysStored(true);
  EXPECT_TRUE(backend.requestsTo(accountDeletePath).isEmpty());
  EXPECT_EQ(routes.size(), 0);
  // A late second answer is not a yes.
  model.answerDeletion(true);
  QTest::qWait(100);
  EXPECT_TRUE(backend.requestsTo(accountDeletePath).isEmpty());
}

TEST_F(SettingsFlow, ConfirmedDeletionAsksTheBackendRemovesEveryKeyAndGoesHome) {
  backend.answer("DELETE", accountDeletePath, {.status = 200, .body = "{}"});
  auto controller = signedInController();
  SettingsViewModel model(*controller, router);

  model.deleteAccount();
  model.answerDeletion(true);
  EXPECT_TRUE(model.busy());
  QTRY_COMPARE(router.stack(), QStringList{"/home"});

  expectAllKeysStored(false);
  const auto deletes = backend.requestsTo(accountDeletePath);
  ASSERT_EQ(deletes.size(), 1);
  EXPECT_EQ(deletes[0].method, "DELETE");
  // The header must carry the stored token, so the request has to be built before the keys are
  // removed.
  EXPECT_EQ(deletes[0].header("Authorization"), "Bearer tok-1");
  EXPECT_FALSE(model.accountVisible());
  EXPECT_FALSE(model.busy());
}

TEST_F(SettingsFlow, ALeftScreenDoesNotNavigateWhenTheDeletionEnds) {
  // The held answer keeps the deletion in flight until release(), so the model can be destroyed at
  // a known point in between.
  backend.answer("DELETE", accountDeletePath, {.status = 200, .body = "{}", .hold = true});
  auto controller = signedInController();
  auto model = std::make_unique<SettingsViewModel>(*controller, router);
  model->deleteAccount();
  model->answerDeletion(true);
  // Waits until the backend has the request; destroying the model earlier might test a deletion
  // that had not begun.
  QTRY_COMPARE(backend.heldCount(), 1);

  model.reset();
  backend.release();

  // The controller finishes the deletion without the model: the session ends and the keys go. Only
  // the step home belonged to the page, so the route stays.
  QTRY_VERIFY(!controller->signedIn());
  expectAllKeysStored(false);
  EXPECT_EQ(router.stack(), (QStringList{"/home", "/settings"}));
}

}  // namespace
}  // namespace kav::test
