/*
 * Tests the tool that removes pauses from a video, from picking a file to the finished export,
 * with real media and ffmpeg. Picking stores a copy and starts a background reading of its sound;
 * the waveform, the planned cuts and the preview jumps are then worked out from that one reading
 * and the current settings. A run hands the settings, and any cuts changed by hand, to an engine
 * that records its calls, and the result is added to the library. SilenceViewModel wraps the same
 * controller and turns state and outcomes into texts and queued messages. Planned cuts must not be
 * checked before the reading has ended.
 */
#include "shared/media/editor_format.h"
#include "features/silence/silence_controller.h"
#include "features/silence/silence_view_model.h"
#include "video_engine/engine_error.h"
#include "shared/video_tools/video_tool_fixture.h"
#include "ffmpeg_arguments.h"
#include "silence_analysis.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QThreadPool>
#include <algorithm>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <cmath>

namespace kav::test {
namespace {

class SilenceControllerTest : public VideoToolFixture {
 protected:
  // Queues the path as the picker's next answer and waits for the pick itself. The sound is still
  // being read on return, so tests that need cuts call awaitAnalysis next.
  void pickVideo(const QString& path) {
    m_picker.willPick({path});
    awaitTask(m_controller.pickVideo());
  }

  // Waits for the background reading of the picked video's sound.
  void awaitAnalysis() {
    // The limit of 60 seconds is an upper bound for slow machines; the wait ends as soon as the
    // reading does.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_controller.analysing(); }, 60000));
    ASSERT_TRUE(m_controller.hasWaveform());
  }

  // Picking starts a background reading of the sound; it ends before the controller goes, so no
  // reading (nor its wait) outlives the test.
  void TearDown() override {
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_controller.analysing(); }, 60000));
    // Waits for pool threads to finish, then delivers the events they posted. The order matters:
    // events sent before the threads are done would leave later ones for a controller that is
    // gone.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
  }

  // Declared in the derived class, so it is destroyed before the picker, clock and engine of the
  // base that its services refer to.
  SilenceController m_controller{services()};
};

TEST_F(SilenceControllerTest, TheSoundIsReadOnceAndEverySettingReshadesFromIt) {
  pickVideo(picked(MediaFixtures::talkWithTwoGaps(), QStringLiteral("talk.mp4")));
  awaitAnalysis();
  // The waveform has a fixed number of points, whatever the length of the video.
  EXPECT_EQ(m_controller.waveform().size(), 240);
  // With the defaults the cuts are silencedetect's, to within a few milliseconds.
  const ProgramRun detect = runProgram(QStringLiteral("ffmpeg"), engine::silenceAnalysisArguments(
                                                                     *m_controller.state().videoPath, m_controller.state().noiseDb(), 400));
  // ffmpeg writes its silence report to the error stream. 8.0 is the clip's length in seconds and
  // 0.1 the margin in seconds, matching the default margins of 100 ms.
  const QList<KeptRange> expected = engine::keptRanges(QString::fromUtf8(detect.errorOutput), 8.0, 0.1);
  const QList<KeptRange> planned = m_controller.plannedRanges();
  ASSERT_EQ(planned.size(), expected.size());
  for (qsizetype i = 0; i < planned.size(); ++i) {
    EXPECT_NEAR(planned[i].start, expected[i].start, 0.01) << i;
    EXPECT_NEAR(planned[i].end, expected[i].end, 0.03) << i;
  }
  // Two pauses of 1 s each lose 0.1 s of margin on both sides, so 0.8 s is cut from each and 1.6 s
  // in total.
  EXPECT_EQ(m_controller.cutSummaryText(), QStringLiteral("Removes 2 pauses \u00b7 1.6 s shorter"));
  EXPECT_EQ(m_controller.cutAreas().size(), 2);

  // A longer shortest silence drops the 1-second pauses at once, with no new reading.
  QSignalSpy reshaded(&m_controller, &SilenceController::cutsChanged);
  m_controller.setMinSilenceMs(1500);
  EXPECT_FALSE(m_controller.analysing());
  EXPECT_GE(reshaded.count(), 1);
  EXPECT_EQ(m_controller.cutSummaryText(), QStringLiteral("No pauses to remove"));
  m_controller.setMinSilenceMs(400);
  m_controller.setMarginBeforeMs(0);
  m_controller.setMarginAfterMs(300);
  // The margin after speech grows from 100 to 300 ms, so the first kept part ends 0.2 s later than
  // before. The margin before speech shrinks from 100 ms to 0, so the next part starts 0.1 s
  // later.
  EXPECT_NEAR(m_controller.plannedRanges().first().end, expected.first().end + 0.2, 0.03);
  EXPECT_NEAR(m_controller.plannedRanges()[1].start, expected[1].start + 0.1, 0.03);
}

