// The session header comes from the token in the real credential store, through the restored
// session of the auth controller (needs the Secret Service of scripts/test-env.sh; skips without).
#include "core/auth/keychain_fixture.h"
#include "features/html_to_video/html_to_video_service.h"
#include "support/fake_clock.h"
#include "support/temp_app_directories.h"

namespace kav::test {
namespace {

using HtmlToVideoSessionTest = KeychainFixture;

TEST_F(HtmlToVideoSessionTest, TheStoredTokenOfTheRestoredSessionIsSent) {
  store(TokenStorage::sessionTokenKey, QStringLiteral("tok-stored"));
  backend.answer("GET", "/api/auth/me", {.status = 200, .body = R"({"user":{"id":"42"}})"});
  backend.answer("POST", "/api/convert/html", {.status = 200, .body = "video", .contentType = "video/mp4"});
  AuthController auth(*repository);
  waitSettled(auth);
  ASSERT_TRUE(auth.signedIn());

  TempAppDirectories folders;
  FakeClock clock;
  HtmlToVideoService service(api, folders, clock, [&]() -> std::optional<QString> {
    const auto session = auth.currentSession();
    return session ? std::optional<QString>(session->token) : std::nullopt;
  });
  const HtmlToVideoRequest request{.url = QString("https://example.com"), .width = 1080, .height = 1080,
                                   .durationMs = 1000, .fps = 24};
  awaitTask(service.convert(request, ApiCancelHandle::create()));

  const auto sent = backend.requestsTo("/api/convert/html");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].header("Authorization"), "Bearer tok-stored");

  // Signed out for the rest of the run: the next request goes without it.
  awaitTask(auth.signOut());
  awaitTask(service.convert(request, ApiCancelHandle::create()));
  ASSERT_EQ(backend.requestsTo("/api/convert/html").size(), 2);
  EXPECT_FALSE(backend.requestsTo("/api/convert/html")[1].hasHeader("Authorization"));
}

}  // namespace
}  // namespace kav::test
