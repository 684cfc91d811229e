#include "core/api/api_client.h"
#include "core/auth/auth_controller.h"
#include "core/auth/auth_repository.h"
#include "core/auth/token_storage.h"
#include "support/await_task.h"
#include "support/fake_http_server.h"
#include "support/fresh_process.h"

#include <QTest>
#include <gmock/gmock.h>

namespace kav::test {
namespace {

// No credential store at all: there is nothing to read, so the user is signed out and no
// token-less request goes out; nothing falls back to storing secrets elsewhere.
void signOutWithoutKeychain() {
  FakeHttpServer backend;
  ApiClient api(ApiClientConfig{.baseUrl = backend.url()});
  TokenStorage tokens(QStringLiteral("KavendumTest-no-keychain"));
  AuthRepository repository(api, tokens);

  EXPECT_EQ(awaitTask(tokens.readToken()), std::nullopt);
  AuthController controller(repository);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.state().isLoading(); }, 10'000));
  EXPECT_TRUE(controller.state() == AuthState::data(std::nullopt));
  EXPECT_TRUE(backend.requests().isEmpty());

  awaitTask(controller.signOut());
  awaitTask(tokens.clearAll());
  EXPECT_FALSE(controller.signedIn());
}

// In a process of its own: the bus connection a process makes first is the one it keeps, so a bus
// that is not there would stay missing for every keychain test after this one, and one that is
// there would make this test see it.
TEST(WithoutKeychainTest, TheSessionIsSignedOutAndClearingStillCompletes) {
  expectInFreshProcess([] {
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kavendum-test-bus");
    signOutWithoutKeychain();
  });
}

}  // namespace
}  // namespace kav::test
