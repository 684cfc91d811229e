/*
 * Covers the speed tool from its arithmetic up to real exports. The first tests check the state
 * alone: estimated length, estimated size and the output line. The fixture tests then script a
 * file picker, let the controller read the picked media and run the engine, and compare the
 * recorded engine call, the probed output file and the library records with the controller's
 * state. View models are laid over the same controller, which holds the picked video and the
 * running export, so a view can be replaced without losing either. A video has to be picked before
 * a run can produce anything.
 */
#include "shared/media/editor_format.h"
#include "shared/video_tools/video_tool_fixture.h"
#include "features/speed/speed_controller.h"
#include "features/speed/speed_view_model.h"

#include "video_engine/ffmpeg/tool_locator.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace kav::test {
namespace {

// An unknown duration counts as 10 seconds, which at the starting speed of 2 gives the 5 expected
// here.
TEST(SpeedState, StartsAtTwiceTheSpeedAndEstimatesTheSpedUpLength) {
  const SpeedState initial;
  EXPECT_EQ(initial.speed, 2);
  EXPECT_EQ(initial.quality, ExportQuality::fhd1080);
  EXPECT_EQ(initial.estimatedSeconds(), 5);

  struct Case {
    int seconds;
    double speed;
    bool newAudio;
    int estimated;
  };
  // Lengths are divided by the speed and rounded up: 61 / 4 = 15.25 gives 16, and 1 / 4 still
  // gives 1. New audio leaves the length undivided, an unknown length of 0 counts as 10, and a
  // speed of 0 leaves the 7 seconds as they are instead of dividing by zero.
  const Case cases[] = {{61, 4, false, 16}, {61, 4, true, 61}, {60, 4, false, 15}, {1, 4, false, 1},
                        {0, 3, false, 4},   {0, 3, true, 10},  {9, 1, false, 9},   {7, 0, false, 7},
                        {10, 2.5, false, 4}, {10, 1.25, false, 8}, {11, 2.75, false, 4}, {7, 1.5, false, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 s at %2x, new audio %3").arg(c.seconds).arg(c.speed).arg(c.newAudio).toStdString());
    SpeedState state = initial.copyWith({.sourceDurationSeconds = c.seconds, .speed = c.speed});
    if (c.newAudio) state = state.copyWith({.newAudioPath = QStringLiteral("/m/a.mp3"), .newAudioName = QStringLiteral("a.mp3")});
    EXPECT_EQ(state.estimatedSeconds(), c.estimated);
    const QSize size = state.outputResolution();
    EXPECT_EQ(state.estimatedBytes(), estimateExportBytes(c.estimated, true, true, size.width(), size.height()));
  }
}

TEST(SpeedState, MutedWithoutReplacementEstimatesNoSound) {
  const SpeedState muted = SpeedState{}.copyWith({.sourceDurationSeconds = 20, .muteAudio = true});
  const QSize size = muted.outputResolution();
  // 20 seconds at the default 2x make 10, and the first flag is false because a muted video
  // without new audio has no sound.
  EXPECT_EQ(muted.estimatedBytes(), estimateExportBytes(10, false, true, size.width(), size.height()));
  const SpeedState replaced =
      muted.copyWith({.newAudioPath = QStringLiteral("/m/a.mp3"), .newAudioName = QStringLiteral("a.mp3")});
  // New audio brings back both the sound and the full 20 seconds, although muteAudio is still set
  // from the state it was copied from.
  EXPECT_EQ(replaced.estimatedBytes(), estimateExportBytes(20, true, true, size.width(), size.height()));
  EXPECT_FALSE(replaced.copyWith({.clearNewAudio = true}).hasNewAudio());
  EXPECT_EQ(SpeedState{}.outputResolution(), QSize(1080, 1920));
}

TEST(SpeedState, OutputLineShowsOnlyForARealSpeedUpWithTheVideosOwnSound) {
  const SpeedState picked = SpeedState{}.copyWith(
      {.videoPath = QStringLiteral("/m/v.mp4"), .videoName = QStringLiteral("v.mp4"), .sourceDurationSeconds = 61,
       .speed = 4});
  EXPECT_TRUE(showsSpeedOutputLine(picked));
  EXPECT_EQ(speedOutputLine(picked), QStringLiteral("Output \u2248 16s at 4x"));
  EXPECT_EQ(speedOutputLine(picked.copyWith({.speed = 3})), QStringLiteral("Output \u2248 21s at 3x"));
  // 61 / 1.25 = 48.8, shown as 49; fractional speeds are printed without trailing zeros.
  EXPECT_EQ(speedOutputLine(picked.copyWith({.speed = 1.25})), QStringLiteral("Output \u2248 49s at 1.25x"));
  EXPECT_TRUE(showsSpeedOutputLine(picked.copyWith({.speed = 1.25})));
  EXPECT_FALSE(showsSpeedOutputLine(picked.copyWith({.speed = 1})));
  EXPECT_FALSE(showsSpeedOutputLine(
      picked.copyWith({.newAudioPath = QStringLiteral("/m/a.mp3"), .newAudioName = QStringLiteral("a.mp3")})));
  // Without a picked video the line stays hidden, even at 4x.
  EXPECT_FALSE(showsSpeedOutputLine(SpeedState{}.copyWith({.speed = 4})));
}

class SpeedControllerTest : public VideoToolFixture {
 protected:
  // The picker's answer has to be set before the controller asks for it, and waiting for the task
  // means the state is filled in when this returns.
  void pickVideo(const QString& path) {
    m_picker.willPick({path});
    awaitTask(m_controller.pickVideo());
  }

  // The fixture base is constructed before this member, so its services exist by the time the
  // controller receives them.
  SpeedController m_controller{services()};
};

TEST_F(SpeedControllerTest, PickingReadsTheVideoAndReplacementAudioMutesIt) {
  SpeedViewModel view(nullptr, &m_controller);
  pickVideo(picked(MediaFixtures::clipWithSound(), QStringLiteral("clip.mp4")));
  EXPECT_EQ(m_controller.state().sourceDurationSeconds, 2);
  EXPECT_EQ(view.sourceLine(), QStringLiteral("2s \u00b7 64\u00d7112"));
  EXPECT_TRUE(view.showsOutputLine());
  EXPECT_EQ(view.outputLine(), QStringLiteral("Output \u2248 1s at 2x"));
  EXPECT_EQ(view.muteSubtitle(), QStringLiteral("Export the sped video with no sound"));

  m_picker.willPick({picked(MediaFixtures::tone3s(), QStringLiteral("song.m4a"))});
  awaitTask(m_controller.pickNewAudio());
  // Picking new audio switches the mute on, and the view locks the switch for as long as that
  // audio is there.
  EXPECT_TRUE(m_controller.state().muteAudio);
  EXPECT_FALSE(view.muteSwitchEnabled());
  EXPECT_FALSE(view.showsOutputLine());
  m_controller.removeNewAudio();
  // Removing the audio unlocks the switch but does not turn the mute off again; that is left to
  // the user.
  EXPECT_TRUE(m_controller.state().muteAudio);
  EXPECT_TRUE(view.muteSwitchEnabled());
}

TEST_F(SpeedControllerTest, RunChangesOnlyTheSpeedAndRecordsIt) {
  pickVideo(picked(MediaFixtures::clipWithSound(), QStringLiteral("clip.mp4")));
  m_controller.setQuality(ExportQuality::hd720);
  struct Case {
    double speed;
    double seconds;
  };
  for (const Case c : {Case{1, 2.0}, Case{2, 1.0}, Case{3, 0.67}, Case{1.5, 1.33}}) {
    SCOPED_TRACE(c.speed);
    // The record id is taken from this clock, so moving it before each run gives the four exports
    // different ids.
    m_clock.advance(1000);
    m_controller.setSpeed(c.speed);
    const std::optional<ExportResult> result = awaitTask(m_controller.run());
    ASSERT_TRUE(result.has_value());
    const std::optional<MediaInfo> info = probeMedia(result->outputPath);
    ASSERT_TRUE(info.has_value());
    // The clip lasts 2 seconds, so 3x should give about 0.67 and 1.5x about 1.33; the tolerance
    // leaves room for the encoded file not ending exactly there.
    EXPECT_NEAR(info->durationSeconds, c.seconds, 0.3);
    EXPECT_TRUE(info->hasAudio);

    // The speed tool exports through the engine's silence call, so its arguments must keep
    // anything from being cut: a pause would have to stay below -80 dB for 3,600,000 ms, a whole
    // hour, before it counted. That leaves the speed as the only change to the timing.
    const RecordingEngine::SilenceCall& call = m_engine.silenceCalls.last();
    EXPECT_EQ(call.noiseDb, -80.0);
    EXPECT_EQ(call.speed, c.speed);
    EXPECT_EQ(call.minSilenceMs, 3'600'000);
    EXPECT_EQ(call.paddingMs, 0);
    EXPECT_FALSE(call.muteAudio);
    EXPECT_EQ(QSize(call.width, call.height), m_controller.state().outputResolution());

    // The newest export comes first in the library, so this is the record of the run just
    // finished.
    const LocalExportRecord record = libraryRecords().first();
    EXPECT_EQ(record.preset, QStringLiteral("Speed %1x \u00b7 ").arg(c.speed) + exportQualityLabel(ExportQuality::hd720));
    EXPECT_EQ(record.id, QString::number(m_clock.nowMicroseconds()));
    EXPECT_EQ(record.durationSeconds, result->durationSeconds);
    EXPECT_EQ(QSize(record.width, record.height), QSize(result->width, result->height));
  }
  EXPECT_EQ(libraryRecords().size(), 4);
}

TEST_F(SpeedControllerTest, NothingToExportAndFailuresAreReportedWithoutARecord) {
  SpeedViewModel view(nullptr, &m_controller);
  EXPECT_EQ(view.runButtonText(), QStringLiteral("Speed up & export"));
  awaitTask(view.runAndReport());
  EXPECT_EQ(view.message(), QStringLiteral("Nothing to export."));
  // Dismisses the first message; otherwise the wait below would be satisfied by it at once.
  view.messageShown();

  // A file that claims to be a video is refused by name when picked, and nothing of it is taken.
  m_picker.willPick({notAVideo()});
  view.pickVideo();
  // The view's pick returns no task to wait for here, so the test polls until the refusal shows up
  // as a message.
  ASSERT_TRUE(eventually([&] { return !view.message().isEmpty(); }));
  EXPECT_EQ(view.message(), QStringLiteral("notes.mp4 is not a video Kavendum can read"));
  EXPECT_FALSE(m_controller.state().hasVideo());
  EXPECT_FALSE(view.running());
  EXPECT_TRUE(libraryRecords().isEmpty());
}

TEST_F(SpeedControllerTest, ABrowserRecordingWithoutItsLengthIsSpedUp) {
  // The file does not say how long it is: the tool shows a second, the engine measures the rest.
  pickVideo(picked(MediaFixtures::streamedTalkWithGap(), QStringLiteral("recording.webm")));
  EXPECT_EQ(m_controller.state().sourceWidth, 64);
  // Speed is still at its default of 2, so the 5 seconds expected below are the length after the
  // speed-up, not that of the recording.
  const std::optional<ExportResult> result = awaitTask(m_controller.run());
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->durationSeconds, 5);
  const std::optional<MediaInfo> info = probeMedia(result->outputPath);
  ASSERT_TRUE(info.has_value());
  EXPECT_NEAR(info->durationSeconds, 5.0, 0.15);
}

// An install that brings its own tools in "data" beside the executable, with none on the search
// path: the test binary runs again from such a folder, where only the half below runs.
const char* const bundledOnly = "KAV_TOOLS_ONLY_IN_DATA";

TEST_F(SpeedControllerTest, ToolsOnlyInTheDataFolderReadAndSpeedUpTheVideo) {
  // This half runs in the child process. It returns before the part that starts a child, so the
  // test cannot keep launching itself.
  if (qEnvironmentVariableIsSet(bundledOnly)) {
    const QString data = QCoreApplication::applicationDirPath() + QStringLiteral("/data/");
    // The folder beside the executable has to be the sole candidate, which proves that the tools
    // used below come from there.
    ASSERT_EQ(engine::toolCandidates(QStringLiteral("ffprobe")), QStringList{data + QStringLiteral("ffprobe")});
    pickVideo(picked(MediaFixtures::clipWithSound(), QStringLiteral("clip.mp4")));
    EXPECT_EQ(m_controller.state().sourceDurationSeconds, 2);
    EXPECT_EQ(m_controller.state().sourceWidth, 64);
    const std::optional<ExportResult> result = awaitTask(m_controller.run());
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(QFileInfo(result->outputPath).size() > 0);
    return;
  }
  const QString clip = MediaFixtures::clipWithSound();  // made here: the copy has no ffmpeg on its path
  // A copy, not a link: the folder of the running executable is where a link points.
  QTemporaryDir install;
  ASSERT_TRUE(install.isValid());
  const QString binary = install.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
  ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), binary));
  ASSERT_TRUE(QDir(install.path()).mkpath(QStringLiteral("data")));
  // The tools are looked up on this process's own path, which is still intact; only the child gets
  // the emptied one.
  for (const QString tool : {QStringLiteral("ffprobe"), QStringLiteral("ffmpeg")})
    ASSERT_TRUE(QFile::link(QStandardPaths::findExecutable(tool), install.filePath(QStringLiteral("data/") + tool)));
  QTemporaryDir emptyPath;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Pointing the path at an empty folder keeps an ffmpeg installed on the machine from hiding a
  // failed lookup in "data".
  environment.insert(QStringLiteral("PATH"), emptyPath.path());
  environment.insert(QString::fromLatin1(bundledOnly), QStringLiteral("1"));
  QProcess child;
  child.setProcessEnvironment(environment);
  child.start(binary, {QStringLiteral("--gtest_filter=SpeedControllerTest.ToolsOnlyInTheDataFolderReadAndSpeedUpTheVideo")});
  ASSERT_TRUE(child.waitForFinished(120000));
  const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
  EXPECT_EQ(child.exitCode(), 0) << output.constData();
  // A filter that matches no test also exits with 0, so the exit code alone would not show that
  // the child ran this one.
  EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.constData();
}

}  // namespace
}  // namespace kav::test

