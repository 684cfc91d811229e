/*
 * Drives ApiClient over real loopback connections. FakeHttpServer gives prepared answers by method
 * and path and records the requests, so a test can check both what was sent and what the client
 * made of the reply. awaitTask runs a request to its end, and failureOf does the same but hands
 * back the ApiError it threw. SilentServer stands for a backend that accepts and never replies,
 * closedPortUrl for one that is not running. Answers marked as held stay back until release(),
 * which lets a test act while a request is in flight.
 */
#include "core/api/api_client.h"
#include "support/await_task.h"
#include "support/fake_http_server.h"

#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gmock/gmock.h>

using kav::ApiCancelHandle;
using kav::ApiClient;
using kav::ApiClientConfig;
using kav::ApiError;
using kav::ApiRequestOptions;
using kav::ApiResponse;
using kav::test::awaitTask;
using kav::test::FakeHttpServer;
using namespace std::chrono_literals;

namespace {

ApiClientConfig configFor(const QUrl& url) { return ApiClientConfig{.baseUrl = url}; }

// Runs a request to its end and returns the failure it ended with.
template <typename Task>
std::optional<ApiError> failureOf(Task&& task) {
  // Only ApiError is caught; another exception type passes through and fails the test. An empty
  // result means the request succeeded, so callers assert on it before reading the error.
  try {
    awaitTask(std::forward<Task>(task));
  } catch (const ApiError& error) {
    return error;
  }
  return std::nullopt;
}

// Accepts connections and reads what arrives, but never answers.
class SilentServer {
 public:
  SilentServer() {
    // Port 0 lets the system pick a free port, which url() then reads back from the listening
    // server.
    m_server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
      // One newConnection signal can stand for several waiting connections, so the loop takes them
      // until none is left.
      while (QTcpSocket* socket = m_server.nextPendingConnection())
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
    });
  }
  QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }

 private:
  QTcpServer m_server;
};

// An address where nothing listens.
QUrl closedPortUrl() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  // The port has to be read before close(), because a server that no longer listens reports port
  // 0.
  const quint16 port = probe.serverPort();
  probe.close();
  return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
}

TEST(ApiClientTest, SendsAcceptHeaderAndBearerTokenOnlyWhenGiven) {
  FakeHttpServer server;
  ASSERT_TRUE(server.isListening());
  server.answer("GET", "/api/auth/me", {.status = 200, .body = R"({"user":{"id":"7"}})"});
  ApiClient client(configFor(server.url()));

  ApiRequestOptions signedIn{.bearerToken = QStringLiteral("tok-1")};
  const ApiResponse reply = awaitTask(client.get(QStringLiteral("/api/auth/me"), signedIn));
  // The same client is used again without options, which shows that a token belongs to its request
  // and is not remembered for the next.
  awaitTask(client.get(QStringLiteral("/api/auth/me")));

  EXPECT_EQ(reply.statusCode, 200);
  EXPECT_EQ(reply.json().toObject().value("user").toObject().value("id").toString(), "7");
  ASSERT_EQ(server.requests().size(), 2);
  EXPECT_EQ(server.requests()[0].method, "GET");
  EXPECT_EQ(server.requests()[0].header("Accept"), "application/json");
  EXPECT_EQ(server.requests()[0].header("Authorization"), "Bearer tok-1");
  EXPECT_EQ(server.requests()[1].header("Accept"), "application/json");
  EXPECT_FALSE(server.requests()[1].hasHeader("Authorization"));
}

TEST(ApiClientTest, PostSendsTheBodyAsGivenAndDeleteUsesItsVerb) {
  FakeHttpServer server;
  server.answer("POST", "/api/convert/html", {.status = 200, .body = "bytes", .contentType = "video/mp4"});
  server.answer("DELETE", "/api/auth/delete-account", {.status = 204, .body = {}});
  ApiClient client(configFor(server.url()));

  // Key order matters to the backend, so the client must not re-serialise.
  const QByteArray body = R"({"url":"https://a.example","width":1080,"durationMs":12000})";
  const ApiResponse reply = awaitTask(client.post(QStringLiteral("/api/convert/html"), body));
  // A 204 with an empty body has to count as success: an ApiError thrown here would end the test.
  const ApiResponse deleted = awaitTask(client.deleteResource(QStringLiteral("/api/auth/delete-account")));

  EXPECT_EQ(reply.body, "bytes");
  // A body that is not JSON makes json() undefined instead of throwing, so binary replies such as
  // a video can be read through body.
  EXPECT_TRUE(reply.json().isUndefined());
  EXPECT_EQ(deleted.statusCode, 204);
  ASSERT_EQ(server.requests().size(), 2);
  EXPECT_EQ(server.requests()[0].body, body);
  EXPECT_EQ(server.requests()[0].header("Content-Type"), "application/json");
  EXPECT_EQ(server.requests()[1].method, "DELETE");
}

