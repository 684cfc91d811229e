/*
 * Gives each test a keychain service name of its own, a fake backend and the client, storage and
 * repository built on them. SetUp probes the keychain first and skips the test when it cannot be
 * written; TearDown removes whatever the test left. The helpers write and read entries through the
 * keychain functions directly, so they check TokenStorage from outside rather than through itself.
 */
#pragma once

#include "core/api/api_client.h"
#include "core/auth/auth_controller.h"
#include "core/auth/auth_repository.h"
#include "core/auth/keychain_jobs.h"
#include "core/auth/token_storage.h"
#include "support/await_task.h"
#include "support/fake_http_server.h"

#include <QCoreApplication>
#include <QTest>
#include <gmock/gmock.h>

namespace kav::test {

// What a locked keyring does: every delete answers success and the entry stays.
class LockedTokenStorage final : public TokenStorage {
 public:
  using TokenStorage::TokenStorage;

 protected:
  QCoro::Task<QKeychain::Error> removeEntry(QString) override { co_return QKeychain::NoError; }
};

// A real credential store under a service name of this test alone, a loopback backend and the
// session objects wired to both.
class KeychainFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Static, because the test framework builds a new fixture object for each test. In process
    // 4711 the second test gets "KavendumTest-4711-2", so neither tests nor parallel runs share
    // entries.
    static int counter = 0;
    m_service = QStringLiteral("KavendumTest-%1-%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    const QKeychain::Error probe = awaitTask(keychain::write(m_service, QStringLiteral("probe"), QStringLiteral("1")));
    // The skip returns from SetUp, so tokens and repository stay null and the test body does not
    // run.
    if (probe != QKeychain::NoError)
      GTEST_SKIP() << "No Secret Service on the session bus; run inside scripts/test-env.sh";
    awaitTask(keychain::remove(m_service, QStringLiteral("probe")));
    tokens = std::make_unique<TokenStorage>(m_service);
    repository = std::make_unique<AuthRepository>(api, *tokens);
  }

  void TearDown() override {
    // TearDown also runs after a skip; null tokens then mean that there is nothing to remove.
    if (!tokens) return;
    for (const QString& key : TokenStorage::allKeys()) awaitTask(keychain::remove(m_service, key));
  }

  void store(const QString& key, const QString& value) {
    // A failed assertion leaves only this helper; the calling test carries on.
    ASSERT_EQ(awaitTask(keychain::write(m_service, key, value)), QKeychain::NoError);
  }
  void storeAllKeys() {
    store(TokenStorage::sessionTokenKey, QStringLiteral("tok-1"));
    store(TokenStorage::appleUserIdKey, QStringLiteral("apple-1"));
    store(TokenStorage::appleNameKey, QStringLiteral("Ann"));
    store(TokenStorage::appleEmailKey, QStringLiteral("ann@example.com"));
  }
  bool isStored(const QString& key) {
    // Any read error counts as not stored, not only a missing entry.
    return awaitTask(keychain::read(m_service, key)).error == QKeychain::NoError;
  }

  // Waits until the controller has left its loading state.
  static void waitSettled(const AuthController& controller) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.state().isLoading(); }, 10'000));
  }

  // The order matters: api takes its address from backend, so backend must be constructed first.
  // Destruction runs in reverse, so the repository goes before the tokens and api it was built
  // from.
  FakeHttpServer backend;
  ApiClient api{ApiClientConfig{.baseUrl = backend.url()}};
  std::unique_ptr<TokenStorage> tokens;
  std::unique_ptr<AuthRepository> repository;

 private:
  QString m_service;
};

}  // namespace kav::test