TEST_F(SilenceControllerTest, AClickKeepsACutAndTheRunCutsOnlyTheOthers) {
  pickVideo(picked(MediaFixtures::talkWithTwoGaps(), QStringLiteral("talk.mp4")));
  awaitAnalysis();
  // Quiet from 1.5 to 2.5 s: a click in there keeps it, outlined.
  m_controller.toggleCutAt(2.0 / 8.0);
  // One of two cuts of 0.8 s is left. The click position is a share of the length: 2.0 / 8.0 is
  // 0.25.
  EXPECT_EQ(m_controller.cutSummaryText(), QStringLiteral("Removes 1 pause \u00b7 0.8 s shorter"));
  const QVariantList areas = m_controller.cutAreas();
  ASSERT_EQ(areas.size(), 2);
  // The kept pause is the earlier one in the video but comes last here: areas still to be cut are
  // listed before the ones kept by hand.
  EXPECT_TRUE(areas.last().toMap().value(QStringLiteral("kept")).toBool());
  // Outside every silence a click changes nothing.
  m_controller.toggleCutAt(0.5);
  EXPECT_EQ(m_controller.cutAreas().size(), 2);

  const std::optional<ExportResult> result = awaitTask(m_controller.run());
  ASSERT_TRUE(result);
  ASSERT_EQ(m_engine.silenceCalls.size(), 1);
  // With a cut changed by hand, the engine gets the exact ranges shown on screen; its own analysis
  // would cut the kept pause again.
  ASSERT_TRUE(m_engine.silenceCalls.first().keptRanges);
  EXPECT_EQ(*m_engine.silenceCalls.first().keptRanges, m_controller.plannedRanges());
  EXPECT_NEAR(probeMedia(result->outputPath)->durationSeconds, 8.0 - 0.8, 0.1);

  // Clicked again, the pause is cut as before and the engine's own analysis decides again.
  m_controller.toggleCutAt(2.0 / 8.0);
  EXPECT_EQ(m_controller.cutSummaryText(), QStringLiteral("Removes 2 pauses \u00b7 1.6 s shorter"));
}

TEST_F(SilenceControllerTest, ThePreviewJumpsOverEachCut) {
  EXPECT_EQ(m_controller.previewPositionAfter(1700), 1700) << "nothing to skip before the analysis";
  pickVideo(picked(MediaFixtures::talkWithTwoGaps(), QStringLiteral("talk.mp4")));
  awaitAnalysis();
  // Turns the kept ranges round into the stretches between them, so the expected jumps come from
  // the same plan the user sees.
  const QList<SilentStretch> cuts = cutStretches(m_controller.plannedRanges(), 8.0);
  ASSERT_EQ(cuts.size(), 2);
  // Cuts are in seconds and player positions in milliseconds; both sides must round the same way
  // for the exact comparisons below.
  const qint64 firstEnd = std::llround(cuts[0].end * 1000);
  EXPECT_EQ(m_controller.previewPositionAfter(1000), 1000);
  // One millisecond past the start is already inside the cut, even after rounding.
  EXPECT_EQ(m_controller.previewPositionAfter(std::llround(cuts[0].start * 1000) + 1), firstEnd);
  EXPECT_EQ(m_controller.previewPositionAfter(2000), firstEnd);
  // The end of a cut counts as outside it, so the position reached by a jump does not cause
  // another one.
  EXPECT_EQ(m_controller.previewPositionAfter(firstEnd), firstEnd);
  EXPECT_EQ(m_controller.previewPositionAfter(5500), std::llround(cuts[1].end * 1000));
  // A kept cut plays.
  m_controller.toggleCutAt(2.0 / 8.0);
  EXPECT_EQ(m_controller.previewPositionAfter(2000), 2000);
  EXPECT_EQ(m_controller.previewSource(), QUrl::fromLocalFile(*m_controller.state().videoPath));
}

