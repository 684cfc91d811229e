/*
 * Checks the watermark tool from its plain state types up to real exports. State and preview
 * arithmetic are tested without any setup, while the fixture tests drive one controller by
 * queueing the picker's answer, awaiting the task and reading the state back. View model and
 * preview model are built on that same controller, so what they do shows up in its state. Exports
 * go through a recording engine whose calls are compared with the expected layers, and the written
 * file and library records are checked as well. A base has to be picked before overlays, because
 * an overlay's window is taken from the base's length.
 */
#include "shared/video_tools/video_tool_fixture.h"
#include "features/watermark/watermark_controller.h"
#include "features/watermark/watermark_preview_model.h"
#include "features/watermark/watermark_view_model.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace kav::test {
namespace {

TEST(WatermarkState, OverlayCopiesStayInRange) {
  // The second argument is the base length in seconds and becomes the end of the window. A Windows
  // path has to yield its bare file name on any platform the test runs on.
  const WatermarkOverlay overlay = WatermarkOverlay::placed(QStringLiteral("C:\\media\\logo.png"), 10);
  EXPECT_EQ(overlay.name(), QStringLiteral("logo.png"));
  EXPECT_FALSE(overlay.isVideo());
  EXPECT_EQ(overlay.x, 0.06);
  EXPECT_EQ(overlay.y, 0.06);
  EXPECT_EQ(overlay.scale, 0.3);
  EXPECT_EQ(overlay.start, 0.0);
  EXPECT_EQ(overlay.end, 10.0);
  // The kind is told from the extension without regard to case; no file exists at this path.
  EXPECT_TRUE(WatermarkOverlay::placed(QStringLiteral("/m/clip.MOV"), 0).isVideo());

  struct Case {
    double x, y, scale;
    double storedX, storedY, storedScale;
  };
  // Positions are held to 0..1 and the scale to 0.05..2. The first row overshoots all three (1.4
  // becomes 1, -0.2 becomes 0, 5 becomes 2), the second falls below the smallest scale, and the
  // third sits on the limits and must pass unchanged.
  const Case cases[] = {{1.4, -0.2, 5, 1, 0, 2}, {0.5, 0.25, 0.01, 0.5, 0.25, 0.05}, {0, 1, 2, 0, 1, 2}};
  for (const Case& c : cases) {
    const WatermarkOverlay moved = overlay.copyWith({.x = c.x, .y = c.y, .scale = c.scale});
    EXPECT_EQ(moved.x, c.storedX);
    EXPECT_EQ(moved.y, c.storedY);
    EXPECT_EQ(moved.scale, c.storedScale);
  }
}

TEST(WatermarkState, OutputSizeIsEvenAndDurationsReadAsMinutes) {
  struct Size {
    int width, height;
    QSize output;
  };
  // An odd side loses one pixel, so 1919 × 1081 gives 1918 × 1080. A side of 0 means not measured
  // and falls back by itself: 64 × 0 keeps its width and takes 1920 as height.
  for (const Size& s : {Size{1919, 1081, {1918, 1080}}, Size{0, 0, {1080, 1920}}, Size{64, 0, {64, 1920}},
                        Size{1080, 1920, {1080, 1920}}}) {
    EXPECT_EQ(WatermarkState{}.copyWith({.baseWidth = s.width, .baseHeight = s.height}).outputResolution(), s.output);
  }
  struct Duration {
    int seconds;
    const char* text;
  };
  // A zero remainder is left out, so 120 reads "2m" and not "2m 0s". Minutes are the largest unit:
  // 3605 is 60 × 60 + 5 and reads "60m 5s".
  for (const Duration& d : {Duration{0, "0s"}, Duration{45, "45s"}, Duration{59, "59s"}, Duration{60, "1m"},
                            Duration{65, "1m 5s"}, Duration{120, "2m"}, Duration{3605, "60m 5s"}}) {
    EXPECT_EQ(formatWatermarkDuration(d.seconds), QString::fromLatin1(d.text));
  }
  // Without a base the aspect is that of the fallback size, 1080 / 1920 = 0.5625.
  EXPECT_EQ(WatermarkState{}.previewAspect(), 0.5625);
  EXPECT_FALSE(WatermarkState{}.canExport());
}

class WatermarkControllerTest : public VideoToolFixture {
 protected:
  void pickBase(const QString& path) {
    // The answer must be queued before the task starts, since the controller asks the picker while
    // the task runs.
    m_picker.willPick({path});
    awaitTask(m_controller.pickBaseVideo());
  }
  void addOverlays(const QStringList& paths) {
    m_picker.willPick(paths);
    awaitTask(m_controller.addOverlays());
  }
  QString logo() { return picked(MediaFixtures::photoPng(), QStringLiteral("logo.png")); }

