// The HTML tab as a user drives it: real QML in a real window, a real loopback backend serving a
// real (tiny) MP4, the real player. Only the save dialog and the share sheet are stand-ins.
#include "../html_to_video_fixture.h"
#include "core/design/quick_fixture.h"
#include "core/platform/media_actions.h"

#include <QProcess>
#include <QTemporaryDir>

namespace kav::test {
namespace {

// Stands in for the share sheet: it finishes at once and keeps the path, which the test polls for
// after clicking Share.
class RecordingShare final : public ShareFacility {
 public:
  QCoro::Task<> shareFile(QString path, QString, QString, QRectF) override {
    paths << path;
    co_return;
  }
  QStringList paths;
};

// Answers at once with the destination it was built with, as if the user had picked that file; it
// never reports a cancelled dialog.
class FixedSaveDialog final : public SaveFileDialog {
 public:
  explicit FixedSaveDialog(QString destination) : m_destination(std::move(destination)) {}
  QCoro::Task<std::optional<QString>> chooseDestination(QString, QString, QStringList) override {
    const std::optional<QString> chosen = m_destination;
    co_return chosen;
  }

 private:
  QString m_destination;
};

// Has ffmpeg make one second of test picture, 64 by 112 at 10 frames a second, so the player gets
// a file it can decode. The static runs this once per process and later calls share the bytes.
// They are read before the temporary folder goes away. If ffmpeg is absent or fails, readAll()
// finds no file and the result is empty, which the caller must check.
QByteArray tinyMp4() {
  static const QByteArray bytes = [] {
    QTemporaryDir folder;
    const QString path = folder.filePath("tiny.mp4");
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=64x112:rate=10:duration=1",
                            "-pix_fmt", "yuv420p", "-c:v", "libx264", path});
    ffmpeg.waitForFinished(60'000);
    return readAll(path);
  }();
  return bytes;
}

// Scrolls the item's list so the item is in sight, as a user would, then clicks it.
void scrollToAndClick(QQuickItem* item) {
  // A missing item fails the test but returns from this helper alone; the calling test carries on.
  ASSERT_NE(item, nullptr);
  // Walks up to the nearest scrolling ancestor and stops there. An item without one is clicked
  // where it is.
  for (QQuickItem* parent = item->parentItem(); parent; parent = parent->parentItem()) {
    if (!parent->inherits("QQuickFlickable")) continue;
    auto* content = parent->property("contentItem").value<QQuickItem*>();
    // Measured against the content item, so the value does not depend on how far the list is
    // already scrolled.
    const qreal top = item->mapToItem(content, QPointF(0, 0)).y();
    const qreal furthest = std::max<qreal>(0, parent->property("contentHeight").toReal() - parent->height());
    // Centres the item in the visible part, within the scroll range. With a view 800 high, an item
    // 40 high at 1000 and content of 1500, the wish is 1000 - 380 = 620 and the limit 700, so
    // contentY becomes 620.
    parent->setProperty("contentY", std::clamp<qreal>(top - (parent->height() - item->height()) / 2, 0, furthest));
    break;
  }
  // Lets the event loop run so the new scroll position takes hold before the click.
  QTest::qWait(50);
  click(item);
}

class HtmlToVideoViewTest : public HtmlToVideoFixture {
 protected:
  // The QML finds its controller and media actions through these process-wide instances, so they
  // are set before show() loads the view. rebuild() replaces the controller, so after it the
  // instance would have to be set again.
  HtmlToVideoViewTest() {
    prepareQuick();
    ProcessSingleton<HtmlToVideoController>::setInstance(controller.get());
    ProcessSingleton<MediaActions>::setInstance(&actions);
  }
  ~HtmlToVideoViewTest() override {
    // The view goes first, while the objects its QML uses are still alive. The instances are
    // cleared before the members and the base fixture's controller are destroyed.
    view.reset();
    ProcessSingleton<HtmlToVideoController>::setInstance(nullptr);
    ProcessSingleton<MediaActions>::setInstance(nullptr);
  }

  void show(QSize size) {
    view = std::make_unique<QuickView>("import QtQuick\nimport Kavendum.HtmlToVideo\nHtmlToVideoView { }\n", size);
  }
  QQuickItem* accessible(const QString& name) const { return view->accessible(name); }
  bool bannerShows(const QString& text) const {
    QQuickItem* banner = view->named("errorBanner");
    return banner && banner->isVisible() && accessibleName(banner) == text;
  }
  bool bannerHidden() const { return !view->named("errorBanner")->isVisible(); }
  // Gives an empty string while the bar is absent or hidden, so a test can poll it until the
  // message appears.
  QString snackText() const {
    QQuickItem* snack = view->named("pageSnackBar");
    return snack && snack->isVisible() ? snack->property("message").toString() : QString();
  }

