/*
 * Checks the server's HTTP layer at several depths. The head parser and the access log line are
 * called directly, a server process is driven over sockets, and one HttpServer is run inside the
 * test process so that its connection count can be read. RawClient sends bytes exactly as given
 * and keeps what comes back, which allows requests that are malformed, unfinished or pipelined.
 * Its sockets notice data and closing only while a wait is running, so the tests poll through
 * qWaitFor or the client's own waiting methods.
 */
#include "server/http/access_log.h"
#include "server/http/http_server.h"
#include "server/http/request_head.h"
#include "server_test_support.h"

#include <QTcpSocket>
#include <gtest/gtest.h>
#include <memory>

namespace kav::test {
namespace {

using server::HeadIncomplete;
using server::HeadRefusal;
using server::RequestHead;

// 0: a good head; otherwise the status it is refused with.
int statusFor(const QByteArray& head) {
  // An unfinished head gives -1, which is no HTTP status, so the table can tell "wait for more"
  // from a refusal.
  const auto parsed = server::parseRequestHead(head, server::RequestHeadLimits{});
  if (const auto* refusal = std::get_if<HeadRefusal>(&parsed)) return refusal->status;
  if (std::holds_alternative<HeadIncomplete>(parsed)) return -1;
  return 0;
}

// A head whose length can be read in two ways must be refused, not interpreted, because a wrong
// guess would make body bytes count as the next request.
TEST(RequestHeadParsing, RefusesEveryAmbiguousFraming) {
  const QByteArray host = "Host: a\r\n";
  struct Case {
    const char* what;
    QByteArray head;
    int status;
  };
  // Some rows sit just past a limit. 18446744073709551616 is one more than 64 unsigned bits can
  // hold and would wrap to 0. Host plus 100 short headers makes 101, only about 600 bytes of added
  // headers, so their number is refused and not their size. The last row has 20,480 bytes without
  // a line end and must be refused, not waited on. Two lengths are refused even when they agree.
  const QList<Case> cases{
      {"plain GET", "GET /api/promos HTTP/1.1\r\n" + host + "\r\n", 0},
      {"a body by length", "POST /x HTTP/1.1\r\n" + host + "Content-Length: 12\r\n\r\n", 0},
      {"HTTP/1.0 needs no Host", "GET / HTTP/1.0\r\n\r\n", 0},
      {"two lengths", "POST /x HTTP/1.1\r\n" + host + "Content-Length: 5\r\nContent-Length: 5\r\n\r\n", 400},
      {"a negative length", "POST /x HTTP/1.1\r\n" + host + "Content-Length: -1\r\n\r\n", 400},
      {"2^64", "POST /x HTTP/1.1\r\n" + host + "Content-Length: 18446744073709551616\r\n\r\n", 400},
      {"a signed length", "POST /x HTTP/1.1\r\n" + host + "Content-Length: +5\r\n\r\n", 400},
      {"a length list", "POST /x HTTP/1.1\r\n" + host + "Content-Length: 5, 5\r\n\r\n", 400},
      {"length and chunked", "POST /x HTTP/1.1\r\n" + host + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n", 501},
      {"chunked alone", "POST /x HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\n", 501},
      {"a length over the cap", "POST /x HTTP/1.1\r\n" + host + "Content-Length: 6000000\r\n\r\n", 413},
      {"no Host on 1.1", "GET / HTTP/1.1\r\n\r\n", 400},
      {"space before the colon", "GET / HTTP/1.1\r\n" + host + "Content-Length : 5\r\n\r\n", 400},
      {"a folded header", "GET / HTTP/1.1\r\n" + host + "X-A: b\r\n c\r\n\r\n", 400},
      {"a bare LF", "GET / HTTP/1.1\n" + host + "\r\n", 400},
      {"a nameless header", "GET / HTTP/1.1\r\n" + host + ": x\r\n\r\n", 400},
      {"an absolute target", "GET http://a/ HTTP/1.1\r\n" + host + "\r\n", 400},
      {"HTTP/2.0", "GET / HTTP/2.0\r\n" + host + "\r\n", 505},
      {"not HTTP", "GET / FTP/1.0\r\n" + host + "\r\n", 400},
      {"an unknown expectation", "POST /x HTTP/1.1\r\n" + host + "Expect: magic\r\n\r\n", 417},
      {"a 1 MB header line", "GET / HTTP/1.1\r\n" + host + "X-Big: " + QByteArray(1024 * 1024, 'a') + "\r\n\r\n", 431},
      {"10,000 headers", "GET / HTTP/1.1\r\n" + host + QByteArray("X: y\r\n").repeated(10'000) + "\r\n", 431},
      {"101 short headers", "GET / HTTP/1.1\r\n" + host + QByteArray("X: y\r\n").repeated(100) + "\r\n", 431},
      {"a head still coming", "GET / HTTP/1.1\r\nHo", -1},
      {"an endless head line", QByteArray(20 * 1024, 'G'), 431},
  };
  for (const Case& c : cases) EXPECT_EQ(statusFor(c.head), c.status) << c.what;

  // One good head that covers several rules: the path is percent-decoded and split from its query,
  // and header names and the Expect value are matched without regard to case. The abc at the end
  // is body and must not count as head.
  const auto parsed = server::parseRequestHead("POST /a%20b?token=x HTTP/1.1\r\nHOST: a\r\nExpect: 100-Continue\r\nContent-Length: 3\r\n\r\nabc",
                                               server::RequestHeadLimits{});
  const auto& head = std::get<RequestHead>(parsed);
  EXPECT_EQ(head.request.path, QStringLiteral("/a b"));
  EXPECT_EQ(head.request.query.queryItemValue(QStringLiteral("token")), QStringLiteral("x"));
  EXPECT_EQ(head.request.header("host"), QByteArrayLiteral("a"));
  EXPECT_TRUE(head.expectsContinue);
  EXPECT_EQ(head.contentLength, 3);
  // The head ends after its blank line, at 82 of the 85 bytes given, so the body starts at offset
  // headBytes.
  EXPECT_EQ(head.headBytes, qsizetype(strlen("POST /a%20b?token=x HTTP/1.1\r\nHOST: a\r\nExpect: 100-Continue\r\nContent-Length: 3\r\n\r\n")));
}

TEST(AccessLog, NamesThePathWithoutItsQueryAndCannotBeForged) {
  const QDateTime when(QDate(2027, 1, 3), QTime(6, 40, 1, 250), Qt::UTC);
  // The path, status, byte count and milliseconds follow the time and method, separated by spaces,
  // with one line end closing the entry.
  EXPECT_EQ(server::accessLogLine(when, "GET", QStringLiteral("/api/promos"), 200, 57, 1.5),
            QByteArrayLiteral("2027-01-03T06:40:01.250Z GET /api/promos 200 57 1.5ms\n"));
  // Line breaks in the method or path must not start a second entry, so the only one left is the
  // final one. In the path a line break becomes %0A and a space %20, which keeps its text from
  // passing for further fields.
  const QByteArray forged = server::accessLogLine(when, "GET\n", QStringLiteral("/x\n2027 GET /admin 200"), 404, 0, 0);
  EXPECT_EQ(forged.count('\n'), 1);
  EXPECT_TRUE(forged.contains("/x%0A2027%20GET%20/admin%20200"));
}

// A raw connection, for what an HTTP client library would not send.
class RawClient {
 public:
  // This only starts connecting; connected() does the waiting, so call it before sending.
  explicit RawClient(quint16 port) { m_socket.connectToHost(QHostAddress::LocalHost, port); }
  bool connected() { return m_socket.state() == QAbstractSocket::ConnectedState || m_socket.waitForConnected(10'000); }
  // The flush hands the bytes to the system now, without waiting for the event loop to run.
  void send(const QByteArray& bytes) {
    m_socket.write(bytes);
    m_socket.flush();
  }
  // Everything until the server closes the connection.
  QByteArray readToClose() {
    // The result of the wait is not checked: after 30 seconds without a close, the caller gets
    // what has arrived so far and has to judge it.
    QTest::qWaitFor([&] { return m_socket.state() == QAbstractSocket::UnconnectedState; }, 30'000);
    // Adds to what earlier waits already took from the socket, so the answer is complete even
    // after waitFor(), and calling this twice loses nothing.
    return m_received += m_socket.readAll();
  }
  // Waits until what was received contains `text`.
  bool waitFor(const QByteArray& text, int timeoutMs = 30'000) {
    // Looks at the bytes already at hand first. With a time-out of 0 it stops there and does not
    // run the event loop, which makes it a quick poll.
    m_received += m_socket.readAll();
    if (m_received.contains(text)) return true;
    return timeoutMs > 0 && QTest::qWaitFor(
        [&] {
          m_received += m_socket.readAll();
          return m_received.contains(text);
        },
        timeoutMs);
  }
  // The state changes only when the socket gets to process events, so a loop on this needs a wait
  // inside it.
  bool isClosed() { return m_socket.state() == QAbstractSocket::UnconnectedState; }
  const QByteArray& received() const { return m_received; }
  QTcpSocket& socket() { return m_socket; }

 private:
  QTcpSocket m_socket;
  QByteArray m_received;
};

TEST(ServerHttp, FramingOverTheWire) {
  ServerProcess server;
  ASSERT_TRUE(server.running());
  const QByteArray host = "Host: 127.0.0.1\r\n";
  {
    // Pipelined: answered in the order asked, on one connection.
    RawClient client(server.port());
    ASSERT_TRUE(client.connected());
    // All three requests go out in one write. Only the last asks to close, which is what lets
    // readToClose() return.
    client.send("GET /api/nothing HTTP/1.1\r\n" + host + "\r\nGET /healthz HTTP/1.1\r\n" + host +
                "\r\nGET /api/promos HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n");
    const QByteArray all = client.readToClose();
    // Each answer is found by something only it contains: the 404 status, a key of the health
    // answer, and an empty list as body. A text that is not found gives -1, which breaks the chain
    // of comparisons below.
    const qsizetype missing = all.indexOf("HTTP/1.1 404"), health = all.indexOf("\"rendersRunning\""), promos = all.indexOf("\r\n\r\n[]");
    EXPECT_TRUE(missing >= 0 && missing < health && health < promos) << all.toStdString();
    EXPECT_EQ(all.count("HTTP/1.1 "), 3);
  }
  {
    // HTTP/1.0 closes after its answer; HEAD has the headers and no body.
    RawClient client(server.port());
    ASSERT_TRUE(client.connected());
    // No Host and no Connection header: version 1.0 needs neither for the server to answer and
    // then close.
    client.send("HEAD /healthz HTTP/1.0\r\n\r\n");
    const QByteArray all = client.readToClose();
    EXPECT_TRUE(all.startsWith("HTTP/1.1 200 OK\r\n")) << all.toStdString();
    EXPECT_TRUE(all.contains("Content-Length: ")) << all.toStdString();
    // Ending on the blank line proves that no body followed, although Content-Length is still
    // announced.
    EXPECT_TRUE(all.endsWith("\r\n\r\n")) << all.toStdString();
  }
  {
    // A wrong method on a known path.
    RawClient client(server.port());
    ASSERT_TRUE(client.connected());
    client.send("DELETE /api/promos HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n");
    const QByteArray all = client.readToClose();
    EXPECT_TRUE(all.startsWith("HTTP/1.1 405 ")) << all.toStdString();
    EXPECT_TRUE(all.contains("Allow: GET, HEAD\r\n")) << all.toStdString();
  }
  {
    // Expect: 100-continue is answered before the body is sent.
    RawClient client(server.port());
    ASSERT_TRUE(client.connected());
    const QByteArray body = R"({"id":"p1","type":"impression"})";
    // Only the head is sent. The body follows once the 100 has arrived, so a server that waited
    // for the body first would run into the time-out.
    client.send("POST /api/promos/track HTTP/1.1\r\n" + host + "Expect: 100-continue\r\nContent-Length: " +
                QByteArray::number(body.size()) + "\r\n\r\n");
    EXPECT_TRUE(client.waitFor("HTTP/1.1 100 Continue\r\n\r\n"));
    client.send(body);
    // The server was started without promotions, so p1 is unknown. The 404 shows that the body was
    // read after the interim answer.
    EXPECT_TRUE(client.waitFor("HTTP/1.1 404 ")) << client.received().toStdString();
  }
  {
    // A declared length over the cap is answered from the head, before any of the body.
    RawClient client(server.port());
    ASSERT_TRUE(client.connected());
    // No body is ever sent on this connection, so any answer must come from the head alone. Its
    // first line must be the 413, with no 100 before it inviting the body.
    client.send("POST /api/convert/html HTTP/1.1\r\n" + host + "Expect: 100-continue\r\nContent-Length: 50000000\r\n\r\n");
    EXPECT_TRUE(client.waitFor("The request is larger than 5 MB.")) << client.received().toStdString();
    EXPECT_TRUE(client.received().startsWith("HTTP/1.1 413 ")) << client.received().toStdString();
    EXPECT_FALSE(client.received().contains("100 Continue"));
  }
  {
    // A 50 MB body sent without waiting still gets its 413, not a reset.
    RawClient client(server.port());
    ASSERT_TRUE(client.connected());
    client.send("POST /api/convert/html HTTP/1.1\r\n" + host + "Content-Length: 50000000\r\n\r\n");
    const QByteArray chunk(1024 * 1024, 'x');
    // 50 chunks of 1 MiB are 52,428,800 bytes, enough to cover the declared 50,000,000. Waiting
    // after each chunk keeps them from piling up in the client and lets it notice a close, which
    // ends the loop early.
    for (int i = 0; i < 50 && !client.isClosed(); ++i) {
      client.socket().write(chunk);
      client.socket().waitForBytesWritten(1000);
    }
    EXPECT_TRUE(client.waitFor("The request is larger than 5 MB.")) << client.received().left(200).toStdString();
  }
  // The first request has both a length and chunked coding, the second has lengths 0 and 40.
  // Whoever believes the 0 would take the GET behind it for a new request, so a second status line
  // in the answer would mean that it was served.
  for (const QByteArray& smuggled : {QByteArray("POST /api/promos/track HTTP/1.1\r\n" + host +
                                                "Content-Length: 4\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\nGET /healthz HTTP/1.1\r\n" +
                                                host + "\r\n"),
                                     QByteArray("POST /api/promos/track HTTP/1.1\r\n" + host +
                                                "Content-Length: 0\r\nContent-Length: 40\r\n\r\nGET /healthz HTTP/1.1\r\n" + host + "\r\n")}) {
    // Ambiguous framing is refused and the connection closed: nothing behind it is served.
    RawClient client(server.port());
    ASSERT_TRUE(client.connected());
    client.send(smuggled);
    const QByteArray all = client.readToClose();
    EXPECT_EQ(all.count("HTTP/1.1 "), 1) << all.toStdString();
    EXPECT_TRUE(all.startsWith("HTTP/1.1 501 ") || all.startsWith("HTTP/1.1 400 ")) << all.toStdString();
    EXPECT_TRUE(all.contains("Connection: close"));
  }
  // The server must still serve others after all these refusals.
  EXPECT_EQ(httpCall("GET", server.url("/healthz")).status, 200);
}

TEST(ServerHttp, SlowAndIdleConnectionsAreClosedWhileFreshRequestsAreServed) {
  // The three groups hold 3 * 50 = 150 connections from one address, and the fresh requests come
  // on top, so the cap per address is raised to 200. The one-second time-outs keep the test short.
  ServerProcess server({QStringLiteral("--request-timeout"), QStringLiteral("1"), QStringLiteral("--idle-timeout"), QStringLiteral("1"),
                        QStringLiteral("--connections-per-address"), QStringLiteral("200")});
  ASSERT_TRUE(server.running());
  // Three ways to hold a connection: a head that never ends, no bytes at all, and a body that
  // stops after its first byte.
  std::vector<std::unique_ptr<RawClient>> slow, idle, silentBody;
  for (int i = 0; i < 50; ++i) {
    for (auto* group : {&slow, &idle, &silentBody}) {
      group->push_back(std::make_unique<RawClient>(server.port()));
      ASSERT_TRUE(group->back()->connected());
    }
    // The head stops inside a header value. Each further byte only lengthens that value, so the
    // blank line that would finish the head never comes.
    slow[i]->send("GET /healthz HTTP/1.1\r\nHost: x\r\nX-Slow: ");
    // 5,000,000 bytes is still within the size cap, so the request is accepted and has to end by
    // time-out, not with a 413.
    silentBody[i]->send("POST /api/promos/track HTTP/1.1\r\nHost: x\r\nContent-Length: 5000000\r\n\r\n{");
  }
  // The slow ones keep trickling; fresh requests are answered meanwhile.
  int fresh = 0;
  const auto allClosed = [&] {
    for (const auto& group : {&slow, &idle, &silentBody})
      for (const auto& client : *group)
        if (!client->isClosed()) return false;
    return true;
  };
  // The condition does the work itself: each pass feeds the slow clients one byte and makes one
  // fresh request. Since bytes keep coming, a time-out that restarted with each byte would leave
  // the slow ones open.
  const bool closed = QTest::qWaitFor(
      [&] {
        // Each slow client trickles until it has its answer (writing on after the close would
        // reset the connection and drop the answer unread).
        for (const auto& client : slow)
          if (!client->isClosed() && !client->waitFor("HTTP/1.1", 0)) client->send("a");
        if (httpCall("GET", server.url("/healthz"), {}, {}, 5'000).status == 200) ++fresh;
        return allClosed();
      },
      60'000);
  const auto open = [](const std::vector<std::unique_ptr<RawClient>>& group) {
    return std::count_if(group.begin(), group.end(), [](const auto& client) { return !client->isClosed(); });
  };
  EXPECT_TRUE(closed) << "slow, idle and never-finished requests are closed after their time-outs; still open: " << open(slow) << " slow, "
                      << open(idle) << " idle, " << open(silentBody) << " with a body never sent";
  // Without this the test would pass even if the held connections had blocked everyone else until
  // they were closed.
  EXPECT_GT(fresh, 0);
  // A request that was begun gets a 408 before the close, while a connection that sent nothing is
  // closed without a word. The answers can still be read here because each client keeps the bytes
  // it received.
  for (const auto& client : slow) EXPECT_TRUE(client->readToClose().startsWith("HTTP/1.1 408 ")) << client->received().toStdString();
  for (const auto& client : silentBody) EXPECT_TRUE(client->readToClose().startsWith("HTTP/1.1 408 "));
  for (const auto& client : idle) EXPECT_TRUE(client->readToClose().isEmpty());
  EXPECT_TRUE(server.running());
}

TEST(ServerHttp, ConnectionCapsRefuseCleanlyAndFreeUp) {
  // The cap of 4 is filled exactly by the loop below, so the next connection is the first over it.
  ServerProcess server({QStringLiteral("--connections-per-address"), QStringLiteral("4")});
  ASSERT_TRUE(server.running());
  std::vector<std::unique_ptr<RawClient>> held;
  for (int i = 0; i < 4; ++i) {
    held.push_back(std::make_unique<RawClient>(server.port()));
    ASSERT_TRUE(held.back()->connected());
    // Answered, so each is surely counted before the next one comes.
    held.back()->send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_TRUE(held.back()->waitFor("\r\n\r\n{"));
  }
  // The connection is accepted and then answered with 503 without having sent a request, so the
  // client learns the reason instead of seeing a bare failure.
  RawClient refused(server.port());
  ASSERT_TRUE(refused.connected());
  const QByteArray answer = refused.readToClose();
  EXPECT_TRUE(answer.startsWith("HTTP/1.1 503 ")) << answer.toStdString();
  EXPECT_TRUE(answer.contains("Retry-After: 1\r\n"));
  EXPECT_TRUE(answer.contains("too many connections"));
  // Gives up one of the four places while the other three stay taken.
  held.front()->socket().disconnectFromHost();
  held.erase(held.begin());
  // The server notices the closed connection a little later, so the request is repeated until it
  // finds the free place.
  EXPECT_TRUE(QTest::qWaitFor([&] { return httpCall("GET", server.url("/healthz"), {}, {}, 5'000).status == 200; }, 10'000));
}

TEST(ServerHttp, OversizedRequestsDoNotRaiseMemory) {
#ifdef __SANITIZE_ADDRESS__
  // The sanitizer keeps freed blocks in quarantine, so resident memory grows without a leak;
  // its own leak check covers this build.
  GTEST_SKIP() << "resident memory says nothing under the address sanitizer";
#endif
  ServerProcess server;
  ASSERT_TRUE(server.running());
  // 6,291,456 characters, built once and sent each time, so each request is over the limit in the
  // same way.
  const QByteArray huge = renderBody("html", QString(6 * 1024 * 1024, QLatin1Char('x')));
  const auto sendOversized = [&](int count) {
    for (int i = 0; i < count; ++i) ASSERT_EQ(httpCall("POST", server.url("/api/convert/html"), huge).status, 413);
  };
  // Ten requests come before the first measurement, so that memory the server takes once and keeps
  // is not counted as growth. With the hundred after it they make the 110 log entries looked for
  // at the end.
  sendOversized(10);
  const qint64 before = residentKilobytes(server.pid());
  sendOversized(100);
  const qint64 after = residentKilobytes(server.pid());
  // The limit is 20 MB for 100 requests of about 6 MB each. Keeping just four of those bodies,
  // some 24 MB, would already exceed it.
  EXPECT_LT(after - before, 20 * 1024) << "before " << before << " kB, after " << after << " kB";
  // The access log names each of them, without a body or a query.
  EXPECT_GE(server.errors().count(QStringLiteral(" 413 ")), 110);
}


// Stopping closes every idle keep-alive connection at once. Each close removes its connection
// from the server's list while the stop is going through that list.
TEST(ServerHttp, StopClosesEveryIdleConnection) {
  server::HttpLimits limits;
  // So that only the stop can close them.
  limits.idleTime = std::chrono::hours(1);
  // Runs in the test process, so stop() and connectionCount() can be called directly.
  server::HttpServer http(limits);
  // The empty object it returns is the {} each client waits for below.
  http.router().route("GET", QStringLiteral("/ping"), [](const server::HttpRequest&) { return server::HttpResponse::json(QJsonObject{}); });
  ASSERT_TRUE(http.listen(QHostAddress::LocalHost, 0));
  std::vector<std::unique_ptr<RawClient>> idle;
  // Having its answer means that a client's connection was accepted and its request is finished.
  // That makes the count of 5 certain and leaves the connections idle when the stop comes.
  for (int i = 0; i < 5; ++i) {
    idle.push_back(std::make_unique<RawClient>(http.serverPort()));
    ASSERT_TRUE(idle.back()->connected());
    idle.back()->send("GET /ping HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_TRUE(idle.back()->waitFor("\r\n\r\n{}"));
  }
  ASSERT_EQ(http.connectionCount(), 5);
  http.stop();
  // The server's list must be empty as soon as stop() returns. The clients learn of the close only
  // when their sockets process events, which is why that check waits.
  EXPECT_EQ(http.connectionCount(), 0);
  const bool closed = QTest::qWaitFor([&] { return std::all_of(idle.begin(), idle.end(), [](const auto& c) { return c->isClosed(); }); }, 10'000);
  EXPECT_TRUE(closed) << "still open: " << std::count_if(idle.begin(), idle.end(), [](const auto& c) { return !c->isClosed(); });
}
}  // namespace
}  // namespace kav::test