TEST(ApiClientTest, PathsResolveBelowTheBaseAddressAndNeverLeaveIt) {
  struct Case {
    const char* base;
    const char* path;
    const char* expected;  // nullptr: refused
  };
  // Plain URL resolution would not do here: it would drop /v1 from the base, as /api/x starts at
  // the root, and would take //evil.example/steal as a new host. A trailing slash on the base must
  // not double up either.
  const Case cases[] = {
      {"http://127.0.0.1:8080", "/api/auth/me", "http://127.0.0.1:8080/api/auth/me"},
      {"http://127.0.0.1:8080/", "/api/auth/me", "http://127.0.0.1:8080/api/auth/me"},
      {"https://backend.example/v1", "/api/x", "https://backend.example/v1/api/x"},
      {"http://127.0.0.1:8080", "api/auth/me", nullptr},
      {"http://127.0.0.1:8080", "//evil.example/steal", nullptr},
      {"http://127.0.0.1:8080", "http://evil.example/steal", nullptr},
      {"http://127.0.0.1:8080", "/\\evil.example", nullptr},
      {"http://127.0.0.1:8080", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.base) + " + " + c.path);
    ApiClient client(configFor(QUrl(QString::fromUtf8(c.base))));
    if (c.expected) {
      EXPECT_EQ(client.urlFor(QString::fromUtf8(c.path)).toString().toStdString(), c.expected);
    } else {
      // The refusal is a std::invalid_argument, not an ApiError, and comes from building the
      // address, before anything is sent.
      EXPECT_THROW(client.urlFor(QString::fromUtf8(c.path)), std::invalid_argument);
    }
  }
}

TEST(ApiClientTest, FailuresCarryTheirKindStatusAndServerMessage) {
  FakeHttpServer server;
  server.answer("GET", "/api/auth/me", {.status = 401, .body = R"({"error":"Token expired"})", .extraHeaders = {{"WWW-Authenticate", "Bearer"}}});
  server.answer("GET", "/plain", {.status = 500, .body = "oops", .contentType = "text/plain"});
  // The byte 0xE9 opens a three-byte UTF-8 sequence, but a quote follows it, so this body is not
  // valid UTF-8.
  server.answer("GET", "/latin1", {.status = 400, .body = "{\"error\":\"caf\xE9\"}"});
  ApiClient client(configFor(server.url()));

  const auto refused = failureOf(client.get(QStringLiteral("/api/auth/me")));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->kind(), ApiError::Kind::badStatus);
  EXPECT_EQ(refused->statusCode(), 401);
  EXPECT_EQ(refused->serverMessage(), QStringLiteral("Token expired"));
  EXPECT_FALSE(refused->isTimeout());

  const auto plain = failureOf(client.get(QStringLiteral("/plain")));
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->statusCode(), 500);
  EXPECT_EQ(plain->body(), "oops");
  // Without a JSON error field there is no server message, though the raw body stays available on
  // the error.
  EXPECT_EQ(plain->serverMessage(), std::nullopt);

  const auto notUtf8 = failureOf(client.get(QStringLiteral("/latin1")));
  ASSERT_TRUE(notUtf8);
  EXPECT_EQ(notUtf8->serverMessage(), std::nullopt);

  ApiClient offline(configFor(closedPortUrl()));
  const auto unreachable = failureOf(offline.get(QStringLiteral("/api/auth/me")));
  ASSERT_TRUE(unreachable);
  EXPECT_EQ(unreachable->kind(), ApiError::Kind::connectionFailed);
  // No HTTP reply arrived, so the status is 0 and kind() is what tells the failures apart.
  EXPECT_EQ(unreachable->statusCode(), 0);
}