  // The order of these members matters: actions is built from the three above it, and dialog and
  // videosFolder from the base fixture's folders.
  RecordingShare share;
  FixedSaveDialog dialog{QDir(folders.downloads()).filePath("saved.mp4")};
  DesktopVideosFolderSaver videosFolder{folders};
  MediaActions actions{share, dialog, videosFolder};
  std::unique_ptr<QuickView> view;
};

// Side by side on the desktop, the duration and frame rate cards start their titles on one line,
// though the duration card is the taller one.
TEST_F(HtmlToVideoViewTest, DurationAndFrameRateTitlesShareALine) {
  show({1280, 800});
  // Matches the object name as well as the text, so another label with the same wording is not
  // taken for the card's title.
  const auto titleOf = [&](const QString& text) {
    return findItem(view->root(), [&](QQuickItem* item) {
      return item->objectName() == QStringLiteral("title") && item->property("text").toString() == text;
    });
  };
  QQuickItem* duration = titleOf(QStringLiteral("Duration"));
  QQuickItem* frameRate = titleOf(QStringLiteral("Frame rate"));
  ASSERT_TRUE(duration && frameRate);
  QTest::qWait(200);
  const QPointF durationAt = duration->mapToScene(QPointF(0, 0));
  const QPointF frameRateAt = frameRate->mapToScene(QPointF(0, 0));
  // A clear horizontal gap shows the cards really are in two columns; the next check allows half a
  // pixel for rounding.
  EXPECT_GT(frameRateAt.x(), durationAt.x() + 100);
  EXPECT_NEAR(frameRateAt.y(), durationAt.y(), 0.5);
}

TEST_F(HtmlToVideoViewTest, DesktopFromValidationToAPlayingResultSavedAndShared) {
  const QByteArray video = tinyMp4();
  ASSERT_FALSE(video.isEmpty());
  backend.answer("POST", convertPath, {.status = 200, .body = video, .contentType = "video/mp4"});
  show({1280, 800});

  scrollToAndClick(accessible("Convert to MP4"));
  QTRY_VERIFY_WITH_TIMEOUT(bannerShows("Paste some HTML first."), 5000);
  scrollToAndClick(accessible("URL"));
  QTRY_VERIFY_WITH_TIMEOUT(bannerHidden(), 5000);
  scrollToAndClick(accessible("Convert to MP4"));
  QTRY_VERIFY_WITH_TIMEOUT(bannerShows("Enter a URL to render."), 5000);
  // Neither of the two refused attempts reached the backend, so the request counted further down
  // is the valid one.
  EXPECT_TRUE(backend.requests().isEmpty());

  view->named("urlField")->setProperty("text", "  https://example.com/promo.html ");
  scrollToAndClick(accessible("Landscape"));
  scrollToAndClick(accessible("60"));
  EXPECT_EQ(view->named("previewFooter")->property("text").toString(), "1080p · H.264 · 60 fps");
  scrollToAndClick(accessible("Convert to MP4"));

  QTRY_VERIFY_WITH_TIMEOUT(view->named("resultPlayer") && view->named("resultPlayer")->isVisible(), 10'000);
  EXPECT_TRUE(bannerHidden());
  ASSERT_EQ(backend.requests().size(), 1);
  // The address has lost its spaces, landscape gives 1920 by 1080, and the untouched duration is
  // 10 seconds.
  EXPECT_EQ(backend.requests()[0].body,
            R"({"url":"https://example.com/promo.html","width":1920,"height":1080,"durationMs":10000,"fps":60})");
  // The picture really plays in the pane.
  QTRY_VERIFY_WITH_TIMEOUT(view->named("resultPlayer")->property("ready").toBool(), 20'000);

  scrollToAndClick(accessible("Save"));
  QTRY_COMPARE_WITH_TIMEOUT(snackText(), QString("Video saved."), 10'000);
  EXPECT_EQ(readAll(QDir(folders.downloads()).filePath("saved.mp4")), video);
  scrollToAndClick(accessible("Share"));
  // What is shared is the converted file in the temporary folder, not the saved copy. Its name
  // holds the clock's time, so expectedOutput() matches while the clock still stands where it
  // stood at conversion.
  QTRY_COMPARE_WITH_TIMEOUT(share.paths, QStringList{expectedOutput()}, 10'000);
}

TEST_F(HtmlToVideoViewTest, NarrowRenderingCancelAndAServiceError) {
  // The held answer keeps the conversion running for as long as the test needs to look at the
  // rendering state and cancel it.
  backend.answer("POST", convertPath, {.status = 200, .body = fakeVideoBytes(), .hold = true});
  show({412, 892});
  view->named("pasteField")->setProperty("text", "<h1>Launch day</h1>");
  scrollToAndClick(accessible("Convert to MP4"));

  QTRY_VERIFY_WITH_TIMEOUT(accessible("Cancel") != nullptr, 5000);
  EXPECT_EQ(view->named("placeholderText")->property("text").toString(), "Rendering…");
  // Waits until the backend has the request, so Cancel acts on one in flight rather than one not
  // yet sent.
  waitForRequests(1);
  scrollToAndClick(accessible("Cancel"));
  QTRY_COMPARE_WITH_TIMEOUT(snackText(), QString("Conversion cancelled"), 5000);
  QTRY_VERIFY_WITH_TIMEOUT(accessible("Convert to MP4") != nullptr, 5000);
  EXPECT_TRUE(bannerHidden());
  EXPECT_EQ(view->named("placeholderText")->property("text").toString(), "your video renders here");
  // The cancelled request's connection is gone: its held answer is never sent.

  backend.answer("POST", convertPath, {.status = 422, .body = R"({"error":"Scripts are not allowed."})"});
  scrollToAndClick(accessible("Convert to MP4"));
  QTRY_VERIFY_WITH_TIMEOUT(bannerShows("Scripts are not allowed."), 10'000);
  // The list covers both runs, so this also shows that starting and cancelling raised no job
  // toast; the word about cancelling came from the page's own snack bar.
  EXPECT_EQ(toasts(), QStringList{"Scripts are not allowed."});
}

}  // namespace
}  // namespace kav::test