namespace kav::test {
namespace {

TEST_F(SpeedControllerTest, AViewRebuiltDuringARunShowsItAndCancelsItWithoutASecondRun) {
  // A 60-second clip keeps the export busy long enough for the view to be swapped while it is
  // still running.
  pickVideo(shortClip(QStringLiteral("long.mp4"), 60));
  auto first = std::make_unique<SpeedViewModel>(nullptr, &m_controller);
  first->start();
  ASSERT_TRUE(eventually([&] { return m_engine.silenceCalls.size() == 1; }));
  EXPECT_TRUE(first->running());
  // The desktop layout builds the tab's view again on return.
  first.reset();
  SpeedViewModel rebuilt(nullptr, &m_controller);
  EXPECT_TRUE(rebuilt.running());
  EXPECT_FALSE(rebuilt.canRun());
  rebuilt.start();
  // Gives a wrongly queued second run the chance to reach the engine before the calls are counted.
  QCoreApplication::processEvents();
  EXPECT_EQ(m_engine.silenceCalls.size(), 1) << "no second run beside the first";
  rebuilt.cancel();
  // Cancelling takes effect later, not within the call, so the end of the run is awaited before
  // the view is checked and started again.
  ASSERT_TRUE(eventually([&] { return !m_controller.isRunning(); }));
  EXPECT_FALSE(rebuilt.running());
  EXPECT_TRUE(libraryRecords().isEmpty());

  // Once the first has ended, the rebuilt view's own run starts and its Cancel still works.
  rebuilt.start();
  ASSERT_TRUE(eventually([&] { return m_engine.silenceCalls.size() == 2; }));
  rebuilt.cancel();
  // For a run this view started itself, the cancelled message has to arrive as well, not just the
  // end of the run.
  ASSERT_TRUE(eventually([&] { return rebuilt.message() == VideoToolViewModel::cancelledMessage; }));
  EXPECT_FALSE(m_controller.isRunning());
  EXPECT_TRUE(libraryRecords().isEmpty());
}

}  // namespace
}  // namespace kav::test
