// The three video tool views in a real window over real controllers, the real ffmpeg and
// ffprobe, a real library: each tab takes a picked video into the library through its own
// controls. Only the file dialog's user is a fake.

#include "core/design/quick_fixture.h"
#include "support/promotion_services.h"
#include "features/silence/silence_controller.h"
#include "features/silence/silence_view_model.h"
#include "shared/video_tools/video_tool_fixture.h"
#include "features/speed/speed_controller.h"
#include "features/watermark/watermark_controller.h"
#include "features/watermark/watermark_preview_model.h"

#include "shared/media/editor_format.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace kav::test {
namespace {

// Searches the QObject children first, then the QObject children of each item in the visual tree.
// The second pass is needed because an item can be shown under a parent without being its QObject
// child. Returns null when neither finds a T.
template <typename T>
T* findChildOfType(QQuickItem* root) {
  for (T* found : root->findChildren<T*>()) return found;
  for (QQuickItem* item : findItems(root, [](QQuickItem*) { return true; }))
    if (T* found = item->findChild<T*>()) return found;
  return nullptr;
}

// The luma of one frame at `seconds`.
QByteArray frameAt(const QString& path, double seconds) {
  // Decodes one frame to standard output as raw gray, one byte per pixel, so a 64x112 video gives
  // 64 * 112 = 7168 bytes. Placing -ss before -i makes ffmpeg seek in the input rather than decode
  // and drop what comes before.
  const ProgramRun run = runProgram(
      QStringLiteral("ffmpeg"),
      {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-ss"), QString::number(seconds),
       QStringLiteral("-i"), path, QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-f"),
       QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"), QStringLiteral("gray"), QStringLiteral("-")});
  EXPECT_EQ(run.exitCode, 0) << run.errorOutput.constData();
  return run.standardOutput;
}
double meanDifference(const QByteArray& a, const QByteArray& b) {
  EXPECT_EQ(a.size(), b.size());
  // Missing or unequal frames give a huge difference, so a check that two frames are nearly alike
  // cannot pass on them.
  if (a.isEmpty() || a.size() != b.size()) return 1e9;
  double sum = 0;
  // The bytes go through quint8 because char may be signed: a luma of 200 would read as -56, and
  // its distance from 100 would come out as 156 instead of 100.
  for (qsizetype i = 0; i < a.size(); ++i) sum += std::abs(int(quint8(a[i])) - int(quint8(b[i])));
  return sum / double(a.size());
}

// Hosts one tool view at a time in a real window. The controllers belong to the fixture and are
// installed as the process-wide instances, so a test can act through the view's controls and read
// the outcome from the controller, or fill the controller first and then look at the view. A test
// sets what the picker will return before the tap that opens it, then polls, because picking,
// probing and exporting finish later.
class ToolViewsTest : public VideoToolFixture {
 protected:
  ToolViewsTest() {
    prepareQuick();
    installPromotionServices();
    ProcessSingleton<SilenceController>::setInstance(&m_silence);
    ProcessSingleton<SpeedController>::setInstance(&m_speed);
    ProcessSingleton<WatermarkController>::setInstance(&m_watermark);
  }
  ~ToolViewsTest() override { close(); }

  // The view first, then its window and its engine.
  void close() {
    // The item is shown inside the window and was created by the engine, so it has to go before
    // both. Resetting an empty pointer does nothing, which lets show() and the destructor both
    // call this.
    m_root.reset();
    m_window.reset();
    m_engineQml.reset();
  }

  // Replaces the view on show, so item pointers from an earlier call are dead once this runs.
  // Returns null, with the QML errors in the test output, when the file does not load.
  QQuickItem* show(const QString& module, const QString& file, QSize size = {412, 892}) {
    close();
    m_engineQml = std::make_unique<QQmlEngine>();
    QQmlComponent component(m_engineQml.get(),
                            QUrl(QStringLiteral("qrc:/qt-project.org/imports/Kavendum/%1/qml/%2").arg(module, file)));
    m_root.reset(component.create());
    EXPECT_NE(m_root, nullptr) << component.errorString().toStdString();
    auto* item = qobject_cast<QQuickItem*>(m_root.get());
    if (!item) return nullptr;
    m_window = std::make_unique<QQuickWindow>();
    m_window->resize(size);
    // This sets only the visual parent; m_root still owns the item and deletes it.
    item->setParentItem(m_window->contentItem());
    item->setSize(QSizeF(size));
    m_window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    return item;
  }

  // Searches from the window's content item rather than the view, so things shown outside the
  // view's own tree are found as well. Needs a show() before it, as there is no window until then.
  QQuickItem* accessible(const QString& name) const { return byAccessibleName(m_window->contentItem(), name); }

  // Scrolls the page so the item is inside the window, then clicks it.
  static void tap(QQuickItem* item) {
    // A failed ASSERT returns from tap() alone and the calling test goes on, so a caller that uses
    // the item afterwards must check it for itself.
    ASSERT_NE(item, nullptr);
    reveal(item);
    // Lets the scroll take effect, so the click is aimed at where the item is now.
    QTest::qWait(50);
    click(item);
  }
  // Centres the item in each flickable around it, going outwards, and keeps the scroll within its
  // range. With a viewport of 800 and content of 1500, an item centred at 1000 scrolls to 1000 -
  // 400 = 600; one centred at 1300 would need 900 and stops at 1500 - 800 = 700. The item must not
  // be null.
  static void reveal(QQuickItem* item) {
    for (QQuickItem* parent = item->parentItem(); parent; parent = parent->parentItem()) {
      if (!parent->inherits("QQuickFlickable")) continue;
      auto* content = parent->property("contentItem").value<QQuickItem*>();
      // Measured against the flickable's content, which moves along with the scroll, so the result
      // does not depend on where the page stands now.
      const QRectF box = item->mapRectToItem(content, item->boundingRect());
      const qreal viewport = parent->height();
      const qreal extent = parent->property("contentHeight").toReal();
      // Content shorter than the viewport would make the upper limit negative; qMax holds it at 0,
      // so such a page stays at the top.
      parent->setProperty("contentY", qBound<qreal>(0, box.center().y() - viewport / 2, qMax<qreal>(0, extent - viewport)));
    }
  }
  // Presses at `from`, moves in small steps (so drag handlers pass their threshold) and lets go at `to`.
  void drag(QPointF from, QPointF to) {
    QTest::mousePress(m_window.get(), Qt::LeftButton, {}, from.toPoint());
    constexpr int steps = 12;
    for (int i = 1; i <= steps; ++i) {
      // Step i covers i twelfths of the way, so the last move lands exactly on `to` before the
      // release.
      QTest::mouseMove(m_window.get(), (from + (to - from) * i / steps).toPoint());
      QTest::qWait(15);
    }
    QTest::mouseRelease(m_window.get(), Qt::LeftButton, {}, to.toPoint());
  }
  // In scene coordinates, which are what the mouse events sent to the window expect. The value
  // goes stale when the page scrolls, so take it after any reveal().
  static QPointF centreOf(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)); }

  // The snack bar's message once one shows.
  QString awaitSnack(int timeoutMs) {
    // The snack bar item is there before it has anything to say, so the wait is for it to become
    // visible. A timeout fails the test but still returns the text, which lets the caller's own
    // checks report too.
    QQuickItem* snack = byObjectName(m_window->contentItem(), QStringLiteral("toolSnackBar"));
    EXPECT_NE(snack, nullptr);
    if (!snack) return {};
    EXPECT_TRUE(QTest::qWaitFor([snack] { return snack->isVisible(); }, timeoutMs)) << "no message shown";
    return accessibleName(snack);
  }

  // Three seconds of tone with a second of silence in the middle.
  QString talkWithOneSecondGap() {
    const QString path = m_dirs.root() + QStringLiteral("/picked/talk-3s.mp4");
    // The volume expression is 0 between seconds 1 and 2 and 1 elsewhere. It needs eval=frame,
    // because the filter otherwise works its expression out once and the whole track would keep
    // one level.
    const ProgramRun run = runProgram(
        QStringLiteral("ffmpeg"),
        {QStringLiteral("-y"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"),
         QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc=size=64x112:rate=25:duration=3"),
         QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("sine=f=440:d=3,volume='if(between(t,1,2),0,1)':eval=frame"), QStringLiteral("-c:v"),
         QStringLiteral("libx264"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-c:a"),
         QStringLiteral("aac"), QStringLiteral("-shortest"), path});
    EXPECT_EQ(run.exitCode, 0) << run.errorOutput.constData();
    return path;
  }

  // Declared ahead of the engine, window and view, so they are destroyed after them and the QML
  // objects do not outlive the controllers they use.
  SilenceController m_silence{services()};
  SpeedController m_speed{services()};
  WatermarkController m_watermark{services()};
  std::unique_ptr<QQmlEngine> m_engineQml;
  std::unique_ptr<QQuickWindow> m_window;
  std::unique_ptr<QObject> m_root;
};

TEST_F(ToolViewsTest, SilenceAndSpeedViewsShowTheirCards) {
  QQuickItem* silence = show(QStringLiteral("Silence"), QStringLiteral("SilenceView.qml"));
  ASSERT_NE(silence, nullptr);
  EXPECT_NE(byAccessibleName(silence, QStringLiteral("Upload video")), nullptr);
  EXPECT_NE(byAccessibleName(silence, QStringLiteral("Add new audio (optional)")), nullptr);

  // This deletes the Silence view, so `silence` must not be used from here on.
  QQuickItem* speed = show(QStringLiteral("Speed"), QStringLiteral("SpeedView.qml"));
  ASSERT_NE(speed, nullptr);
  EXPECT_NE(byAccessibleName(speed, QStringLiteral("Mute (remove original audio)")), nullptr);
}

// The mute switch sits inside its row, level with its texts and clear of the card below, in
// both layouts and both views (it once settled its height after the row had placed it, over
// that card in Speed and under the export button in Silence).
TEST_F(ToolViewsTest, MuteSwitchSitsInItsRowAboveTheAudioCard) {
  // The tool's name serves as both module and file name: "Speed" loads SpeedView.qml from the
  // Speed module.
  for (const QString& tool : {QStringLiteral("Silence"), QStringLiteral("Speed")}) {
    for (const QSize size : {QSize(1280, 800), QSize(412, 892)}) {
      QQuickItem* view = show(tool, tool + QStringLiteral("View.qml"), size);
      ASSERT_NE(view, nullptr);
      QQuickItem* row = byObjectName(view, QStringLiteral("muteRow"));
      QQuickItem* toggle = byObjectName(view, QStringLiteral("muteSwitch"));
      QQuickItem* card = byAccessibleName(view, QStringLiteral("Add new audio (optional)"));
      ASSERT_TRUE(row && toggle && card) << tool.toStdString() << size.width();
      // Gives late size changes time to happen; measuring at once could pass on a layout that has
      // yet to shift.
      QTest::qWait(300);
      const QRectF rowBox = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
      const QRectF switchBox = toggle->mapRectToScene(QRectF(0, 0, toggle->width(), toggle->height()));
      const QRectF cardBox = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
      // The boxes are compared in scene coordinates since the items may have different parents,
      // and half a pixel is allowed for rounding.
      EXPECT_GE(switchBox.top(), rowBox.top() - 0.5) << size.width();
      EXPECT_LE(switchBox.bottom(), rowBox.bottom() + 0.5) << size.width();
      EXPECT_LT(switchBox.bottom(), cardBox.top()) << size.width();
      EXPECT_NEAR(switchBox.center().y(), rowBox.center().y(), 1.0) << size.width();
    }
  }
}

// At 1280x800 the run button is below the fold: starting a run brings its progress and Cancel
// into view in the button's place, and when the run ends a click landing there late does not
// start a second run.
TEST_F(ToolViewsTest, CancelTakesTheButtonsPlaceInViewAndALateClickStartsNothing) {
  QQuickItem* view = show(QStringLiteral("Silence"), QStringLiteral("SilenceView.qml"), {1280, 800});
  ASSERT_NE(view, nullptr);
  // Thirty seconds of video keep the export going long enough for Cancel to be found and clicked.
  m_picker.willPick({shortClip(QStringLiteral("long.mp4"), 30)});
  tap(accessible(QStringLiteral("Upload video")));
  // Both conditions are needed: before the pick has arrived analysing() may be false simply
  // because nothing has begun.
  ASSERT_TRUE(eventually([&] { return m_silence.state().sourceDurationSeconds == 30 && !m_silence.analysing(); }, 15000));
  QQuickItem* button = byObjectName(view, QStringLiteral("toolRunButton"));
  QQuickItem* cancel = byObjectName(m_window->contentItem(), QStringLiteral("runCancelButton"));
  ASSERT_TRUE(button && cancel);
  const QRectF window(0, 0, m_window->width(), m_window->height());

  // Started as the keyboard shortcut does, with the button out of view.
  auto* viewModel = view->findChild<SilenceViewModel*>();
  ASSERT_NE(viewModel, nullptr);
  // A precondition of the test: were the button already in view, seeing Cancel there later would
  // prove nothing about scrolling.
  ASSERT_FALSE(window.contains(button->mapRectToScene(QRectF(0, 0, button->width(), button->height()))));
  // Started by name on the view model, since tap() would itself scroll the button into view.
  QMetaObject::invokeMethod(viewModel, "start");
  ASSERT_TRUE(eventually([cancel] { return cancel->isVisible(); }, 15000));
  ASSERT_TRUE(eventually([&] { return window.contains(cancel->mapRectToScene(QRectF(0, 0, cancel->width(), cancel->height()))); }, 5000))
      << "Cancel is out of view";
  const QPointF cancelAt = centreOf(cancel);
  // The button is hidden during a run, so its parent, which keeps the place, is measured instead.
  const QRectF buttonSlot = button->parentItem()->mapRectToScene(QRectF(0, 0, button->parentItem()->width(), button->parentItem()->height()));
  EXPECT_TRUE(buttonSlot.contains(cancelAt)) << "Cancel is not where the button was";

  tap(cancel);
  EXPECT_EQ(awaitSnack(60000), QStringLiteral("Export cancelled"));
  ASSERT_TRUE(eventually([button] { return button->isVisible(); }, 5000));
  // The late click, where Cancel was.
  QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, cancelAt.toPoint());
  QCoreApplication::processEvents();
  EXPECT_FALSE(viewModel->running()) << "a second run started";
  // Armed again, the button runs.
  ASSERT_TRUE(eventually([button] { return button->parentItem()->property("armed").toBool(); }, 5000));
  // Shows that the slot takes clicks once armed, so the late one was held back by the waiting time
  // and not by a dead button.
  QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, centreOf(button).toPoint());
  EXPECT_TRUE(eventually([&] { return viewModel->running(); }, 5000));
  m_silence.cancel();
  awaitSnack(60000);
}

TEST_F(ToolViewsTest, TheWaveformShadesTheCutsAndAClickKeepsOne) {
  QQuickItem* view = show(QStringLiteral("Silence"), QStringLiteral("SilenceView.qml"), {412, 892});
  ASSERT_NE(view, nullptr);
  m_picker.willPick({talkWithOneSecondGap()});
  tap(accessible(QStringLiteral("Upload video")));
  QQuickItem* summary = byObjectName(view, QStringLiteral("cutSummary"));
  ASSERT_NE(summary, nullptr);
  ASSERT_TRUE(eventually([summary] { return summary->isVisible(); }, 15000));
  // The silent second loses a little to the padding kept around it: 1.0 s of quiet gives a cut of
  // 0.8 s.
  EXPECT_EQ(summary->property("text").toString(), QStringLiteral("Removes 1 pause \u00b7 0.8 s shorter"));
  QQuickItem* shaded = nullptr;
  ASSERT_TRUE(eventually([&] { return (shaded = byObjectName(view, QStringLiteral("cutArea"))) != nullptr; }, 5000));
  // The quiet second, about a third of the way in.
  const QRectF box = shaded->mapRectToScene(QRectF(0, 0, shaded->width(), shaded->height()));
  QQuickItem* wave = byObjectName(view, QStringLiteral("cutWaveform"));
  const QRectF waveBox = wave->mapRectToScene(QRectF(0, 0, wave->width(), wave->height()));
  // The quiet runs from 1 s to 2 s of 3 s, so its middle is at 1.5 / 3 = 0.5 of the waveform's
  // width. Padding on both sides shortens the cut without moving its middle.
  EXPECT_NEAR((box.center().x() - waveBox.left()) / waveBox.width(), 0.5, 0.08);
  tap(shaded);
  EXPECT_TRUE(eventually([summary] { return summary->property("text").toString() == QStringLiteral("No pauses to remove"); }, 5000));
  // The pause is still marked after the click, now as one that stays in the video.
  EXPECT_NE(byObjectName(view, QStringLiteral("keptCut")), nullptr);
}

TEST_F(ToolViewsTest, WatermarkViewListsOverlays) {
  // The controller is filled before the view exists, so the view has to read the state it finds
  // rather than wait for a change.
  m_picker.willPick({picked(MediaFixtures::clipWithSound(), QStringLiteral("base.mp4"))});
  awaitTask(m_watermark.pickBaseVideo());
  m_picker.willPick({picked(MediaFixtures::photoPng(), QStringLiteral("logo.png"))});
  awaitTask(m_watermark.addOverlays());
  QQuickItem* view = show(QStringLiteral("Watermark"), QStringLiteral("WatermarkView.qml"));
  ASSERT_NE(view, nullptr);
  const QString name = m_watermark.state().overlays.first().name();
  EXPECT_NE(byAccessibleName(view, QStringLiteral("Overlay ") + name), nullptr);
  EXPECT_NE(byAccessibleName(view, QStringLiteral("Export MP4")), nullptr);
}


TEST_F(ToolViewsTest, SilenceTabCutsTheGapAndSavesTheResultToTheLibrary) {
  QQuickItem* view = show(QStringLiteral("Silence"), QStringLiteral("SilenceView.qml"));
  ASSERT_NE(view, nullptr);
  m_picker.willPick({talkWithOneSecondGap()});
  tap(accessible(QStringLiteral("Upload video")));
  ASSERT_TRUE(eventually([&] { return m_silence.state().sourceDurationSeconds == 3; }, 15000));
  EXPECT_NE(accessible(*m_silence.state().videoName), nullptr);
  // The cuts come from the sound's reading; its progress row goes once it is done.
  ASSERT_TRUE(eventually([&] { return !m_silence.analysing(); }, 15000));

  tap(accessible(QStringLiteral("Remove silence & export")));
  const QString message = awaitSnack(90000);
  const QList<LocalExportRecord> records = libraryRecords();
  // The snack's text is printed on failure, as it tells why nothing was saved.
  ASSERT_EQ(records.size(), 1) << message.toStdString();
  const LocalExportRecord& record = records.first();
  // The expected text is built from the saved record, so the message and the library must agree on
  // length and size.
  EXPECT_EQ(message, QStringLiteral("Saved to Library \u00b7 %1s (%2\u00d7%3)")
                         .arg(record.durationSeconds)
                         .arg(record.width)
                         .arg(record.height));
  EXPECT_EQ(record.preset, QStringLiteral("Silence cut \u00b7 ") + exportQualityLabel(ExportQuality::fhd1080));
  // The quiet second goes, less the padding the engine keeps on each side.
  const std::optional<MediaInfo> info = probeMedia(record.outputPath);
  ASSERT_TRUE(info.has_value());
  // 3 s less the 0.8 s cut is 2.2 s. The tolerance leaves room for encoding, yet an uncut 3 s file
  // would still fail.
  EXPECT_NEAR(info->durationSeconds, 2.2, 0.35);
  EXPECT_TRUE(info->hasAudio);
}

TEST_F(ToolViewsTest, SpeedTabHalvesTheClipAtTheDefaultSpeed) {
  QQuickItem* view = show(QStringLiteral("Speed"), QStringLiteral("SpeedView.qml"));
  ASSERT_NE(view, nullptr);
  m_picker.willPick({picked(MediaFixtures::clipWithSound(), QStringLiteral("clip.mp4"))});
  tap(accessible(QStringLiteral("Upload video")));
  ASSERT_TRUE(eventually([&] { return m_speed.state().sourceDurationSeconds == 2; }, 15000));
  // The estimate is 2 s / 2 = 1 s. It is looked up by its visible text, with hidden items passed
  // over.
  ASSERT_TRUE(eventually([&] { return findItem(view, [](QQuickItem* item) {
    return item->isVisible() && item->property("text").toString() == QStringLiteral("Output \u2248 1s at 2x");
  }); }));

  tap(accessible(QStringLiteral("Speed up & export")));
  const QString message = awaitSnack(90000);
  const QList<LocalExportRecord> records = libraryRecords();
  ASSERT_EQ(records.size(), 1) << message.toStdString();
  EXPECT_TRUE(message.startsWith(QStringLiteral("Saved to Library \u00b7 "))) << message.toStdString();
  EXPECT_EQ(records.first().preset, QStringLiteral("Speed 2x \u00b7 ") + exportQualityLabel(ExportQuality::fhd1080));
  const std::optional<MediaInfo> info = probeMedia(records.first().outputPath);
  ASSERT_TRUE(info.has_value());
  // The clip lasts 2 s, so an export that ignored the speed falls well outside 0.75 to 1.25 s.
  EXPECT_NEAR(info->durationSeconds, 1.0, 0.25);
  EXPECT_TRUE(info->hasAudio);
}

// The settings rest while a run goes on, but its Cancel must take a real click.
TEST_F(ToolViewsTest, SpeedTabCancelButtonStopsTheRunAndKeepsTheSettings) {
  QQuickItem* view = show(QStringLiteral("Speed"), QStringLiteral("SpeedView.qml"));
  ASSERT_NE(view, nullptr);
  m_picker.willPick({shortClip(QStringLiteral("long.mp4"), 30)});
  tap(accessible(QStringLiteral("Upload video")));
  ASSERT_TRUE(eventually([&] { return m_speed.state().sourceDurationSeconds == 30; }, 15000));
  // A copy taken before the run, compared as a whole afterwards so that a change to any compared
  // setting shows up.
  const SpeedState before = m_speed.state();

  tap(accessible(QStringLiteral("Speed up & export")));
  QQuickItem* cancel = byObjectName(m_window->contentItem(), QStringLiteral("runCancelButton"));
  ASSERT_NE(cancel, nullptr);
  ASSERT_TRUE(eventually([cancel] { return cancel->isVisible(); }, 15000));
  // An item counts as disabled when an ancestor is, so this fails if Cancel is placed inside the
  // settings that rest during the run.
  EXPECT_TRUE(cancel->isEnabled());
  tap(cancel);
  EXPECT_EQ(awaitSnack(60000), QStringLiteral("Export cancelled"));
  EXPECT_TRUE(libraryRecords().isEmpty());
  EXPECT_EQ(m_speed.state(), before);
  EXPECT_TRUE(eventually([cancel] { return !cancel->isVisible(); }, 5000));
}

TEST_F(ToolViewsTest, WatermarkTabBurnsALogoPlacedAndTimedInThePreview) {
  QQuickItem* view = show(QStringLiteral("Watermark"), QStringLiteral("WatermarkView.qml"), {1280, 800});
  ASSERT_NE(view, nullptr);
  const QString base = picked(MediaFixtures::clipWithSound(), QStringLiteral("base.mp4"));
  m_picker.willPick({base});
  tap(accessible(QStringLiteral("Choose a video to watermark")));
  ASSERT_TRUE(eventually([&] { return accessible(QStringLiteral("Base video \u00b7 64\u00d7112 \u00b7 2s")) != nullptr; }, 15000));
  m_clock.advance(1000);
  m_picker.willPick({picked(MediaFixtures::photoPng(), QStringLiteral("logo.png"))});
  tap(accessible(QStringLiteral("Add logo, image, or video")));
  ASSERT_TRUE(eventually([&] { return m_watermark.state().overlayCount() == 1; }, 10000));
  const QString name = m_watermark.state().overlays.first().name();

  // The live base plays under the selected logo: dim outside its window, bright inside.
  QQuickItem* box = nullptr;
  ASSERT_TRUE(eventually([&] { return (box = accessible(QStringLiteral("Overlay box ") + name)) != nullptr; }, 5000));
  QQuickItem* preview = accessible(QStringLiteral("Watermark preview"));
  ASSERT_NE(preview, nullptr);

  // Dragged to the top-left corner, then widened past the frame by the corner handle.
  drag(centreOf(box), centreOf(box) - QPointF(preview->width(), preview->height()));
  ASSERT_TRUE(eventually([&] { return m_watermark.state().overlays.first().x == 0.0; }));
  EXPECT_EQ(m_watermark.state().overlays.first().y, 0.0);
  QQuickItem* handle = accessible(QStringLiteral("Resize ") + name);
  ASSERT_NE(handle, nullptr);
  // A wide logo covers more of the picture, which helps the luma comparison at the end tell the
  // two frames apart.
  drag(centreOf(handle), centreOf(handle) + QPointF(preview->width(), 0));
  ASSERT_TRUE(eventually([&] { return m_watermark.state().overlays.first().scale > 1.2; }));

  // The window's first thumb to the middle of the two seconds: shown from 1 s to 2 s.
  QQuickItem* slider = accessible(QStringLiteral("Time window of ") + name);
  ASSERT_NE(slider, nullptr);
  // Scrolled into view before any position is read, because drag() does not scroll and its points
  // must lie inside the window.
  reveal(slider);
  QTest::qWait(50);
  auto* firstHandle = slider->property("first").value<QObject*>()->property("handle").value<QQuickItem*>();
  ASSERT_NE(firstHandle, nullptr);
  const QPointF middle = slider->mapToScene(QPointF(slider->width() / 2, slider->height() / 2));
  // Only x changes: the slider spans the clip's 2 s, so its middle stands for 1 s.
  drag(centreOf(firstHandle), QPointF(middle.x(), centreOf(firstHandle).y()));
  ASSERT_TRUE(eventually([&] { return m_watermark.state().overlays.first().start == 1.0; }));
  EXPECT_EQ(m_watermark.state().overlays.first().end, 2.0);
  ASSERT_TRUE(eventually([&] { return accessible(QStringLiteral("Shows 1s \u2013 2s")) || findItem(view, [](QQuickItem* item) {
    return item->isVisible() && item->property("text").toString() == QStringLiteral("Shows 1s \u2013 2s");
  }); }));
  // Waiting for bright and then for dim shows the playhead entering the window and leaving it
  // again, which a fixed opacity could not do.
  ASSERT_TRUE(eventually([&] { return box->opacity() == 1.0; }, 10000));
  ASSERT_TRUE(eventually([&] { return box->opacity() == 0.45; }, 10000));

  tap(accessible(QStringLiteral("Export MP4")));
  const QString message = awaitSnack(90000);
  EXPECT_EQ(message, QStringLiteral("Saved to Library \u00b7 64\u00d7112"));
  const QList<LocalExportRecord> records = libraryRecords();
  ASSERT_EQ(records.size(), 1);
  EXPECT_EQ(records.first().preset, QStringLiteral("Watermark"));
  const QString output = records.first().outputPath;
  // At 0.5 s the logo is outside its 1 s to 2 s window, so the output should match the base but
  // for encoding loss. At 1.5 s it is inside, and the picture must differ clearly.
  EXPECT_LT(meanDifference(frameAt(output, 0.5), frameAt(base, 0.5)), 8.0);
  EXPECT_GT(meanDifference(frameAt(output, 1.5), frameAt(base, 1.5)), 20.0);
}

TEST_F(ToolViewsTest, ClipOverlaysPlayInTheirBoxesAndTheirPlayersGoWithThem) {
  m_picker.willPick({picked(MediaFixtures::clipWithSound(), QStringLiteral("base.mp4"))});
  awaitTask(m_watermark.pickBaseVideo());
  m_clock.advance(1000);
  // The order matters below: the clip becomes overlay 0 and the logo overlay 1.
  m_picker.willPick({picked(MediaFixtures::talkWithGap(), QStringLiteral("talk.mp4")),
                     picked(MediaFixtures::photoPng(), QStringLiteral("logo.png"))});
  awaitTask(m_watermark.addOverlays());
  ASSERT_EQ(m_watermark.state().overlayCount(), 2);
  QQuickItem* view = show(QStringLiteral("Watermark"), QStringLiteral("WatermarkView.qml"), {1280, 800});
  ASSERT_NE(view, nullptr);
  auto* model = findChildOfType<WatermarkPreviewModel>(view);
  ASSERT_NE(model, nullptr);
  const QString clip = m_watermark.state().overlays.first().path;
  // A still image needs no player, so the clip's path is the only one listed.
  EXPECT_EQ(model->overlayPlayerPaths(), QStringList{clip});

  // Both players start; the base's time moves, and the clip's box takes the clip's shape.
  ASSERT_TRUE(eventually([&] { return model->baseReady(); }, 15000));
  ASSERT_TRUE(eventually([&] { return model->readyOverlays().contains(clip); }, 15000));
  ASSERT_TRUE(eventually([&] { return model->baseTime() > 0.0; }, 15000));
  QQuickItem* box = accessible(QStringLiteral("Overlay box ") + m_watermark.state().overlays.first().name());
  ASSERT_NE(box, nullptr);
  // Compares the ratio 64:112 by cross-multiplying, with no division: a box 40 wide and 70 high
  // gives 70 * 64 = 4480 and 40 * 112 = 4480.
  ASSERT_TRUE(eventually([&] { return qRound(box->height() * 64) == qRound(box->width() * 112); }, 10000));

  // Outside their windows the selected clip dims to 0.45, the other overlay to 0.18.
  QQuickItem* logoBox = accessible(QStringLiteral("Overlay box ") + m_watermark.state().overlays.last().name());
  ASSERT_NE(logoBox, nullptr);
  // A window from 0 to 0 is empty, so once the base has moved past 0 both overlays are outside
  // theirs and dim.
  m_watermark.setOverlayWindow(0, 0, 0);
  m_watermark.setOverlayWindow(1, 0, 0);
  // Setting the logo's window must not select it, as the two dim values below depend on which
  // overlay is selected.
  EXPECT_EQ(m_watermark.state().selectedOverlay, 0);
  ASSERT_TRUE(eventually([&] { return box->opacity() == 0.45; }));
  ASSERT_TRUE(eventually([&] { return logoBox->opacity() == 0.18; }));

  // From here the logo is overlay 0, and `box` belonged to the removed clip, so it should not be
  // used again. The player list is read without polling: the player has to go together with its
  // overlay.
  m_watermark.removeOverlay(0);
  EXPECT_TRUE(model->overlayPlayerPaths().isEmpty());
  m_watermark.reset();
  EXPECT_FALSE(model->baseReady());
  EXPECT_EQ(model->baseTime(), 0.0);
}

}  // namespace
}  // namespace kav::test