  // The luma of one frame at `seconds`.
  static QByteArray frameAt(const QString& path, double seconds) {
    // Seeking before the input and writing raw gray to standard output gives one byte per pixel,
    // so a 64 × 112 frame is 7168 bytes and two frames can be compared byte by byte.
    const ProgramRun run = runProgram(
        QStringLiteral("ffmpeg"),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-ss"), QString::number(seconds),
         QStringLiteral("-i"), path, QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-f"),
         QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"), QStringLiteral("gray"), QStringLiteral("-")});
    // An ASSERT cannot stand here because it returns without a value, which a function returning
    // QByteArray does not allow.
    EXPECT_EQ(run.exitCode, 0) << run.errorOutput.constData();
    return run.standardOutput;
  }
  // Mean absolute difference per pixel on the 0..255 scale: 0 for equal frames, 255 for black
  // against white.
  static double meanDifference(const QByteArray& a, const QByteArray& b) {
    EXPECT_EQ(a.size(), b.size());
    // Empty frames would divide by zero and unequal ones would read past the end of the shorter.
    // The huge result makes a check for "nearly equal" fail.
    if (a.isEmpty() || a.size() != b.size()) return 1e9;
    double sum = 0;
    // The bytes go through quint8 because char may be signed: a luma of 200 would otherwise count
    // as -56.
    for (qsizetype i = 0; i < a.size(); ++i) sum += std::abs(int(quint8(a[i])) - int(quint8(b[i])));
    return sum / double(a.size());
  }

  // Built after the fixture base that supplies services() and destroyed before it, so the services
  // outlive the controller.
  WatermarkController m_controller{services()};
};

TEST_F(WatermarkControllerTest, ANewBaseIsMeasuredAndDropsEveryOverlay) {
  pickBase(picked(MediaFixtures::clipWithSound(), QStringLiteral("base.mp4")));
  const WatermarkState& state = m_controller.state();
  ASSERT_TRUE(state.hasBase());
  // The state holds the copy in the app's media folder, not the path that was picked.
  EXPECT_TRUE(state.basePath->contains(QStringLiteral("Kavendum Source Media")));
  EXPECT_EQ(QSize(state.baseWidth, state.baseHeight), QSize(64, 112));
  EXPECT_EQ(state.baseDurationSeconds, 2);
  EXPECT_EQ(m_picker.lastExtensions(), videoToolVideoExtensions());

  addOverlays({logo()});
  // The still picture has no length of its own, so its window ends with the 2 second base.
  EXPECT_EQ(m_controller.state().overlays.first().end, 2.0);
  pickBase(picked(MediaFixtures::talkWithGap(), QStringLiteral("talk.mp4")));
  EXPECT_FALSE(m_controller.state().hasOverlays());
  EXPECT_EQ(m_controller.state().selectedOverlay, 0);
  EXPECT_EQ(m_controller.state().baseDurationSeconds, 10);

  // A file that claims to be a video is refused by name, as a base or as an overlay; the base in
  // hand stays, never left "Reading video…".
  const WatermarkState talk = m_controller.state();
  WatermarkViewModel view(nullptr, &m_controller);
  m_picker.willPick({notAVideo()});
  // This call hands back nothing to await, so the outcome is polled through the message.
  view.pickBaseVideo();
  ASSERT_TRUE(eventually([&] { return !view.message().isEmpty(); }));
  EXPECT_EQ(view.message(), QStringLiteral("notes.mp4 is not a video Kavendum can read"));
  view.messageShown();
  EXPECT_EQ(m_controller.state(), talk);
  EXPECT_TRUE(view.baseInfoText().startsWith(QStringLiteral("Base video \u00b7 "))) << view.baseInfoText().toStdString();
  // The valid logo comes first, so adding files one at a time would leave it in the state when the
  // second is refused.
  m_picker.willPick({logo(), notAVideo(QStringLiteral("clip.mov"))});
  EXPECT_ANY_THROW(awaitTask(m_controller.addOverlays()));
  EXPECT_EQ(m_controller.state(), talk) << "every picked overlay or none";
}

TEST_F(WatermarkControllerTest, OverlaysAreAddedOncePerStoredFileAndTheFirstNewOneIsSelected) {
  // Without a base the request ends before the picker is even opened.
  addOverlays({logo()});
  EXPECT_EQ(m_picker.pickCount(), 0);

  pickBase(picked(MediaFixtures::clipWithSound(), QStringLiteral("base.mp4")));
  const QString source = logo();
  addOverlays({source});
  m_clock.advance(10);
  // The same source picked again after the clock has moved counts as a second stored file, hence
  // two overlays. The selection goes to index 1, the first one this pick added.
  addOverlays({source});
  EXPECT_EQ(m_picker.lastExtensions(), WatermarkController::kOverlayExtensions);
  EXPECT_TRUE(m_picker.lastAllowedMultiple());
  ASSERT_EQ(m_controller.state().overlayCount(), 2);
  EXPECT_EQ(m_controller.state().selectedOverlay, 1);

  // A file already inside the app's media folder is the overlay itself.
  const QString stored = m_controller.state().overlays.first().path;
  // This path is already in the list, so the pick adds nothing.
  addOverlays({stored});
  EXPECT_EQ(m_controller.state().overlayCount(), 2);

  QStringList five;
  for (int i = 0; i < 5; ++i) five.append(picked(MediaFixtures::photoPng(), QStringLiteral("pic%1.png").arg(i)));
  m_clock.advance(10);
  addOverlays(five);
  EXPECT_EQ(m_controller.state().overlayCount(), 7);
  // The first new overlay has the index that was the count before the pick: 2 of now 7, not the
  // last one.
  EXPECT_EQ(m_controller.state().selectedOverlay, 2);

  // A clip overlay is measured in the background; its window stays as it was.
  m_clock.advance(10);
  addOverlays({picked(MediaFixtures::talkWithGap(), QStringLiteral("talk.mp4"))});
  ASSERT_EQ(m_controller.state().overlayCount(), 8);
  // The length arrives after addOverlays has finished, so it is polled. The 10 seconds are the
  // clip's own length and do not stretch its window beyond the 2 second base.
  ASSERT_TRUE(eventually([&] { return m_controller.state().overlays.last().sourceDurationSeconds == std::optional<int>(10); }, 15000));
  EXPECT_EQ(m_controller.state().overlays.last().end, 2.0);
  // A picture keeps no source length at all, which differs from a length of 0.
  EXPECT_FALSE(m_controller.state().overlays.first().sourceDurationSeconds.has_value());
}

TEST_F(WatermarkControllerTest, WindowsTransformsSelectionAndRemovalFollowTheRules) {
  pickBase(picked(MediaFixtures::talkWithGap(), QStringLiteral("talk.mp4")));
  addOverlays({logo(), picked(MediaFixtures::photoPng(), QStringLiteral("b.png")),
               picked(MediaFixtures::photoPng(), QStringLiteral("c.png"))});
  ASSERT_EQ(m_controller.state().overlayCount(), 3);
  WatermarkViewModel view(nullptr, &m_controller);
  EXPECT_EQ(view.windowMaximum(), 10.0);
  EXPECT_EQ(view.windowStep(), 1.0);

  // An end before the start is raised to the start, leaving the empty window 8..8 instead of a
  // reversed one.
  m_controller.setOverlayWindow(1, 8, 3);
  EXPECT_EQ(m_controller.state().overlays[1].start, 8.0);
  EXPECT_EQ(m_controller.state().overlays[1].end, 8.0);
  // Both ends are held to the base: -4 becomes 0 and 65 becomes 10.
  m_controller.setOverlayWindow(0, -4, 65);
  EXPECT_EQ(m_controller.state().overlays[0].start, 0.0);
  EXPECT_EQ(m_controller.state().overlays[0].end, 10.0);
  EXPECT_EQ(view.windowText(0), QStringLiteral("Shows 0s \u2013 10s"));
  m_controller.setOverlayTransform(2, 1.4, -0.2, 5);
  EXPECT_EQ(m_controller.state().overlays[2].x, 1.0);
  EXPECT_EQ(m_controller.state().overlays[2].y, 0.0);
  EXPECT_EQ(m_controller.state().overlays[2].scale, 2.0);

  const WatermarkState before = m_controller.state();
  // The nearest invalid indexes on both sides of 0..2. All four calls must ignore them, the
  // selection included.
  for (int index : {-1, 3}) {
    m_controller.setOverlayTransform(index, 0.5, 0.5, 1);
    m_controller.setOverlayWindow(index, 1, 2);
    m_controller.selectOverlay(index);
    m_controller.removeOverlay(index);
  }
  EXPECT_EQ(m_controller.state(), before);

  m_controller.selectOverlay(2);
  // Removing the selected last overlay moves the selection to the new last one, from 2 to 1.
  m_controller.removeOverlay(2);
  EXPECT_EQ(m_controller.state().selectedOverlay, 1);
  // Removing an entry leaves the selection inside the shorter list. The survivor is the former
  // index 1, recognised below by its start of 8.
  m_controller.removeOverlay(0);
  EXPECT_EQ(m_controller.state().selectedOverlay, 0);
  EXPECT_EQ(m_controller.state().overlays.first().start, 8.0);
  m_controller.removeOverlay(0);
  EXPECT_FALSE(m_controller.state().hasOverlays());
  EXPECT_EQ(m_controller.state().selectedOverlay, 0);

  m_controller.reset();
  // Reset drops the base too, since the whole state equals a fresh one.
  EXPECT_EQ(m_controller.state(), WatermarkState{});
}

TEST_F(WatermarkControllerTest, ExportBurnsTheOverlayOnlyInsideItsWindow) {
  const QString base = picked(MediaFixtures::clipWithSound(), QStringLiteral("base.mp4"));
  pickBase(base);
  addOverlays({logo()});
  // Top left corner at full width, so the overlay covers enough of the frame to move the mean
  // difference clearly.
  m_controller.setOverlayTransform(0, 0.0, 0.0, 1.0);
  // The window is the second half of the 2 second clip, which puts the frame at 0.5 outside it and
  // the one at 1.5 inside.
  m_controller.setOverlayWindow(0, 1, 2);
  WatermarkViewModel view(nullptr, &m_controller);

  awaitTask(view.exportAndReport());
  EXPECT_EQ(view.message(), QStringLiteral("Saved to Library \u00b7 64\u00d7112"));
  ASSERT_EQ(m_engine.watermarkCalls.size(), 1);
  const RecordingEngine::WatermarkCall& call = m_engine.watermarkCalls.first();
  EXPECT_EQ(call.videoPath, *m_controller.state().basePath);
  EXPECT_EQ(call.durationSeconds, 2);
  EXPECT_EQ(QSize(call.width, call.height), QSize(64, 112));
  ASSERT_EQ(call.layers.size(), 1);
  // After the path come the picture flag, x, y, scale, start and end.
  EXPECT_EQ(call.layers.first(), (WatermarkLayerSpec{m_controller.state().overlays.first().path, true, 0, 0, 1, 1, 2}));
  EXPECT_TRUE(m_engine.reelCalls.isEmpty());

  const QList<LocalExportRecord> records = libraryRecords();
  ASSERT_EQ(records.size(), 1);
  EXPECT_EQ(records.first().preset, QStringLiteral("Watermark"));
  const QString output = records.first().outputPath;
  const std::optional<MediaInfo> info = probeMedia(output);
  ASSERT_TRUE(info.has_value());
  EXPECT_TRUE(info->hasAudio);
  // Encoding again changes pixels slightly even where nothing is burned in, so the untouched frame
  // may differ by up to 8 levels while the covered one must differ by more than 20.
  EXPECT_LT(meanDifference(frameAt(output, 0.5), frameAt(base, 0.5)), 8.0);
  EXPECT_GT(meanDifference(frameAt(output, 1.5), frameAt(base, 1.5)), 20.0);
}

TEST_F(WatermarkControllerTest, AnExportShowsItsShareAndCancelLeavesNothingBehind) {
  // Long enough for progress to be reported before the export is done.
  pickBase(shortClip(QStringLiteral("long.mp4"), 60));
  addOverlays({logo()});
  const WatermarkState before = m_controller.state();
  WatermarkViewModel view(nullptr, &m_controller);
  QList<double> shares;
  QObject::connect(&view, &WatermarkViewModel::progressChanged, &view, [&] {
    if (!view.progressKnown()) return;
    shares << view.progressValue();
    // Cancelling happens inside the progress signal. A later share above 0.02 would ask again, so
    // cancelExport has to bear repeated calls.
    if (view.progressValue() > 0.02) view.cancelExport();
  });

  awaitTask(view.exportAndReport());
  EXPECT_EQ(view.message(), WatermarkViewModel::cancelledMessage);
  // An empty list counts as sorted, so the next check would prove nothing without this one.
  ASSERT_FALSE(shares.isEmpty());
  EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
  EXPECT_TRUE(libraryRecords().isEmpty());
  // The folder of the real engine, where a half-written output or a leftover working folder would
  // show.
  const QDir exports(m_realEngine.exportsFolder());
  EXPECT_TRUE(exports.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
      << exports.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).join(' ').toStdString();
  EXPECT_EQ(m_controller.state(), before);
  EXPECT_FALSE(view.exporting());
  EXPECT_FALSE(view.progressKnown());
}

TEST_F(WatermarkControllerTest, AnEngineWithoutTheOperationFallsBackToLayerCompositing) {
  // With the operation reported as absent, the export has to go through the reel call instead.
  m_engine.setHasWatermark(false);
  pickBase(picked(MediaFixtures::clipWithSound(), QStringLiteral("base.mp4")));
  addOverlays({logo()});
  m_controller.setOverlayTransform(0, 0.5, 0.25, 0.5);
  m_controller.setOverlayWindow(0, 1, 2);

  const std::optional<ExportResult> result = awaitTask(m_controller.exportVideo());
  ASSERT_TRUE(result.has_value());
  ASSERT_EQ(m_engine.reelCalls.size(), 1);
  const RecordingEngine::ReelCall& call = m_engine.reelCalls.first();
  const QString base = *m_controller.state().basePath;
  // The base serves as the sound source as well as the bottom layer, so its sound is kept.
  EXPECT_EQ(call.audioPath, base);
  EXPECT_EQ(call.durationSeconds, 2);
  EXPECT_EQ(call.effect, QStringLiteral("none"));
  EXPECT_EQ(call.transition, QStringLiteral("none"));
  EXPECT_EQ(QSize(call.width, call.height), QSize(64, 112));
  // Layers run from bottom to top: the base video fills the frame at 0, 0 and scale 1, and the
  // picture lies above it. The flag is false for the video and true for the picture.
  EXPECT_EQ(call.layers, (QList<ReelLayerSpec>{{base, false, 0, 0, 1},
                                               {m_controller.state().overlays.first().path, true, 0.5, 0.25, 0.5}}));
  EXPECT_TRUE(QFile::exists(result->outputPath));
  ASSERT_EQ(libraryRecords().size(), 1);
  EXPECT_EQ(libraryRecords().first().outputPath, result->outputPath);
}

TEST_F(WatermarkControllerTest, NothingToExportWhenSomethingIsMissingAndFailuresAreReported) {
  WatermarkViewModel view(nullptr, &m_controller);
  awaitTask(view.exportAndReport());
  EXPECT_EQ(view.message(), QStringLiteral("Add a video and at least one overlay first."));
  // The same text is expected again below, so the first message is acknowledged before the next
  // attempt.
  view.messageShown();

  pickBase(picked(MediaFixtures::clipWithSound(), QStringLiteral("base.mp4")));
  addOverlays({logo()});
  // The overlay is still in the state but its stored file is gone, which has to count as having no
  // overlay.
  ASSERT_TRUE(QFile::remove(m_controller.state().overlays.first().path));
  awaitTask(view.exportAndReport());
  EXPECT_EQ(view.message(), QStringLiteral("Add a video and at least one overlay first."));
  view.messageShown();
  EXPECT_TRUE(m_engine.watermarkCalls.isEmpty());

  // Every window empty: nothing would be burned in, so nothing is exported and nothing reaches
  // the library.
  m_controller.removeOverlay(0);
  addOverlays({logo()});
  // Start equals end, and as the end is not part of the window, it contains no moment.
  m_controller.setOverlayWindow(0, 1, 1);
  const WatermarkState before = m_controller.state();
  awaitTask(view.exportAndReport());
  EXPECT_EQ(view.message(), WatermarkViewModel::emptyWindowsMessage);
  EXPECT_FALSE(view.exporting());
  EXPECT_EQ(m_controller.state(), before);
  // The controller reports the same case as an empty result, not as an exception.
  EXPECT_FALSE(awaitTask(m_controller.exportVideo()).has_value());
  EXPECT_TRUE(m_engine.watermarkCalls.isEmpty());
  EXPECT_TRUE(libraryRecords().isEmpty());
}

TEST_F(WatermarkControllerTest, ThePickedBaseComesWithItsLengthSoOverlaysRunToTheEnd) {
  m_picker.willPick({picked(MediaFixtures::clipWithSound(), QStringLiteral("base.mp4"))});
  WatermarkViewModel view(nullptr, &m_controller);
  view.pickBaseVideo();
  // The wait is for the base alone and the length is read right after it, so both must appear in
  // the state together. A base published first with length 0 would give early overlays the empty
  // window 0..0.
  ASSERT_TRUE(eventually([&] { return m_controller.state().hasBase(); }, 5000));
  EXPECT_EQ(m_controller.state().baseDurationSeconds, 2);
  EXPECT_TRUE(view.baseInfoText().startsWith(QStringLiteral("Base video \u00b7 ")));
  addOverlays({logo()});
  ASSERT_EQ(m_controller.state().overlayCount(), 1);
  EXPECT_EQ(m_controller.state().overlays.first().start, 0.0);
  EXPECT_EQ(m_controller.state().overlays.first().end, 2.0);
  EXPECT_FALSE(m_controller.state().allWindowsEmpty());
}

TEST(WatermarkPreviewModel, AnOverlayIsBrightOnlyInsideItsWindow) {
  struct Case {
    double start, end, time;
    bool selected;
    double opacity;
  };
  // The window includes its start and excludes its end: 1.0 and 1.99 are inside 1..2, while 2.0 is
  // not. Inside, the opacity is 1 whatever the selection; outside, a selected overlay stays at
  // 0.45 so that it can still be seen, others at 0.18. The window 0..0 is empty even at time 0.
  const Case cases[] = {{1, 2, 0.5, false, 0.18}, {1, 2, 0.5, true, 0.45}, {1, 2, 1.0, false, 1.0},
                        {1, 2, 1.99, true, 1.0},  {1, 2, 2.0, false, 0.18}, {0, 0, 0.0, true, 0.45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << ".." << c.end << " at " << c.time);
    EXPECT_EQ(WatermarkPreviewModel::overlayOpacity(c.start, c.end, c.time, c.selected), c.opacity);
  }
  // The # and % have to be encoded, or the rest of the name would be read as a fragment or an
  // escape.
  EXPECT_EQ(WatermarkPreviewModel::fileUrl(QStringLiteral("/m/take #2 50%.mp4")).toLocalFile(),
            QStringLiteral("/m/take #2 50%.mp4"));
}

TEST_F(WatermarkControllerTest, GesturesOnThePreviewMoveAndSizeTheOverlay) {
  pickBase(picked(MediaFixtures::clipWithSound(), QStringLiteral("base.mp4")));
  addOverlays({logo(), picked(MediaFixtures::photoPng(), QStringLiteral("b.png"))});
  WatermarkPreviewModel preview(nullptr, &m_controller);
  // Fetches the overlay anew at each use, since a copy taken once would miss later changes.
  const auto overlay = [this] { return m_controller.state().overlays.first(); };

  // A move over a 200 × 400 frame: each update adds the travel since the previous one.
  preview.beginGesture(0);
  EXPECT_EQ(m_controller.state().selectedOverlay, 0);
  // Travel is divided by the frame size: 20 / 200 and 40 / 400 both add 0.1 to the initial 0.06.
  preview.updateGesture(0, 20, 40, 1, 200, 400);
  EXPECT_DOUBLE_EQ(overlay().x, 0.16);
  EXPECT_DOUBLE_EQ(overlay().y, 0.16);
  // The arguments are totals since the gesture began, so only 30 - 20 = 10 pixels are new: 10 /
  // 200 adds 0.05 to x, and y stays.
  preview.updateGesture(0, 30, 40, 1, 200, 400);
  EXPECT_DOUBLE_EQ(overlay().x, 0.21);
  EXPECT_DOUBLE_EQ(overlay().y, 0.16);
  EXPECT_DOUBLE_EQ(overlay().scale, 0.3);

  // A pinch scales the width it started with, not the width of the last update.
  preview.beginGesture(0);
  preview.updateGesture(0, 0, 0, 2, 200, 400);
  // 0.3 × 1.5 = 0.45; multiplying the previous update's 0.6 would give 0.9.
  preview.updateGesture(0, 0, 0, 1.5, 200, 400);
  EXPECT_DOUBLE_EQ(overlay().scale, 0.45);
  // Travel and factor far beyond the limits end at x 0 and scale 2.
  preview.updateGesture(0, -1000, 0, 100, 200, 400);
  EXPECT_EQ(overlay().x, 0.0);
  EXPECT_EQ(overlay().scale, 2.0);

  // The corner handle widens by the horizontal travel; the position stays.
  m_controller.setOverlayTransform(0, 0.5, 0.5, 0.3);
  preview.beginResize();
  preview.updateResize(0, 20, 200);
  // Measured from the start of the resize: 0.3 + 30 / 200 = 0.45. Adding both updates up would
  // give 0.55.
  preview.updateResize(0, 30, 200);
  EXPECT_DOUBLE_EQ(overlay().scale, 0.45);
  EXPECT_EQ(overlay().x, 0.5);

  // Ctrl + wheel on the desktop: a notch up and back down is where it began.
  preview.wheelZoom(1, 120);
  EXPECT_EQ(m_controller.state().selectedOverlay, 1);
  EXPECT_DOUBLE_EQ(m_controller.state().overlays[1].scale, 0.33);
  // One notch is 120 and multiplies by 1.1; the way back divides by it. Multiplying by 0.9 instead
  // would end at 0.297, and the tolerance covers rounding alone.
  preview.wheelZoom(1, -120);
  EXPECT_NEAR(m_controller.state().overlays[1].scale, 0.3, 1e-12);

  // Out of range or an unlaid-out frame changes nothing.
  const WatermarkState before = m_controller.state();
  preview.beginGesture(5);
  preview.updateGesture(5, 10, 10, 2, 200, 400);
  // A frame of 0 × 0 would otherwise be a division by zero.
  preview.updateGesture(0, 10, 10, 2, 0, 0);
  preview.wheelZoom(-1, 120);
  EXPECT_EQ(m_controller.state(), before);
}

}  // namespace
}  // namespace kav::test