TEST(ApiClientTest, ASilentServerEndsInAReceiveTimeoutAndARequestMayShortenIt) {
  SilentServer silent;
  ApiClient quick(ApiClientConfig{.baseUrl = silent.url(), .connectTimeout = 200ms, .receiveTimeout = 200ms});
  const auto timedOut = failureOf(quick.get(QStringLiteral("/api/auth/me")));
  ASSERT_TRUE(timedOut);
  // The system completes the loopback connection by itself, so the connect limit is met and the
  // wait for a reply is what runs out.
  EXPECT_EQ(timedOut->kind(), ApiError::Kind::receiveTimeout);
  EXPECT_TRUE(timedOut->isTimeout());

  // The client's own limit is long; the request's replaces it.
  ApiClient patient(ApiClientConfig{.baseUrl = silent.url(), .connectTimeout = 60s, .receiveTimeout = 60s});
  // The send limit stays at 60 s, so only the shortened receive limit can end this request early.
  ApiRequestOptions options{.sendTimeout = 60s, .receiveTimeout = 200ms};
  const auto posted = failureOf(patient.post(QStringLiteral("/api/convert/html"), QByteArray("{}"), options));
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->kind(), ApiError::Kind::receiveTimeout);
}

TEST(ApiClientTest, CancelAbortsARequestInFlightAndABeforehandCancelSendsNothing) {
  FakeHttpServer server;
  server.answer("POST", "/api/convert/html", {.status = 200, .body = "late", .hold = true});
  ApiClient client(configFor(server.url()));

  auto handle = ApiCancelHandle::create();
  ApiRequestOptions options{.cancelHandle = handle};
  auto task = client.post(QStringLiteral("/api/convert/html"), QByteArray("{}"), options);
  // The task already runs up to its first wait when post() is called. Waiting for the held answer
  // makes sure the cancel hits a request the server has received.
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.heldCount() == 1; }));
  handle->cancel();
  const auto cancelled = failureOf(std::move(task));
  ASSERT_TRUE(cancelled);
  EXPECT_EQ(cancelled->kind(), ApiError::Kind::cancelled);
  server.release();

  // The options still carry the cancelled handle. A handle stays cancelled, so a new request needs
  // a new one.
  const auto early = failureOf(client.post(QStringLiteral("/api/convert/html"), QByteArray("{}"), options));
  ASSERT_TRUE(early);
  EXPECT_EQ(early->kind(), ApiError::Kind::cancelled);
  // The count is still 1: the second post ended before reaching the server.
  EXPECT_EQ(server.requests().size(), 1);
}

TEST(ApiClientTest, ARedirectToAnotherOriginIsNotFollowedSoTheTokenStaysHome) {
  FakeHttpServer elsewhere;
  elsewhere.answer("GET", "/steal", {.status = 200, .body = "{}"});
  FakeHttpServer backend;
  // The other server listens on its own port, which makes it a different origin even though the
  // host is the same.
  const QByteArray target = elsewhere.url().toString().toUtf8() + "/steal";
  backend.answer("GET", "/api/auth/me", {.status = 302, .body = {}, .extraHeaders = {{"Location", target}}});
  ApiClient client(configFor(backend.url()));

  ApiRequestOptions options{.bearerToken = QStringLiteral("secret")};
  const auto failure = failureOf(client.get(QStringLiteral("/api/auth/me"), options));

  ASSERT_TRUE(failure);
  // No request at all may arrive there, with or without the token; the caller sees the redirect as
  // a failure.
  EXPECT_TRUE(elsewhere.requests().isEmpty());
}

}  // namespace

// The fake backend itself: a held answer whose client hung up is dropped on release, since the
// connection's socket is deleted once it closes; other held answers still arrive.
TEST(FakeHttpServerTest, ReleaseSkipsHeldAnswersWhoseClientHungUp) {
  FakeHttpServer server;
  server.answer("GET", "/held", {.status = 200, .body = "late", .hold = true});
  QNetworkAccessManager network;
  QNetworkReply* abandoned = network.get(QNetworkRequest(server.url().resolved(QUrl("/held"))));
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.heldCount() == 1; }, 5000));
  abandoned->abort();
  abandoned->deleteLater();
  // Let the server see the closed connection and delete its socket.
  QTest::qWait(200);

  QNetworkReply* waiting = network.get(QNetworkRequest(server.url().resolved(QUrl("/held"))));
  // The count of 2 includes the abandoned answer, which stays held after its client has gone. That
  // way release() meets both kinds in one pass.
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.heldCount() == 2; }, 5000));
  server.release();
  ASSERT_TRUE(QTest::qWaitFor([&] { return waiting->isFinished(); }, 5000));
  EXPECT_EQ(waiting->readAll(), "late");
  waiting->deleteLater();
}
