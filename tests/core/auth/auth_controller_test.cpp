/*
 * Restores a session, signs out and deletes the account through AuthController, against a fake
 * HTTP backend and a real keychain, then checks both the controller's state and the entries left
 * in the keychain. Constructing a controller starts the restore, so a test stores its keys and
 * sets the backend's answers before that. waitSettled marks the end of the restore; state read
 * earlier may still be loading. awaitTask runs the sign-out and deletion coroutines to their end
 * and passes on what they throw, so a bare call also checks that nothing was thrown.
 */
#include "keychain_fixture.h"

#include <QSignalSpy>

namespace kav::test {
namespace {

const QString mePath = QStringLiteral("/api/auth/me");
const QString deletePath = QStringLiteral("/api/auth/delete-account");

using AuthControllerTest = KeychainFixture;

TEST_F(AuthControllerTest, ALockedKeyringThatKeepsTheTokenFailsSignOutAndDeletion) {
  storeAllKeys();
  backend.answer("GET", mePath, {.status = 200, .body = R"({"user":{"id":"9"}})"});
  backend.answer("DELETE", deletePath, {.status = 200, .body = "{}"});
  // Using the same service name as tokens lets this storage read the entries written by
  // storeAllKeys, and lets tokens really delete them further down.
  LockedTokenStorage locked(tokens->serviceName());
  AuthRepository lockedRepository(api, locked);
  AuthController controller(lockedRepository);
  waitSettled(controller);
  ASSERT_TRUE(controller.signedIn());

  // The delete itself answers NoError here, so the error can only come from noticing that the
  // token is still there afterwards.
  EXPECT_THROW(awaitTask(controller.signOut()), TokenStorageError);
  EXPECT_TRUE(controller.signedIn()) << "the session stays as shown";
  // The backend accepts the deletion with 200, so what throws is the local clearing. A deleted
  // account alone does not end the session while the token stays in the keyring.
  EXPECT_THROW(awaitTask(controller.deleteAccount()), TokenStorageError);
  EXPECT_TRUE(controller.signedIn());
  EXPECT_TRUE(isStored(TokenStorage::sessionTokenKey));

  // Once the token is really gone, the same read-back lets both succeed.
  awaitTask(tokens->clear());
  // The delete of this storage still removes nothing, but there is no token left to find, so
  // neither call throws now.
  awaitTask(locked.clear());
  awaitTask(lockedRepository.deleteAccount());
}

TEST_F(AuthControllerTest, WithoutAStoredTokenItSignsOutWithoutAskingTheBackend) {
  AuthController controller(*repository);
  // The restore cannot finish inside the constructor: loading is the state seen until the event
  // loop has run.
  EXPECT_TRUE(controller.state().isLoading());
  waitSettled(controller);

  // Data holding nullopt means settled and signed out, which is different from both loading and an
  // error.
  EXPECT_TRUE(controller.state() == AuthState::data(std::nullopt));
  EXPECT_FALSE(controller.signedIn());
  EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(AuthControllerTest, RestoresTheUserWithTheStoredToken) {
  store(TokenStorage::sessionTokenKey, QStringLiteral("tok-1"));
  // The reply carries both "sub" and "id". The expected identifier is "s-1", so "sub" wins;
  // replies elsewhere in these tests have only "id" and still sign in.
  backend.answer("GET", mePath, {.status = 200, .body = R"({"user":{"sub":"s-1","id":"9","email":"ann@example.com",
                                                     "name":"Ann","avatarUrl":"https://cdn.example/a.png"}})"});
  AuthController controller(*repository);
  QSignalSpy changes(&controller, &AuthController::stateChanged);
  waitSettled(controller);

  const SessionUser expected{
      .identifier = "s-1", .email = "ann@example.com", .displayName = "Ann", .pictureUrl = "https://cdn.example/a.png"};
  ASSERT_TRUE(controller.currentSession());
  EXPECT_TRUE(*controller.currentSession() == (AuthSession{.token = "tok-1", .user = expected}));
  EXPECT_TRUE(controller.signedIn());
  EXPECT_TRUE(controller.viewState().signedIn);
  // The spy is attached after construction, so the single change it counts is the step from
  // loading to the session.
  EXPECT_EQ(changes.size(), 1);
  ASSERT_EQ(backend.requests().size(), 1);
  EXPECT_EQ(backend.requests()[0].method, "GET");
  EXPECT_EQ(backend.requests()[0].header("Authorization"), "Bearer tok-1");
}

// A reply without a usable user ends as plain signed out, not as an error, and the token survives
// so that a later start can try again. Even a 401 does not delete it.
TEST_F(AuthControllerTest, AnUnusableReplySignsOutForThisRunAndKeepsTheToken) {
  struct Case {
    const char* name;
    FakeHttpServer::Answer answer;
  };
  const Case cases[] = {
      {"no user member", {.status = 200, .body = R"({"ok":true})"}},
      {"user is null", {.status = 200, .body = R"({"user":null})"}},
      {"user is text", {.status = 200, .body = R"({"user":"ann"})"}},
      {"empty body", {.status = 200, .body = ""}},
      {"not JSON", {.status = 200, .body = "<html>", .contentType = "text/html"}},
      {"token refused", {.status = 401, .body = R"({"error":"expired"})"}},
      {"server failure", {.status = 500, .body = ""}},
  };
  store(TokenStorage::sessionTokenKey, QStringLiteral("tok-1"));
  // The restore runs once per controller, so each case needs a new one. The token is stored only
  // once, before the loop, so each case also depends on the earlier ones having kept it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backend.answer("GET", mePath, c.answer);
    AuthController controller(*repository);
    waitSettled(controller);
    EXPECT_TRUE(controller.state() == AuthState::data(std::nullopt));
    EXPECT_TRUE(isStored(TokenStorage::sessionTokenKey));
  }
}

TEST_F(AuthControllerTest, AnUnreachableBackendSignsOutAndKeepsTheToken) {
  store(TokenStorage::sessionTokenKey, QStringLiteral("tok-1"));
  // Nothing is expected to listen on port 1, so the request fails without any HTTP status, unlike
  // the 401 and 500 replies above.
  ApiClient offline(ApiClientConfig{.baseUrl = QUrl(QStringLiteral("http://127.0.0.1:1"))});
  AuthRepository offlineRepository(offline, *tokens);
  AuthController controller(offlineRepository);
  waitSettled(controller);

  EXPECT_TRUE(controller.state() == AuthState::data(std::nullopt));
  EXPECT_TRUE(isStored(TokenStorage::sessionTokenKey));
}

// Here "user" is an object but its name is a number. That is reported as an error and shown as
// failed, whereas a "user" that is null or text counts as no session.
TEST_F(AuthControllerTest, AUserOfTheWrongShapeIsAnErrorNotASession) {
  store(TokenStorage::sessionTokenKey, QStringLiteral("tok-1"));
  backend.answer("GET", mePath, {.status = 200, .body = R"({"user":{"id":"9","name":5}})"});
  AuthController controller(*repository);
  waitSettled(controller);

  EXPECT_TRUE(controller.state().hasError());
  EXPECT_FALSE(controller.signedIn());
  EXPECT_TRUE(controller.viewState().failed);
}

TEST_F(AuthControllerTest, SignOutForgetsOnlyTheTokenAndTellsNoOne) {
  storeAllKeys();
  backend.answer("GET", mePath, {.status = 200, .body = R"({"user":{"id":"9"}})"});
  AuthController controller(*repository);
  waitSettled(controller);
  ASSERT_TRUE(controller.signedIn());

  awaitTask(controller.signOut());

  EXPECT_TRUE(controller.state() == AuthState::data(std::nullopt));
  EXPECT_FALSE(isStored(TokenStorage::sessionTokenKey));
  EXPECT_TRUE(isStored(TokenStorage::appleUserIdKey));
  EXPECT_TRUE(isStored(TokenStorage::appleNameKey));
  EXPECT_TRUE(isStored(TokenStorage::appleEmailKey));
  // The one request is the GET of the restore; signing out adds none.
  EXPECT_EQ(backend.requests().size(), 1);
}

TEST_F(AuthControllerTest, DeleteAccountAsksTheBackendWithTheTokenAndForgetsAllKeys) {
  storeAllKeys();
  backend.answer("GET", mePath, {.status = 200, .body = R"({"user":{"id":"9"}})"});
  backend.answer("DELETE", deletePath, {.status = 200, .body = "{}"});
  AuthController controller(*repository);
  waitSettled(controller);

  awaitTask(controller.deleteAccount());

  EXPECT_TRUE(controller.state() == AuthState::data(std::nullopt));
  for (const QString& key : TokenStorage::allKeys()) EXPECT_FALSE(isStored(key)) << key.toStdString();
  const auto deletes = backend.requestsTo(deletePath);
  ASSERT_EQ(deletes.size(), 1);
  EXPECT_EQ(deletes[0].method, "DELETE");
  // The header proves that the token was read for the request before the keys were cleared.
  EXPECT_EQ(deletes[0].header("Authorization"), "Bearer tok-1");
}

TEST_F(AuthControllerTest, DeleteAccountWithoutATokenStillAsksTheBackendWithoutTheHeader) {
  // Without a session token the restore settles as signed out, yet deletion must still reach the
  // backend and clear the remaining Apple entry.
  store(TokenStorage::appleUserIdKey, QStringLiteral("apple-1"));
  backend.answer("DELETE", deletePath, {.status = 204, .body = {}});
  AuthController controller(*repository);
  waitSettled(controller);

  awaitTask(controller.deleteAccount());

  const auto deletes = backend.requestsTo(deletePath);
  ASSERT_EQ(deletes.size(), 1);
  EXPECT_FALSE(deletes[0].hasHeader("Authorization"));
  EXPECT_FALSE(isStored(TokenStorage::appleUserIdKey));
}

TEST_F(AuthControllerTest, DeleteAccountOfflineOrRefusedStillForgetsTheKeysHere) {
  storeAllKeys();
  ApiClient offline(ApiClientConfig{.baseUrl = QUrl(QStringLiteral("http://127.0.0.1:1"))});
  AuthRepository offlineRepository(offline, *tokens);
  // A refused connection must not escape as an exception, or the test would end here. The keys go
  // whether or not the backend heard the request.
  awaitTask(offlineRepository.deleteAccount());
  for (const QString& key : TokenStorage::allKeys()) EXPECT_FALSE(isStored(key)) << key.toStdString();

  // The first deletion emptied the keychain, so it is filled again; otherwise the checks after the
  // 500 reply would pass without proving anything.
  storeAllKeys();
  backend.answer("DELETE", deletePath, {.status = 500, .body = R"({"error":"busy"})"});
  awaitTask(repository->deleteAccount());
  for (const QString& key : TokenStorage::allKeys()) EXPECT_FALSE(isStored(key)) << key.toStdString();
}

TEST_F(AuthControllerTest, ARestoreThatEndsAfterSignOutDoesNotBringTheSessionBack) {
  store(TokenStorage::sessionTokenKey, QStringLiteral("tok-1"));
  backend.answer("GET", mePath, {.status = 200, .body = R"({"user":{"id":"9"}})", .hold = true});
  AuthController controller(*repository);
  // Waiting for the held request makes sure that the restore is under way, with its token already
  // read, when the sign-out happens.
  ASSERT_TRUE(QTest::qWaitFor([&] { return backend.heldCount() == 1; }, 10'000));

  awaitTask(controller.signOut());
  backend.release();
  // Attached after the sign-out, the spy sees only changes caused by the late reply.
  QSignalSpy changes(&controller, &AuthController::stateChanged);
  ASSERT_TRUE(QTest::qWaitFor([&] { return backend.heldCount() == 0; }));
  // The server letting go of the reply does not mean that the client has handled it. The extra
  // wait gives a wrongly restored session time to show up.
  QTest::qWait(100);

  EXPECT_TRUE(controller.state() == AuthState::data(std::nullopt));
  EXPECT_TRUE(changes.isEmpty());
}

}  // namespace
}  // namespace kav::test