TEST_F(SilenceControllerTest, AdvancedSettingsStayInRangeAndReachTheEngine) {
  m_controller.setThresholdDb(-100);
  // The lowest threshold is -60 dB, so -100 is raised to it.
  EXPECT_EQ(m_controller.state().noiseDb(), -60.0);
  m_controller.setThresholdDb(-42);
  EXPECT_EQ(m_controller.state().noiseDb(), -42.0);
  // The simple control takes over again when moved.
  m_controller.setSensitivity(0.5);
  // A sensitivity of 0.5 stands for -25 dB and replaces the threshold of -42 set by hand just
  // before.
  EXPECT_EQ(m_controller.state().noiseDb(), -25.0);
  m_controller.setMinSilenceMs(10);
  // The shortest silence can't go below 100 ms, and the margins below are held between 0 and 1000
  // ms.
  EXPECT_EQ(m_controller.state().minSilenceMs, 100);
  m_controller.setMarginBeforeMs(-5);
  m_controller.setMarginAfterMs(5000);
  EXPECT_EQ(m_controller.state().marginBeforeMs, 0);
  EXPECT_EQ(m_controller.state().marginAfterMs, 1000);
  m_controller.setSpeed(2.4);
  // Speeds snap to steps, so 2.4 becomes 2.5.
  EXPECT_EQ(m_controller.state().speed, 2.5);
  // Comparisons with NaN are false, so a plain clamp would let it through. It falls back to normal
  // speed.
  m_controller.setSpeed(std::nan(""));
  EXPECT_EQ(m_controller.state().speed, 1.0);
}

TEST_F(SilenceControllerTest, CutsForAnEditorGoToTheExportsFolder) {
  // Without a video the problem comes back as the text to show, not as an exception.
  EXPECT_EQ(m_controller.exportCuts(), QStringLiteral("Pick a video first."));
  pickVideo(picked(MediaFixtures::talkWithGap(), QStringLiteral("lecture.mp4")));
  awaitAnalysis();
  const QString message = m_controller.exportCuts();
  // The files are named after the picked video, "lecture.mp4", not after the stored copy.
  EXPECT_TRUE(message.startsWith(QStringLiteral("Cuts saved in Kavendum Exports: lecture cuts.fcpxml"))) << message.toStdString();
  const QString folder = m_dirs.documents() + QStringLiteral("/Kavendum Exports/");
  QFile mlt(folder + QStringLiteral("lecture cuts.mlt"));
  ASSERT_TRUE(mlt.open(QIODevice::ReadOnly));
  // The editor project must point to the stored copy, the file the cuts were measured on.
  EXPECT_TRUE(mlt.readAll().contains(m_controller.state().videoPath->toUtf8()));
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("lecture cuts.fcpxml")));
}

TEST_F(SilenceControllerTest, PickingStoresACopyAndReadsItsSizeAndLength) {
  const QString source = picked(MediaFixtures::talkWithGap(), QStringLiteral("talk.mp4"));
  pickVideo(source);

  const SilenceState& state = m_controller.state();
  ASSERT_TRUE(state.videoPath.has_value());
  EXPECT_NE(*state.videoPath, source);
  // This second store is made just to learn the root folder; it works on the same directories as
  // the controller's.
  EXPECT_TRUE(state.videoPath->startsWith(LocalEditorMediaStore(m_dirs, m_clock).rootFolder()));
  EXPECT_TRUE(QFileInfo::exists(*state.videoPath));
  // Named as it was picked, not by the stamped copy.
  EXPECT_EQ(state.videoName, QStringLiteral("talk.mp4"));
  EXPECT_EQ(state.sourceWidth, 64);
  EXPECT_EQ(state.sourceHeight, 112);
  EXPECT_EQ(state.sourceDurationSeconds, 10);
  EXPECT_EQ(m_picker.lastExtensions(), videoToolVideoExtensions());
  EXPECT_FALSE(m_picker.lastAllowedMultiple());
}

TEST_F(SilenceControllerTest, AClipUnderOneSecondCountsAsOneSecond) {
  pickVideo(shortClip(QStringLiteral("blink.mp4"), 0.4));
  // The length is kept in whole seconds, and 0.4 would become 0, which other code could take for
  // an empty video, so the least is 1.
  EXPECT_EQ(m_controller.state().sourceDurationSeconds, 1);
}

