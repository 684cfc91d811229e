// The process-wide conversion controller and the tab's view model over a real loopback backend,
// without a window.
#include "html_to_video_fixture.h"

#include "core/platform/media_actions.h"
#include "features/html_to_video/html_to_video_view_model.h"

#include <QFileInfo>
#include <QSignalSpy>

namespace kav::test {
namespace {

using HtmlToVideoControllerTest = HtmlToVideoFixture;

TEST_F(HtmlToVideoControllerTest, AFinishedConversionHoldsTheFileAndAnnouncesIt) {
  backend.answer("POST", convertPath, {.status = 200, .body = fakeVideoBytes(), .contentType = "video/mp4"});
  EXPECT_TRUE(controller->state() == HtmlToVideoState::idle());

  // The task is kept instead of awaited at once: convert() runs up to its first suspension, so the
  // running state can be seen before the reply is handled.
  auto converting = controller->convert(pasteRequest());
  EXPECT_TRUE(controller->state().isRunning());
  awaitTask(std::move(converting));

  EXPECT_TRUE(controller->state() == HtmlToVideoState::finished(expectedOutput()));
  EXPECT_EQ(readAll(expectedOutput()), fakeVideoBytes());
  EXPECT_EQ(toasts(), QStringList{"Your video is ready ✓"});
  // An ASSERT, because the next line reads the first entry. The job is reported as running before
  // its end is reported.
  ASSERT_EQ(reports.size(), 2);
  EXPECT_EQ(reports[0].second.phase, BackgroundJobStatus::Phase::running);
}

TEST_F(HtmlToVideoControllerTest, ASecondRequestWhileRunningIsIgnored) {
  // `hold` keeps the reply back until release(), so the first conversion is sure to be running
  // when the second is asked for.
  backend.answer("POST", convertPath, {.status = 200, .body = fakeVideoBytes(), .hold = true});
  auto first = controller->convert(pasteRequest());
  waitForRequests(1);
  // This finishes while the first reply is still held, so the second request is dropped and not
  // queued behind it. Its different contents would show if it replaced the first.
  awaitTask(controller->convert(HtmlToVideoRequest{.url = QString("https://example.com"), .width = 1, .height = 1}));
  EXPECT_TRUE(controller->state().isRunning());

  backend.release();
  awaitTask(std::move(first));
  EXPECT_EQ(backend.requests().size(), 1);
  EXPECT_TRUE(controller->state() == HtmlToVideoState::finished(expectedOutput()));
}

TEST_F(HtmlToVideoControllerTest, CancelEndsWithoutAFileAnErrorOrAToast) {
  backend.answer("POST", convertPath, {.status = 200, .body = fakeVideoBytes(), .hold = true});
  auto converting = controller->convert(pasteRequest());
  // Waits until the request has reached the backend, so that cancel() meets a conversion in
  // flight.
  waitForRequests(1);
  controller->cancel();
  awaitTask(std::move(converting));
  // Released only after the task has ended, which shows that the cancel ended it and not the
  // reply.
  backend.release();

  EXPECT_TRUE(controller->state() == HtmlToVideoState::idle());
  EXPECT_EQ(controller->state().failureText(), std::nullopt);
  EXPECT_TRUE(toasts().isEmpty());

  // The next conversion starts afresh with a handle of its own.
  backend.answer("POST", convertPath, {.status = 200, .body = fakeVideoBytes()});
  awaitTask(controller->convert(pasteRequest()));
  EXPECT_TRUE(controller->state() == HtmlToVideoState::finished(expectedOutput()));
}

TEST_F(HtmlToVideoControllerTest, FailuresShowTheServiceTextOrAFixedOne) {
  // The text in the reply's "error" field is what the user sees, both in the state and as a toast.
  backend.answer("POST", convertPath, {.status = 429, .body = R"({"error":"Daily render limit reached."})"});
  awaitTask(controller->convert(pasteRequest()));
  EXPECT_EQ(controller->state().failureText(), QString("Daily render limit reached."));
  EXPECT_EQ(toasts(), QStringList{"Daily render limit reached."});

  // A failure outside the service: the reply cannot be written.
  backend.answer("POST", convertPath, {.status = 200, .body = fakeVideoBytes()});
  // A second service and controller differ from the fixture's in their temporary folder. They
  // share the feed, so their toast is added to the same list.
  UnwritableTemporaryFolder unwritable(folders);
  HtmlToVideoService blocked(api, unwritable, clock, {});
  HtmlToVideoController blockedController(blocked, picker, &feed);
  awaitTask(blockedController.convert(pasteRequest()));
  EXPECT_EQ(blockedController.state().failureText(), QString("Something went wrong. Try again."));
  // For this kind of failure the toast and the state carry different wording, so both are checked.
  EXPECT_EQ(toasts().last(), "Conversion failed. Please try again.");
}

TEST_F(HtmlToVideoControllerTest, APickedFileIsReadAsText) {
  const QString page = QDir(folders.documents()).filePath("Landing page.html");
  QFile pageFile(page);
  ASSERT_TRUE(pageFile.open(QIODevice::WriteOnly));
  // The two escaped bytes are "é" in UTF-8. A reader using a one-byte encoding would return two
  // characters and fail the comparison below.
  pageFile.write("<h1>Caf\xc3\xa9</h1>");
  pageFile.close();
  const QString binary = QDir(folders.documents()).filePath("binary.htm");
  QFile binaryFile(binary);
  ASSERT_TRUE(binaryFile.open(QIODevice::WriteOnly));
  // This overload of write() stops at the first zero byte, so the file holds three bytes: FF, FE
  // and "<". FF cannot occur in UTF-8, which is enough for the file to be refused.
  binaryFile.write("\xff\xfe<\x00h\x00");
  binaryFile.close();

  struct Case {
    const char* name;
    QStringList picked;
    std::optional<PickedHtmlFile> expected;
  };
  // Only the readable page gives a result. A closed picker, undecodable bytes and a file that no
  // longer exists all come back as no file, without an exception.
  const Case cases[] = {
      {"a page", {page}, PickedHtmlFile{.name = "Landing page.html", .content = "<h1>Café</h1>"}},
      {"picker closed", {}, std::nullopt},
      {"not UTF-8 text", {binary}, std::nullopt},
      {"gone meanwhile", {QDir(folders.documents()).filePath("gone.html")}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    picker.willPick(c.picked);
    EXPECT_EQ(awaitTask(controller->pickHtmlFile()), c.expected);
  }
  // Both describe the last pick of the loop: the picker was limited to the two HTML extensions and
  // to a single file.
  EXPECT_EQ(picker.lastExtensions(), QStringList({"html", "htm"}));
  EXPECT_FALSE(picker.lastAllowedMultiple());
}

// The share facility and save dialog are what this machine cannot have.
class RecordingShare final : public ShareFacility {
 public:
  QCoro::Task<> shareFile(QString path, QString, QString, QRectF) override {
    paths << path;
    co_return;
  }
  QStringList paths;
};

// Returns whatever `destination` holds at the time. While it is empty the dialog acts as if closed
// without a choice. The suggested names also tell how often it was opened.
class ScriptedSaveDialog final : public SaveFileDialog {
 public:
  QCoro::Task<std::optional<QString>> chooseDestination(QString, QString suggestedName, QStringList) override {
    suggestedNames << suggestedName;
    // Copied: GCC 12 moves from a member named in co_return.
    const std::optional<QString> chosen = destination;
    co_return chosen;
  }
  std::optional<QString> destination;
  QStringList suggestedNames;
};

class HtmlToVideoViewModelTest : public HtmlToVideoFixture {
 protected:
  // Members are built before this body runs, so the model already exists when these actions are
  // installed. It must therefore look them up on use and not in its constructor.
  HtmlToVideoViewModelTest() { ProcessSingleton<MediaActions>::setInstance(&actions); }
  // Clears the pointer before the members, `actions` among them, are destroyed.
  ~HtmlToVideoViewModelTest() override { ProcessSingleton<MediaActions>::setInstance(nullptr); }

  // Leaves a finished result in the model and the controller. startConvert() returns no task to
  // await, so the end is found by polling hasResult().
  void finishOneConversion() {
    backend.answer("POST", convertPath, {.status = 200, .body = fakeVideoBytes()});
    model.setUrlText("https://example.com");
    model.setInputMode(int(HtmlInputMode::url));
    model.startConvert();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.hasResult(); }, 10'000));
  }

  // `actions` is built from the three objects before it, and the spy needs the model, so the order
  // of declaration must stay.
  RecordingShare share;
  ScriptedSaveDialog dialog;
  DesktopVideosFolderSaver videosFolder{folders};
  MediaActions actions{share, dialog, videosFolder};
  HtmlToVideoViewModel model{nullptr, controller.get()};
  QSignalSpy snacks{&model, &HtmlToVideoViewModel::snackMessage};
};

TEST_F(HtmlToVideoViewModelTest, ValidationStopsTheButtonAndAModeSwitchClearsIt) {
  // Text made only of spaces counts as empty.
  model.setPastedText("   ");
  model.startConvert();
  EXPECT_EQ(model.errorText(), "Paste some HTML first.");
  model.setInputMode(int(HtmlInputMode::file));
  EXPECT_EQ(model.errorText(), "");
  model.startConvert();
  EXPECT_EQ(model.errorText(), "Pick an .html file first.");
  model.setInputMode(int(HtmlInputMode::url));
  model.startConvert();
  EXPECT_EQ(model.errorText(), "Enter a URL to render.");
  // Leaves time for a request sent by mistake to arrive before the backend is checked.
  QTest::qWait(50);
  EXPECT_TRUE(backend.requests().isEmpty());
  EXPECT_FALSE(model.running());
}

TEST_F(HtmlToVideoViewModelTest, TheButtonSendsTheFormAndDoesNotWait) {
  backend.answer("POST", convertPath, {.status = 200, .body = fakeVideoBytes(), .hold = true});
  picker.willPick({});
  model.setPastedText("<b>x</b>");
  model.setDurationSeconds(12);
  // These two take positions in the choice lists, not values: the request below shows 60 fps for
  // position 2 and 1080x1080 for position 1.
  model.selectFps(2);
  model.selectSize(1);
  model.startConvert();
  EXPECT_TRUE(model.running());
  waitForRequests(1);
  // The body is compared as exact text, so the order of the keys counts too. The 12 seconds are
  // sent as 12000 milliseconds.
  EXPECT_EQ(backend.requests()[0].body, R"({"html":"<b>x</b>","width":1080,"height":1080,"durationMs":12000,"fps":60})");
  backend.release();
  // The footer is read only after the result has arrived; its figures match the size and frame
  // rate chosen above.
  ASSERT_TRUE(QTest::qWaitFor([&] { return model.hasResult(); }, 10'000));
  EXPECT_EQ(model.footerText(), "1080p · H.264 · 60 fps");
}

TEST_F(HtmlToVideoViewModelTest, ThePlayerFollowsTheResultFileOnly) {
  // Connected before the first conversion, so the change from empty to the first file is counted.
  QSignalSpy playerChanges(&model, &HtmlToVideoViewModel::playerPathChanged);
  finishOneConversion();
  EXPECT_EQ(model.playerPath(), expectedOutput());
  EXPECT_EQ(playerChanges.size(), 1);

  // Running clears the preview; the next file plays anew.
  backend.answer("POST", convertPath, {.status = 200, .body = fakeVideoBytes(), .hold = true});
  clock.advance(5'000);
  model.startConvert();
  EXPECT_EQ(model.playerPath(), "");
  // The count covers the whole test, so the second conversion's request is number 2.
  waitForRequests(2);
  backend.release();
  ASSERT_TRUE(QTest::qWaitFor([&] { return model.hasResult(); }, 10'000));
  EXPECT_EQ(model.playerPath(), expectedOutput());
  // One change for the first file, one when the new run clears the path, and one for the second
  // file.
  EXPECT_EQ(playerChanges.size(), 3);

  // A view built later plays the standing result at once.
  HtmlToVideoViewModel later(nullptr, controller.get());
  EXPECT_EQ(later.playerPath(), expectedOutput());
}

TEST_F(HtmlToVideoViewModelTest, CancelSaysSoAndLeavesNoBanner) {
  backend.answer("POST", convertPath, {.status = 200, .body = fakeVideoBytes(), .hold = true});
  model.setPastedText("<p>");
  model.startConvert();
  waitForRequests(1);
  model.cancel();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !model.running(); }, 10'000));
  backend.release();
  // The snack is the only word about a cancel; the error text must stay empty.
  EXPECT_EQ(snacks.size(), 1);
  EXPECT_EQ(snacks[0][0].toString(), "Conversion cancelled");
  EXPECT_EQ(model.errorText(), "");
  EXPECT_FALSE(model.hasResult());
}

TEST_F(HtmlToVideoViewModelTest, SaveAndShareReportTheirOutcomes) {
  finishOneConversion();
  const QString result = expectedOutput();
  // Some outcomes are known before anything is awaited, so count rather than wait for a signal.
  const auto nextSnack = [&](qsizetype count) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return snacks.size() >= count; }, 10'000));
    return snacks.size() >= count ? snacks[count - 1][0].toString() : QString();
  };

  const QString destination = QDir(folders.downloads()).filePath("mine.mp4");
  dialog.destination = destination;
  model.save();
  EXPECT_EQ(nextSnack(1), "Video saved.");
  EXPECT_EQ(readAll(destination), fakeVideoBytes());
  ASSERT_EQ(dialog.suggestedNames.size(), 1);
  // Only the fixed start and the extension are checked, not the part between them.
  EXPECT_TRUE(dialog.suggestedNames[0].startsWith("kavendum_"));
  EXPECT_TRUE(dialog.suggestedNames[0].endsWith(".mp4"));

  // Closing the dialog says nothing; sharing an existing file neither.
  dialog.destination.reset();
  model.save();
  model.share(nullptr);
  // Silence gives no signal to wait for, so a fixed pause stands in before the counts are read.
  QTest::qWait(100);
  // The second suggestion shows that the dialog did open again, so the missing snack is due to its
  // closing.
  EXPECT_EQ(dialog.suggestedNames.size(), 2);
  EXPECT_EQ(share.paths, QStringList{result});
  EXPECT_EQ(snacks.size(), 1);

  // The model still has its result, so both actions have to notice for themselves that the file is
  // gone.
  ASSERT_TRUE(QFile::remove(result));
  model.save();
  EXPECT_EQ(nextSnack(2), "The video file is missing.");
  model.share(nullptr);
  EXPECT_EQ(nextSnack(3), "The video file is missing.");
  // Still the one earlier share: the missing file was caught before the share facility was called.
  EXPECT_EQ(share.paths.size(), 1);
}

}  // namespace
}  // namespace kav::test
