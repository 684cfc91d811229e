/*
 * Tests the browser side of signing in: the listener that waits on a loopback port for the
 * redirect, the page address with its PKCE challenge, and the flow when no browser opens. A plain
 * socket plays the browser. The listener and the socket share one thread, so waiting has to keep
 * the event loop running for either to make progress.
 */
#include "core/auth/loopback_callback.h"
#include "core/auth/sign_in_flow.h"
#include "core/api/api_client.h"
#include "support/await_task.h"
#include "support/fake_url_opener.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace kav::test {
namespace {

// Sends one request head to the port and hands back the status line of the answer.
QByteArray statusOf(quint16 port, const QByteArray& target) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  // Blocking is fine at this point, as the system completes the connection before the listener
  // accepts it. A closed port gives an empty result.
  if (!socket.waitForConnected(5000)) return {};
  socket.write("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  QByteArray answer;
  // This wait must run the event loop, because the listener answers from the same thread. It also
  // ends when the connection closes without an answer.
  QTest::qWaitFor([&] {
    answer += socket.readAll();
    return answer.contains("\r\n") || socket.state() == QAbstractSocket::UnconnectedState;
  }, 5000);
  return answer.left(answer.indexOf("\r\n"));
}

TEST(LoopbackCallback, TakesOnlyTheCallbackWithItsStateThenClosesThePort) {
  LoopbackCallbackListener listener;
  ASSERT_TRUE(listener.listen());
  EXPECT_EQ(listener.redirectUri(), QStringLiteral("http://127.0.0.1:%1/callback").arg(listener.port()));
  std::optional<CallbackOutcome> outcome;
  // A named lambda: the coroutine reads its captures from the closure, which must outlive it.
  const auto wait = [&]() -> QCoro::Task<> {
    outcome = co_await listener.waitForCallback(QStringLiteral("s1"), std::chrono::minutes(1));
  };
  // The task starts at once and runs up to its co_await, so the listener already expects state
  // "s1" when the first request arrives.
  auto waiting = wait();
  // Kept in a variable for the last check, which needs the number after the listener has closed.
  const quint16 port = listener.port();
  // A wrong state, a missing state and a foreign path are each answered but do not end the wait,
  // so a stray request cannot use up the sign-in.
  EXPECT_EQ(statusOf(port, "/callback?code=c&state=other"), "HTTP/1.1 400 Bad Request");
  EXPECT_EQ(statusOf(port, "/callback?code=c"), "HTTP/1.1 400 Bad Request");
  EXPECT_EQ(statusOf(port, "/favicon.ico"), "HTTP/1.1 404 Not Found");
  EXPECT_FALSE(outcome);
  // A refusal with the right state is a valid callback: the browser gets 200 and the outcome
  // carries the error text.
  EXPECT_EQ(statusOf(port, "/callback?error=access_denied&state=s1"), "HTTP/1.1 200 OK");
  ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 5000));
  EXPECT_EQ(outcome->kind, CallbackOutcome::Kind::refused);
  EXPECT_EQ(outcome->error, QStringLiteral("access_denied"));
  EXPECT_EQ(statusOf(port, "/callback?code=c&state=s1"), QByteArray()) << "one callback only";
}

TEST(LoopbackCallback, TheSignInPageCarriesTheChallengeOfItsVerifier) {
  ApiClient api(ApiClientConfig{.baseUrl = QUrl(QStringLiteral("http://127.0.0.1:8080"))});
  const SignInRequest first = SignInRequest::generate();
  const SignInRequest second = SignInRequest::generate();
  EXPECT_NE(first.verifier, second.verifier);
  EXPECT_NE(first.state, second.state);
  // 43 characters is the shortest verifier that PKCE permits.
  EXPECT_GE(first.verifier.size(), 43);
  const QUrl page = first.pageUrl(api, true, QStringLiteral("http://127.0.0.1:5000/callback"));
  EXPECT_EQ(page.path(), QStringLiteral("/signup"));
  const QUrlQuery query(page);
  EXPECT_EQ(query.queryItemValue(QStringLiteral("code_challenge")), first.challenge);
  EXPECT_EQ(query.queryItemValue(QStringLiteral("code_challenge_method")), QStringLiteral("S256"));
  // The redirect address is percent-encoded inside the query, so it is fully decoded before
  // comparing.
  EXPECT_EQ(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded), QStringLiteral("http://127.0.0.1:5000/callback"));
  EXPECT_FALSE(page.toString().contains(first.verifier)) << "the verifier never leaves the app before the exchange";
}

TEST(LoopbackCallback, ASystemWithoutABrowserEndsTheSignInAtOnce) {
  ApiClient api(ApiClientConfig{.baseUrl = QUrl(QStringLiteral("http://127.0.0.1:8080"))});
  FakeUrlOpener opener;
  opener.setSucceeds(false);
  SignInFlow flow(api, opener);
  // With the opener reporting failure, no callback can come. The flow must return by itself and no
  // longer count as running.
  const SignInOutcome outcome = awaitTask(flow.run(false));
  EXPECT_FALSE(outcome.session);
  EXPECT_EQ(outcome.message, SignInFlow::browserMessage);
  EXPECT_FALSE(flow.running());
}

}  // namespace
}  // namespace kav::test