TEST_F(SilenceControllerTest, NonMediaIsRefusedByNameAndCancelledPicksChangeNothing) {
  // The view works on the fixture's controller, so actions taken on either one show up in both.
  SilenceViewModel view(nullptr, &m_controller);
  pickVideo(picked(MediaFixtures::clipWithSound(), QStringLiteral("clip.mp4")));
  // A copy and not a reference, so it can be compared with the state after later picks.
  const SilenceState known = m_controller.state();
  EXPECT_EQ(known.sourceDurationSeconds, 2);
  EXPECT_EQ(known.sourceWidth, 64);

  // A file that claims to be a video is refused by name when picked; the video in hand stays.
  for (const QString& name : {QStringLiteral("notes.mp4"), QStringLiteral("other.mov")}) {
    SCOPED_TRACE(name.toStdString());
    m_picker.willPick({notAVideo(name)});
    // This call starts the pick without waiting for it, unlike the helper, so the message is
    // polled for.
    view.pickVideo();
    ASSERT_TRUE(eventually([&] { return !view.message().isEmpty(); }));
    EXPECT_EQ(view.message(), name + QStringLiteral(" is not a video Kavendum can read"));
    EXPECT_EQ(m_controller.state(), known);
    // Clears the message; otherwise the next round would see the old one at once and compare the
    // wrong name.
    view.messageShown();
  }

  // Created after the refused files, so it counts signals from the three picks below: a cancelled
  // video, a missing file and a cancelled sound.
  QSignalSpy changes(&m_controller, &SilenceController::stateChanged);
  m_picker.willPick({});
  awaitTask(m_controller.pickVideo());
  // A picked file that cannot be read is reported to the caller and changes nothing.
  m_picker.willPick({m_dirs.root() + QStringLiteral("/picked/gone.mp4")});
  EXPECT_ANY_THROW(awaitTask(m_controller.pickVideo()));
  m_picker.willPick({});
  awaitTask(m_controller.pickNewAudio());
  EXPECT_EQ(m_controller.state(), known);
  EXPECT_EQ(changes.count(), 0);
}

TEST_F(SilenceControllerTest, ReplacementAudioTurnsMuteOnAndLocksTheSwitchUntilRemoved) {
  SilenceViewModel view(nullptr, &m_controller);
  EXPECT_TRUE(view.muteSwitchEnabled());
  EXPECT_EQ(view.muteSubtitle(), QStringLiteral("Export the trimmed video with no sound"));
  EXPECT_EQ(view.newAudioTitle(), QStringLiteral("Add new audio (optional)"));

  m_picker.willPick({picked(MediaFixtures::tone3s(), QStringLiteral("song.m4a"))});
  awaitTask(m_controller.pickNewAudio());
  EXPECT_EQ(m_picker.lastExtensions(), (QStringList{"mp3", "m4a", "aac", "wav"}));
  // Muting comes with the new sound, since the original is replaced. The switch is locked in the
  // meantime so that the two can't contradict each other.
  EXPECT_TRUE(m_controller.state().muteAudio);
  ASSERT_TRUE(m_controller.state().hasNewAudio());
  EXPECT_TRUE(m_controller.state().newAudioPath->contains(QStringLiteral("Kavendum Source Media")));
  EXPECT_FALSE(view.muteSwitchEnabled());
  EXPECT_EQ(view.muteSubtitle(), QStringLiteral("Replaced by your new audio"));
  EXPECT_EQ(view.newAudioTitle(), QStringLiteral("New audio \u00b7 ") + *m_controller.state().newAudioName);

  m_controller.removeNewAudio();
  EXPECT_FALSE(m_controller.state().hasNewAudio());
  // Removing the sound unlocks the switch but leaves muting on. The user has to turn it off, as
  // the last lines do.
  EXPECT_TRUE(m_controller.state().muteAudio);
  EXPECT_TRUE(view.muteSwitchEnabled());
  m_controller.setMuteAudio(false);
  EXPECT_FALSE(m_controller.state().muteAudio);
}

TEST_F(SilenceControllerTest, SettersClampSensitivityAndSpeedAndIgnoreUnknownQualities) {
  struct Case {
    double given;
    double stored;
  };
  // Values outside 0 to 1 are moved to the nearer end, while 0.42 and the limit 1.0 are stored
  // unchanged.
  for (const Case c : {Case{1.7, 1.0}, Case{-0.2, 0.0}, Case{0.42, 0.42}, Case{1.0, 1.0}}) {
    m_controller.setSensitivity(c.given);
    EXPECT_EQ(m_controller.state().sensitivity, c.stored) << c.given;
  }
  m_controller.setSpeed(7);
  EXPECT_EQ(m_controller.state().speed, 4.0);
  m_controller.setQualityIndex(0);
  EXPECT_EQ(m_controller.state().quality, ExportQuality::hd720);
  // An unknown index is ignored, not moved to the nearest quality: after 4 and -1 the choice made
  // with index 0 still stands.
  m_controller.setQualityIndex(4);
  m_controller.setQualityIndex(-1);
  EXPECT_EQ(m_controller.state().quality, ExportQuality::hd720);
}

