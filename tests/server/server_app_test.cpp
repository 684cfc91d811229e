// The app's own HTML service and controller against the real server: what the HTML tab does.
#include "server_test_support.h"

#include "core/api/api_client.h"
#include "features/html_to_video/html_to_video_controller.h"
#include "features/html_to_video/html_to_video_form.h"
#include "features/html_to_video/html_to_video_service.h"
#include "support/await_task.h"
#include "support/fake_clock.h"
#include "support/fake_file_picker.h"
#include "support/temp_app_directories.h"

#include <QHttpServerResponse>
#include <gtest/gtest.h>

namespace kav::test {
namespace {

// Connects the app's client, service and controller to a running server and holds the conversion
// and video checks. Each of the three is built from the one before it. Members are destroyed in
// reverse order of declaration, so the controller goes before the service and picker it was given.
class AppAgainstServer : public ::testing::Test {
 protected:
  // Call this before convert(): the three pointers are null until then, because the server's
  // address is known only once it runs.
  void connectTo(const ServerProcess& server) {
    api = std::make_unique<ApiClient>(ApiClientConfig{.baseUrl = server.base()});
    service = std::make_unique<HtmlToVideoService>(*api, folders, clock, [] { return std::optional<QString>(); });
    controller = std::make_unique<HtmlToVideoController>(*service, picker, nullptr);
  }

  // The form as the tab has it: 1:1 at 720p, one second at 24 fps.
  HtmlToVideoForm form() const {
    // The tests add only the input mode and its source. One second at 24 fps is what makes
    // expectPlayableVideo look for 24 frames.
    return HtmlToVideoForm{}.copyWith({.sizeIndex = 1, .quality = ExportQuality::hd720, .durationSeconds = 1, .fps = 24});
  }

  // Converts like the convert button and hands back the video file.
  QString convert(const HtmlToVideoForm& filled) {
    // The result holds either an error text or a request. An error is recorded and an empty path
    // returned, which expectPlayableVideo then rejects.
    const auto request = filled.requestOrError();
    if (const QString* error = std::get_if<QString>(&request)) {
      ADD_FAILURE() << error->toStdString();
      return {};
    }
    controller->convert(std::get<HtmlToVideoRequest>(request));
    // Waiting runs the event loop, which the conversion needs to make progress. It relies on
    // convert() having set the running state before it returns, or the wait would end at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !controller->state().isRunning(); }, 120'000));
    if (const auto failure = controller->state().failureText()) ADD_FAILURE() << failure->toStdString();
    return controller->state().resultFile().value_or(QString());
  }

  // Fatal when there is no file: the colour checks after it would read a picture that is not there.
  void expectPlayableVideo(const QString& path) {
    // A fatal check leaves only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
    // to stop the test too.
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(probe(path, "stream=codec_name,width,height,pix_fmt,r_frame_rate").split('\n'),
              QStringList({"h264", "720", "720", "yuv420p", "24/1"}));
    // The length may be off by a tenth of a second, about two frames, but the decoded frame count
    // must be exact.
    EXPECT_NEAR(probe(path, "format=duration").toDouble(), 1.0, 0.1);
    EXPECT_EQ(decodeFrames(path, 720, 720).size(), 24);
  }

  TempAppDirectories folders;
  FakeClock clock{1'700'000'000'000'000};
  FakeFilePicker picker;
  std::unique_ptr<ApiClient> api;
  std::unique_ptr<HtmlToVideoService> service;
  std::unique_ptr<HtmlToVideoController> controller;
};

TEST_F(AppAgainstServer, PasteFileAndUrlModesEachGiveAVideo) {
  QHttpServer site;
  site.route(QStringLiteral("/card.html"), [] {
    return QHttpServerResponse(QByteArrayLiteral("text/html"),
                               QByteArrayLiteral("<body style='margin:0;background:#0f0'><h1>From the web</h1></body>"));
  });
  // Port 0 takes any free port, which goes into the address below. The site lives in the test
  // process and answers while convert() runs the event loop.
  const quint16 sitePort = site.listen(QHostAddress(QHostAddress::LocalHost), 0);
  // The page's own server is on loopback, which only a trusted setup may reach.
  ServerProcess server({QStringLiteral("--allow-private")});
  ASSERT_TRUE(server.running());
  connectTo(server);

  const QString pasted = convert(form().copyWith({.inputMode = HtmlInputMode::paste, .pastedText = colourChangePage}));
  ASSERT_NO_FATAL_FAILURE(expectPlayableVideo(pasted));

  QTemporaryDir pages;
  const QString pagePath = QDir(pages.path()).filePath(QStringLiteral("card.html"));
  QFile page(pagePath);
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.write("<body style='margin:0;background:#00f'><h1>From a file</h1></body>");
  page.close();
  // The choice is set before the picker is opened, so no dialog has to be answered.
  picker.willPick({pagePath});
  const std::optional<PickedHtmlFile> picked = awaitTask(controller->pickHtmlFile());
  ASSERT_TRUE(picked);
  const QString fromFile = convert(form().copyWith({.inputMode = HtmlInputMode::file, .pickedFile = *picked}));
  ASSERT_NO_FATAL_FAILURE(expectPlayableVideo(fromFile));
  // Each source has its own background, blue for the file and green for the web page, so the first
  // frame's centre shows which one was rendered.
  EXPECT_EQ(centreColour(decodeFrames(fromFile, 720, 720).value(0), 720, 720), QStringLiteral("blue"));

  const QString fromUrl = convert(form().copyWith(
      {.inputMode = HtmlInputMode::url, .urlText = QStringLiteral("http://127.0.0.1:%1/card.html").arg(sitePort)}));
  ASSERT_NO_FATAL_FAILURE(expectPlayableVideo(fromUrl));
  EXPECT_EQ(centreColour(decodeFrames(fromUrl, 720, 720).value(0), 720, 720), QStringLiteral("green"));
}

// Unlike the test above, the server is started without --allow-private, so it refuses the loopback
// address. Nothing needs to listen on the port in the link.
TEST_F(AppAgainstServer, TheServersReasonReachesTheTab) {
  ServerProcess server;
  ASSERT_TRUE(server.running());
  connectTo(server);
  controller->convert(std::get<HtmlToVideoRequest>(
      form().copyWith({.inputMode = HtmlInputMode::url, .urlText = QStringLiteral("http://127.0.0.1:9/")}).requestOrError()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->state().isRunning(); }, 60'000));
  // The whole sentence is compared, so a general message put in place of the server's reason would
  // fail.
  EXPECT_EQ(controller->state().failureText().value_or(QString()),
            QStringLiteral("This address is not allowed: 127.0.0.1 is a loopback address."));
}

}  // namespace
}  // namespace kav::test
