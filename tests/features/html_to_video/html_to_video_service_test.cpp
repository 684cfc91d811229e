// The HTML conversion request against a real HTTP server on loopback.
#include "html_to_video_fixture.h"

#include "features/html_to_video/html_to_video_exception.h"

#include <QFileInfo>

namespace kav::test {
namespace {

using HtmlToVideoServiceTest = HtmlToVideoFixture;

// Awaits the conversion and returns the text of its HtmlToVideoException. Exceptions of other
// types pass through and fail the test at the call. If nothing is thrown, the failure is recorded
// and an empty string returned, so the caller's comparison fails as well.
QString failureOf(QCoro::Task<QString> task) {
  try {
    awaitTask(std::move(task));
  } catch (const HtmlToVideoException& error) {
    return error.message();
  }
  ADD_FAILURE() << "expected an HtmlToVideoException";
  return {};
}

TEST_F(HtmlToVideoServiceTest, SignedOutPostsTheBodyAndKeepsTheReplyInTheTemporaryFolder) {
  backend.answer("POST", convertPath, {.status = 200, .body = fakeVideoBytes(), .contentType = "video/mp4"});
  const HtmlToVideoRequest request{.url = QString("https://example.com/promo.html"), .width = 1080, .height = 1920,
                                   .durationMs = 12000, .fps = 60};

  const QString path = awaitTask(service->convert(request, ApiCancelHandle::create()));

  EXPECT_EQ(path, expectedOutput());
  EXPECT_EQ(QFileInfo(path).fileName(), "kavendum_html_1700000000123.mp4");
  EXPECT_EQ(readAll(path), fakeVideoBytes());
  ASSERT_EQ(backend.requests().size(), 1);
  const FakeHttpServer::Request& sent = backend.requests()[0];
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.path, convertPath);
  // The body is compared as bytes, so this also pins the key order on the wire.
  EXPECT_EQ(sent.body,
            R"({"url":"https://example.com/promo.html","width":1080,"height":1920,"durationMs":12000,"fps":60})");
  EXPECT_EQ(sent.header("Content-Type"), "application/json");
  EXPECT_FALSE(sent.hasHeader("Authorization"));
}

TEST_F(HtmlToVideoServiceTest, SignedInSendsTheSessionToken) {
  token = QStringLiteral("tok-9");
  // Answering 201 instead of 200 shows that success is not tied to a single status code.
  backend.answer("POST", convertPath, {.status = 201, .body = fakeVideoBytes(), .contentType = "video/mp4"});
  awaitTask(service->convert(pasteRequest(), ApiCancelHandle::create()));
  ASSERT_EQ(backend.requests().size(), 1);
  EXPECT_EQ(backend.requests()[0].header("Authorization"), "Bearer tok-9");
  EXPECT_EQ(backend.requests()[0].body,
            R"({"html":"<h1>Hi</h1>","width":1080,"height":1920,"durationMs":10000,"fps":30})");
}

TEST_F(HtmlToVideoServiceTest, FailedRepliesBecomeTextsForTheUser) {
  const QString connection = HtmlToVideoService::connectionMessage;
  struct Case {
    const char* name;
    FakeHttpServer::Answer answer;
    QString message;
  };
  // A reply's own text reaches the user when the body is a JSON object whose "error" member is a
  // string, whether the status is 4xx or 5xx. The other failed replies fall back to the connection
  // text. The lone byte 0xE9 makes its row invalid UTF-8. The last row is a failure despite status
  // 200, because a video without bytes is no result.
  const Case cases[] = {
      {"backend's own error text", {.status = 422, .body = R"({"error":"HTML is larger than 2 MB."})"},
       "HTML is larger than 2 MB."},
      {"error text on a server failure", {.status = 500, .body = R"({"error":"Renderer crashed"})"}, "Renderer crashed"},
      {"error that is not text", {.status = 400, .body = R"({"error":42})"}, connection},
      {"no error member", {.status = 400, .body = R"({"message":"bad"})"}, connection},
      {"a JSON array", {.status = 400, .body = R"(["error"])"}, connection},
      {"not JSON", {.status = 502, .body = "<html>Bad gateway</html>", .contentType = "text/html"}, connection},
      {"not UTF-8", {.status = 400, .body = QByteArray("{\"error\":\"caf\xe9\"}")}, connection},
      {"no body", {.status = 503, .body = ""}, connection},
      {"an empty video", {.status = 200, .body = "", .contentType = "video/mp4"}, "The server returned an empty video."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backend.answer("POST", convertPath, c.answer);
    EXPECT_EQ(failureOf(service->convert(pasteRequest(), ApiCancelHandle::create())), c.message);
  }
  // Checked once after all rows, so it covers the empty video too: no failed conversion may leave
  // a file behind.
  EXPECT_TRUE(QDir(folders.temporary()).isEmpty());
}

TEST_F(HtmlToVideoServiceTest, NoBackendAsksToCheckTheConnection) {
  // Nothing is expected to listen on port 1 of the loopback address, so the connection itself
  // fails and there is no reply to read a text from.
  ApiClient offline(ApiClientConfig{.baseUrl = QUrl(QStringLiteral("http://127.0.0.1:1"))});
  HtmlToVideoService unreachable(offline, folders, clock, {});
  // The text is spelled out here instead of taken from the constant, so a change of wording makes
  // this test fail.
  EXPECT_EQ(failureOf(unreachable.convert(pasteRequest(), ApiCancelHandle::create())),
            "Could not convert the HTML. Check your connection and try again.");
}

TEST_F(HtmlToVideoServiceTest, ASlowRenderRunsIntoTheReceiveTimeOut) {
  // Just the receive limit is short. With 120 seconds left for sending, the held answer can run
  // into no other limit within the test.
  rebuild(HtmlToVideoTimeouts{.send = std::chrono::seconds(120), .receive = std::chrono::milliseconds(300)});
  backend.answer("POST", convertPath, {.status = 200, .body = fakeVideoBytes(), .hold = true});
  EXPECT_EQ(failureOf(service->convert(pasteRequest(), ApiCancelHandle::create())),
            "The render took too long. Try a shorter duration or lower fps.");
  backend.release();
}

TEST_F(HtmlToVideoServiceTest, CancelAbortsTheRequestInFlight) {
  backend.answer("POST", convertPath, {.status = 200, .body = fakeVideoBytes(), .hold = true});
  const auto handle = ApiCancelHandle::create();
  auto converting = service->convert(pasteRequest(), handle);
  // The cancel has to wait until the server has seen the request. Without this line it could come
  // before anything was sent, and the test would not cover a request in flight.
  waitForRequests(1);
  handle->cancel();
  // A cancel ends in the same exception and text as a lost connection, so a caller that wants to
  // treat it differently must remember that it cancelled.
  EXPECT_EQ(failureOf(std::move(converting)), HtmlToVideoService::connectionMessage);
  backend.release();
  EXPECT_TRUE(QDir(folders.temporary()).isEmpty());
}

TEST_F(HtmlToVideoServiceTest, AnUnwritableTemporaryFolderIsNotAServiceFailure) {
  backend.answer("POST", convertPath, {.status = 200, .body = fakeVideoBytes(), .contentType = "video/mp4"});
  UnwritableTemporaryFolder unwritable(folders);
  HtmlToVideoService blocked(api, unwritable, clock, {});
  // The reply is good and the failure comes from writing it to disk. It has to arrive as another
  // exception type, because a service failure's message is shown to the user as it is, while other
  // failures get a general text. Two flags are used so that a conversion that throws nothing fails
  // as well.
  bool serviceFailure = false;
  bool otherFailure = false;
  try {
    awaitTask(blocked.convert(pasteRequest(), ApiCancelHandle::create()));
  } catch (const HtmlToVideoException&) {
    serviceFailure = true;
  } catch (const std::exception&) {
    otherFailure = true;
  }
  EXPECT_FALSE(serviceFailure);
  EXPECT_TRUE(otherFailure);
}

}  // namespace
}  // namespace kav::test