TEST_F(SilenceControllerTest, RunWithoutAVideoLeavesTheEngineAlone) {
  SilenceViewModel view(nullptr, &m_controller);
  EXPECT_FALSE(view.canRun());
  // Having nothing to do is an empty result and not an error; runAndReport turns it into the
  // message below.
  EXPECT_FALSE(awaitTask(m_controller.run()).has_value());
  awaitTask(view.runAndReport());
  EXPECT_EQ(view.message(), QStringLiteral("Nothing to export."));
  EXPECT_TRUE(m_engine.silenceCalls.isEmpty());
  EXPECT_TRUE(libraryRecords().isEmpty());
}

TEST_F(SilenceControllerTest, RunCutsTheGapAndRecordsTheResultInTheLibrary) {
  pickVideo(picked(MediaFixtures::talkWithGap(), QStringLiteral("talk.mp4")));
  m_controller.setSpeed(2);
  m_controller.setQuality(ExportQuality::hd720);
  // Set after picking, so the stamp of the stored copy doesn't use it. The run takes this time for
  // the record's id and creation time, which makes both predictable.
  m_clock.set(1'765'000'000'123'456);
  // Copied so that the check after the run shows that exporting leaves the settings alone.
  const SilenceState before = m_controller.state();

  const std::optional<ExportResult> result = awaitTask(m_controller.run());
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(m_controller.state(), before);

  ASSERT_EQ(m_engine.silenceCalls.size(), 1);
  const RecordingEngine::SilenceCall& call = m_engine.silenceCalls.first();
  EXPECT_EQ(call.videoPath, *before.videoPath);
  // No sensitivity was set, so this is the default's value; the 400 ms and 100 ms below are
  // defaults as well.
  EXPECT_DOUBLE_EQ(call.noiseDb, -25.0);
  EXPECT_EQ(call.speed, 2);
  EXPECT_FALSE(call.muteAudio);
  EXPECT_FALSE(call.newAudioPath.has_value());
  EXPECT_EQ(QSize(call.width, call.height), before.outputResolution());
  EXPECT_EQ(call.minSilenceMs, 400);
  EXPECT_EQ(call.paddingMs, 100);

  // 10 s with a 2 s gap, then twice as fast.
  const std::optional<MediaInfo> info = probeMedia(result->outputPath);
  ASSERT_TRUE(info.has_value());
  // 10 s less the 2 s gap leaves 8 s, or 4 s at double speed. The margins around the cut and the
  // frame and sound boundaries account for the wide tolerance.
  EXPECT_NEAR(info->durationSeconds, 4.0, 0.8);

  const QList<LocalExportRecord> records = libraryRecords();
  ASSERT_EQ(records.size(), 1);
  const LocalExportRecord& record = records.first();
  // The id is the clock's microseconds written as text, without separators.
  EXPECT_EQ(record.id, QStringLiteral("1765000000123456"));
  EXPECT_EQ(record.createdAtMicroseconds, 1'765'000'000'123'456);
  EXPECT_EQ(record.preset, QStringLiteral("Silence cut \u00b7 ") + exportQualityLabel(ExportQuality::hd720));
  EXPECT_EQ(record.outputPath, result->outputPath);
  EXPECT_EQ(record.width, result->width);
  EXPECT_EQ(record.height, result->height);
  EXPECT_EQ(record.durationSeconds, result->durationSeconds);
  EXPECT_FALSE(record.thumbnailPath.has_value());
}

TEST_F(SilenceControllerTest, AFileWithoutSoundFailsInPlainWordsAndAddsNothing) {
  SilenceViewModel view(nullptr, &m_controller);
  for (const QString& source : {picked(MediaFixtures::silentClip(), QStringLiteral("mute.mp4"))}) {
    SCOPED_TRACE(source.toStdString());
    // Picking a video without sound succeeds; the problem is reported when the run starts.
    pickVideo(source);
    const SilenceState before = m_controller.state();
    QSignalSpy running(&view, &SilenceViewModel::runningChanged);

    awaitTask(view.runAndReport());
    EXPECT_EQ(view.message(), QStringLiteral("Failed: The video has no sound to look for silence in."));
    EXPECT_FALSE(view.running());
    // One signal for the start and one for the end, so the view leaves its running state after a
    // failure too.
    EXPECT_EQ(running.count(), 2);
    EXPECT_EQ(m_controller.state(), before);
    view.messageShown();
  }
  // The refusal comes before the engine is asked, so no call is recorded.
  EXPECT_TRUE(m_engine.silenceCalls.isEmpty());
  EXPECT_TRUE(libraryRecords().isEmpty());
}

TEST_F(SilenceControllerTest, ARunShowsItsMeasuredShareAndCancelLeavesNothingBehind) {
  // Long enough for progress to be reported several times before the run could finish.
  pickVideo(shortClip(QStringLiteral("long.mp4"), 20));
  m_controller.setQuality(ExportQuality::hd720);
  const SilenceState before = m_controller.state();
  SilenceViewModel view(nullptr, &m_controller);
  QList<double> shares;
  QStringList percents;
  QObject::connect(&view, &SilenceViewModel::progressChanged, &view, [&] {
    // The signal is also sent when progress becomes unknown, where there is no share to record.
    if (!view.progressKnown()) return;
    shares << view.progressValue();
    percents << view.progressPercent();
    // Stopped well inside the first cut, so its ffmpeg is killed mid-run.
    if (view.progressValue() > 0.1) view.cancel();
  });

  awaitTask(view.runAndReport());
  EXPECT_EQ(view.message(), SilenceViewModel::cancelledMessage);
  ASSERT_FALSE(shares.isEmpty());
  // Progress must not go backwards, even though a run consists of several steps.
  EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
  EXPECT_LT(shares.last(), 1.0);
  static const QRegularExpression percent(QStringLiteral("^\\d{1,3}%$"));
  for (const QString& text : percents) EXPECT_TRUE(percent.match(text).hasMatch()) << text.toStdString();

  // Nothing recorded, no output or work folder left, and ready again with the same settings.
  EXPECT_TRUE(libraryRecords().isEmpty());
  // The folder comes from the real engine behind the recording one, since that is where partial
  // output would be left.
  const QDir exports(m_realEngine.exportsFolder());
  EXPECT_TRUE(exports.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
      << exports.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).join(' ').toStdString();
  EXPECT_EQ(m_controller.state(), before);
  EXPECT_FALSE(view.running());
  EXPECT_TRUE(view.canRun());
  EXPECT_FALSE(view.progressKnown());
}

TEST_F(SilenceControllerTest, ASecondOutcomeWaitsBehindTheShownOne) {
  SilenceViewModel view(nullptr, &m_controller);
  QSignalSpy shown(&view, &SilenceViewModel::messageChanged);
  // Produces the first outcome, "Nothing to export.", which is left on screen while the second run
  // fails.
  awaitTask(view.runAndReport());
  pickVideo(picked(MediaFixtures::silentClip(), QStringLiteral("mute.mp4")));
  awaitTask(view.runAndReport());
  EXPECT_EQ(view.message(), QStringLiteral("Nothing to export."));
  // The second outcome sends no signal while it waits, because the visible text has not changed.
  EXPECT_EQ(shown.count(), 1);
  view.messageShown();
  EXPECT_TRUE(view.message().startsWith(QStringLiteral("Failed: ")));
  view.messageShown();
  EXPECT_TRUE(view.message().isEmpty());
  // Three changes in total: the first message, the second one moving up after messageShown, and
  // the empty text at the end.
  EXPECT_EQ(shown.count(), 3);
}

TEST_F(SilenceControllerTest, ViewTextsFollowTheState) {
  SilenceViewModel view(nullptr, &m_controller);
  EXPECT_EQ(view.runButtonText(), QStringLiteral("Remove silence & export"));
  EXPECT_EQ(view.sensitivityText(), QStringLiteral("Balanced"));
  QSignalSpy texts(&view, &SilenceViewModel::textsChanged);
  m_controller.setSensitivity(0.1);
  // One setting gives one signal, so the texts are not refreshed several times for a single move
  // of the slider.
  EXPECT_EQ(texts.count(), 1);
  EXPECT_EQ(view.sensitivityText(), QStringLiteral("Gentle \u2014 only clear silence is cut"));
  pickVideo(picked(MediaFixtures::clipWithSound(), QStringLiteral("clip.mp4")));
  EXPECT_TRUE(view.canRun());
  // Length and size come from the stored copy: a 2 s clip of 64 by 112 pixels.
  EXPECT_EQ(view.sourceLine(), QStringLiteral("2s \u00b7 64\u00d7112"));
}

}  // namespace
}  // namespace kav::test
