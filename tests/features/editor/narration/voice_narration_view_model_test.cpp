/*
 * Drives the voice narration view model through whole user flows and checks its state, the call
 * logs of the fakes, the files on disk and the signals it sends. The fixture hands it a bundle of
 * services whose factories keep raw pointers to the fakes, so a test can still steer them once
 * ownership has moved on. Tests move time by advancing the fake clock, and they call settle() to
 * let suspended coroutines finish before checking results. Several tests drop or rebuild the view
 * model part way, because destroying it is what leaving the screen means here.
 */
#include "features/editor/narration/voice_narration_view_model.h"

#include "fake_narration_services.h"
#include "support/fake_clock.h"
#include "support/temp_app_directories.h"

#include "core/platform/paths.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

namespace kav {
namespace {

using test::FakeAudioPlayer;
using test::FakeAudioRecorder;

// In microseconds. Divided by 1000 it gives 1700000000123, the number in the file name of
// expectedTakePath(), so the two have to change together.
constexpr qint64 kStartMicros = 1'700'000'000'123'000;

// The members are public because the lambdas in LeavingTheScreenDiscardsAnUnusedTake reach them
// through a VoiceNarrationFlow reference. A generated test class derives from this one and could
// not use protected members that way.
class VoiceNarrationFlow : public ::testing::Test {
 public:
  void SetUp() override { makeViewModel(); }

  // May be called again inside a test to start over with fresh fakes and empty spies. The clock,
  // the directories and m_handedOver carry over, so time advanced earlier still counts. Pointers
  // to the previous fakes must not be kept across the call.
  void makeViewModel() {
    NarrationServices services{
        .makeRecorder = [this] {
          auto recorder = std::make_unique<FakeAudioRecorder>();
          // The flag is copied when the recorder is made, so changing m_grant later has no effect
          // until makeViewModel() runs again.
          recorder->grantPermission = m_grant;
          // Taken before the move, which leaves the local pointer empty.
          m_recorder = recorder.get();
          return std::unique_ptr<AudioRecorder>(std::move(recorder));
        },
        .makePlayer = [this] {
          auto player = std::make_unique<FakeAudioPlayer>();
          m_player = player.get();
          return std::unique_ptr<AudioPlayer>(std::move(player));
        },
        .clock = m_clock,
        .stopwatchClock = m_clock,
        .directories = m_directories,
        .settingsOpener = m_opener,
        .setNarration = [this](QString path) -> QCoro::Task<void> {
          // Logged before the failure check, so a hand-over that throws is listed too.
          m_handedOver << path;
          // The lambda is a coroutine, so the exception is stored in the task and reaches the
          // caller when it awaits the result, not at the call itself.
          if (m_failHandOver) throw std::runtime_error("copy failed");
          co_return;
        },
    };
    m_viewModel = std::make_unique<VoiceNarrationViewModel>(std::move(services), nullptr);
    // The spies need the finished object, so a signal sent from its constructor would not be
    // counted.
    m_snacks = std::make_unique<QSignalSpy>(m_viewModel.get(), &VoiceNarrationViewModel::snackRequested);
    m_closes = std::make_unique<QSignalSpy>(m_viewModel.get(), &VoiceNarrationViewModel::closeRequested);
  }

  const VoiceNarrationState& state() const { return m_viewModel->state(); }
  NarrationPhase phase() const { return state().phase; }
  // Matches a take that was started before the clock moved. Once a test has advanced the time, a
  // new take gets another name.
  QString expectedTakePath() const {
    return paths::join(m_directories->temporary(), "kavendum_narration_1700000000123.m4a");
  }
  // Coroutines of the view model finish on the event loop.
  static void settle() { QCoreApplication::processEvents(); }

  // Calls refreshElapsed() by hand in place of the ticker, so the elapsed time updates without
  // waiting for a real timer. Four seconds advance the clock by 4'000'000 microseconds.
  void recordFor(qint64 seconds) {
    m_clock->advance(seconds * 1'000'000);
    m_viewModel->refreshElapsed();
  }
  // Leaves a finished take of four seconds. There is no settle() after the start, so this relies
  // on the recording phase being reached without the event loop when the permission is not held
  // back.
  void startAndStop() {
    m_viewModel->startRecording();
    recordFor(4);
    m_viewModel->stopRecording();
    settle();
    // A failed ASSERT returns from this helper alone; the calling test carries on.
    ASSERT_EQ(phase(), NarrationPhase::recorded);
  }

  // One clock serves as both wall clock and stopwatch, so advancing it changes the measured time
  // as well as the name of the next take.
  std::shared_ptr<test::FakeClock> m_clock = std::make_shared<test::FakeClock>(kStartMicros);
  std::shared_ptr<test::TempAppDirectories> m_directories = std::make_shared<test::TempAppDirectories>();
  std::shared_ptr<test::FakeSettingsOpener> m_opener = std::make_shared<test::FakeSettingsOpener>();
  bool m_grant = true;
  // Read at each hand-over, so unlike m_grant it can be set after the view model exists.
  bool m_failHandOver = false;
  QStringList m_handedOver;
  // Not owned. The fakes belong to whoever received them from the factories, so these pointers
  // must not be used after m_viewModel.reset().
  FakeAudioRecorder* m_recorder = nullptr;
  FakeAudioPlayer* m_player = nullptr;
  std::unique_ptr<VoiceNarrationViewModel> m_viewModel;
  std::unique_ptr<QSignalSpy> m_snacks;
  std::unique_ptr<QSignalSpy> m_closes;
};

TEST_F(VoiceNarrationFlow, StartRecordsIntoATimestampedFileInTheTemporaryFolder) {
  EXPECT_EQ(state(), VoiceNarrationState{});
  m_viewModel->startRecording();
  settle();

  EXPECT_EQ(phase(), NarrationPhase::recording);
  EXPECT_EQ(m_recorder->calls, QStringList({"permission", "start"}));
  EXPECT_EQ(m_recorder->startedPath, expectedTakePath());
  EXPECT_EQ(m_recorder->startedConfig, (AudioRecordingConfig{.bitRate = 128000, .sampleRate = 44100, .channels = 2}));
  EXPECT_EQ(state().filePath, expectedTakePath());
  EXPECT_EQ(state().elapsedText(), "00:00");
  EXPECT_FALSE(state().starting);
  EXPECT_TRUE(m_viewModel->isTickerRunning());
  EXPECT_TRUE(m_viewModel->isListeningToLevels());
  EXPECT_EQ(m_recorder->levelIntervalMs(), 90);
}

TEST_F(VoiceNarrationFlow, PressingStartTwiceWhileItIsStartingStartsOneRecording) {
  // Holding the permission back keeps the first start suspended, so the second press falls into
  // the starting state. The third press comes while recording. Neither may add calls to the log.
  m_recorder->holdPermission = true;
  m_viewModel->startRecording();
  EXPECT_TRUE(state().starting);
  m_viewModel->startRecording();
  m_recorder->releasePermission();
  settle();
  m_viewModel->startRecording();  // already recording
  settle();

  EXPECT_EQ(m_recorder->calls, QStringList({"permission", "start"}));
  EXPECT_EQ(phase(), NarrationPhase::recording);
  EXPECT_FALSE(state().starting);
}

TEST_F(VoiceNarrationFlow, RefusedPermissionShowsTheDeniedCardAndRecordsNothing) {
  m_grant = false;
  // SetUp() has already made a recorder that grants the permission, so a new one is needed to pick
  // up the refusal.
  makeViewModel();
  m_viewModel->startRecording();
  settle();

  EXPECT_EQ(phase(), NarrationPhase::permissionDenied);
  EXPECT_EQ(state().phaseName(), "permissionDenied");
  EXPECT_FALSE(state().starting);
  EXPECT_EQ(m_recorder->calls, QStringList({"permission"}));
  EXPECT_FALSE(m_viewModel->isTickerRunning());

  m_viewModel->startRecording();  // no way back from here but leaving the screen
  m_viewModel->openSettings();
  // The log is unchanged, so the second press did not even ask for the permission again.
  EXPECT_EQ(m_recorder->calls, QStringList({"permission"}));
  EXPECT_EQ(m_opener->opened, 1);
}

TEST_F(VoiceNarrationFlow, StartFailureSaysSoAndStaysIdle) {
  m_recorder->failStart = true;
  m_viewModel->startRecording();
  settle();

  EXPECT_EQ(phase(), NarrationPhase::idle);
  EXPECT_FALSE(state().starting);
  EXPECT_FALSE(state().hasTake());
  EXPECT_FALSE(m_viewModel->isTickerRunning());
  EXPECT_FALSE(m_viewModel->isListeningToLevels());
  ASSERT_EQ(m_snacks->size(), 1);
  EXPECT_EQ(m_snacks->first().first().toString(), "Recording could not start. Please try again.");

  m_recorder->failStart = false;  // the button works again
  m_viewModel->startRecording();
  settle();
  EXPECT_EQ(phase(), NarrationPhase::recording);
}

TEST_F(VoiceNarrationFlow, RecordedTimeLeavesOutPauses) {
  m_viewModel->startRecording();
  settle();
  recordFor(10);
  EXPECT_EQ(state().elapsedText(), "00:10");

  m_viewModel->pauseRecording();
  EXPECT_EQ(phase(), NarrationPhase::paused);
  EXPECT_FALSE(m_viewModel->isTickerRunning());
  // These five seconds fall into the pause and must not count: 10 + 3 gives the 00:13 expected
  // below, not 00:18.
  m_clock->advance(5'000'000);

  m_viewModel->resumeRecording();
  EXPECT_EQ(phase(), NarrationPhase::recording);
  EXPECT_TRUE(m_viewModel->isTickerRunning());
  recordFor(3);
  EXPECT_EQ(state().elapsedText(), "00:13");

  m_clock->advance(400'000);  // stopped between two ticks: the stopwatch, not the ticker, counts
  m_viewModel->stopRecording();
  settle();
  EXPECT_EQ(phase(), NarrationPhase::recorded);
  // 10'000 + 3'000 + 400 milliseconds. The duration text drops the fraction and shows 00:13.
  EXPECT_EQ(state().recordedMilliseconds, 13'400);
  EXPECT_EQ(state().durationText(), "Duration 00:13");
  EXPECT_FALSE(m_viewModel->isTickerRunning());
  EXPECT_EQ(m_recorder->calls, QStringList({"permission", "start", "pause", "resume", "stop"}));
}

TEST_F(VoiceNarrationFlow, MeterFollowsLevelsWhileRecordingAndFreezesWhilePaused) {
  m_viewModel->startRecording();
  settle();
  m_recorder->emitLevel(-25.0);
  m_recorder->emitLevel(0.0);
  EXPECT_DOUBLE_EQ(state().level(), 1.0);
  // Index 30 holds the bar of the earlier level, -25, while the newest one already shows 1.0. Each
  // new level moves the history along by one place.
  EXPECT_DOUBLE_EQ(state().meter.history[30], 0.52);
  EXPECT_DOUBLE_EQ(state().barHeights().last().toDouble(), 64.0);

  m_viewModel->pauseRecording();
  // A copy, because state() returns a reference; comparing through a reference would compare the
  // meter with itself.
  const NarrationMeter frozen = state().meter;
  m_recorder->emitLevel(-10.0);
  EXPECT_EQ(state().meter, frozen) << "the bars freeze while paused";
  EXPECT_FALSE(m_viewModel->isListeningToLevels());

  m_viewModel->resumeRecording();
  m_recorder->emitLevel(-50.0);
  EXPECT_DOUBLE_EQ(state().level(), 0.0);
  // This 1.0 stems from the 0.0 level sent before the pause. Had the -10 level been taken in, its
  // bar would stand here instead.
  EXPECT_DOUBLE_EQ(state().meter.history[30], 1.0);

  m_viewModel->stopRecording();
  settle();
  EXPECT_EQ(state().meter, NarrationMeter::resting());
  m_recorder->emitLevel(0.0);
  EXPECT_EQ(state().meter, NarrationMeter::resting());
}

TEST_F(VoiceNarrationFlow, CancelWhilePausedDiscardsTheTakeAndRestsTheBars) {
  m_viewModel->startRecording();
  settle();
  recordFor(6);
  // Moves the bars away from rest, so that the resting meter checked below proves a reset.
  m_recorder->emitLevel(-5.0);
  m_viewModel->pauseRecording();
  // Without this check the test for the missing file below would also pass if no file had ever
  // been written.
  ASSERT_TRUE(QFile::exists(expectedTakePath()));

  // No settle() follows, so the state and the file must be cleared by the time the call returns.
  m_viewModel->cancelRecording();

  EXPECT_EQ(phase(), NarrationPhase::idle);
  EXPECT_EQ(state().meter, NarrationMeter::resting());
  EXPECT_EQ(state().elapsedMilliseconds, 0);
  EXPECT_FALSE(state().hasTake());
  EXPECT_FALSE(QFile::exists(expectedTakePath()));
  EXPECT_TRUE(m_recorder->calls.contains("cancel"));
  EXPECT_EQ(m_closes->size(), 0);

  m_clock->advance(1'000);  // a new take starts from zero
  m_viewModel->startRecording();
  settle();
  recordFor(2);
  EXPECT_EQ(state().elapsedText(), "00:02");
}

TEST_F(VoiceNarrationFlow, StopKeepsThePathTheRecorderReports) {
  // The path reported on stop differs from the one passed to start, and the reported one has to
  // win.
  m_recorder->stopPath = paths::join(m_directories->temporary(), "final.m4a");
  startAndStop();
  EXPECT_EQ(state().filePath, m_recorder->stopPath);
}

TEST_F(VoiceNarrationFlow, TakeWithoutAFileIsNotOfferedAsFinished) {
  const struct {
    const char* name;
    void (*breakRecorder)(FakeAudioRecorder&);
  } cases[] = {
      {"encoding fails", [](FakeAudioRecorder& r) { r.failStop = true; }},
      {"nothing captured", [](FakeAudioRecorder& r) { r.captureNothing = true; }},
  };
  for (const auto& c : cases) {
    // Gives each case its own recorder and an empty snack spy, so exactly one message is expected
    // per case.
    makeViewModel();
    c.breakRecorder(*m_recorder);
    m_viewModel->startRecording();
    settle();
    recordFor(3);
    m_viewModel->stopRecording();
    settle();

    EXPECT_EQ(phase(), NarrationPhase::idle) << c.name;
    EXPECT_FALSE(state().hasTake()) << c.name;
    EXPECT_EQ(state().elapsedMilliseconds, 0) << c.name;
    EXPECT_FALSE(QFile::exists(expectedTakePath())) << c.name;
    ASSERT_EQ(m_snacks->size(), 1) << c.name;
    EXPECT_EQ(m_snacks->first().first().toString(), "Recording could not be saved. Please try again.");
  }
}

TEST_F(VoiceNarrationFlow, PlayButtonPlaysPausesAndNoticesTheEnd) {
  startAndStop();
  m_viewModel->togglePlayback();
  EXPECT_TRUE(state().playing);
  m_viewModel->togglePlayback();
  EXPECT_FALSE(state().playing);
  m_viewModel->togglePlayback();
  m_player->finish();
  EXPECT_FALSE(state().playing);
  // Continuing after a pause shows up as a second play call with the same path, not as a separate
  // resume call.
  EXPECT_EQ(m_player->calls, QStringList({"play " + expectedTakePath(), "pause", "play " + expectedTakePath()}));
}

TEST_F(VoiceNarrationFlow, ReRecordDiscardsTheTakeAndStaysOpen) {
  startAndStop();
  // Playback is running here, so discarding the take also has to stop the player.
  m_viewModel->togglePlayback();
  m_viewModel->reRecord();

  EXPECT_EQ(phase(), NarrationPhase::idle);
  EXPECT_FALSE(state().playing);
  EXPECT_FALSE(state().hasTake());
  EXPECT_EQ(state().recordedMilliseconds, 0);
  EXPECT_FALSE(QFile::exists(expectedTakePath()));
  EXPECT_EQ(m_player->calls.last(), "stop");
  EXPECT_EQ(m_closes->size(), 0);
}

TEST_F(VoiceNarrationFlow, RemoveAudioDiscardsTheTakeClosesAndLeavesTheProjectAlone) {
  startAndStop();
  m_viewModel->removeAudio();

  EXPECT_EQ(m_closes->size(), 1);
  // An empty list means the project was not told anything, not even to clear its narration.
  EXPECT_TRUE(m_handedOver.isEmpty());
  EXPECT_FALSE(QFile::exists(expectedTakePath()));
}

TEST_F(VoiceNarrationFlow, UseHandsTheTakeToTheProjectAndKeepsItsFile) {
  startAndStop();
  m_viewModel->togglePlayback();
  m_viewModel->useRecording();
  settle();

  EXPECT_EQ(m_handedOver, QStringList({expectedTakePath()}));
  EXPECT_TRUE(state().used);
  EXPECT_EQ(m_player->calls.last(), "stop");
  EXPECT_EQ(m_closes->size(), 1);

  m_viewModel.reset();  // the screen closes
  // Destroying the view model deletes an unused take, as LeavingTheScreenDiscardsAnUnusedTake
  // shows. The used flag has to exempt this one, since the project was given its path.
  EXPECT_TRUE(QFile::exists(expectedTakePath()));
}

TEST_F(VoiceNarrationFlow, FailedHandOverKeepsTheTakeOnScreen) {
  m_failHandOver = true;
  startAndStop();
  m_viewModel->useRecording();
  settle();

  EXPECT_EQ(m_closes->size(), 0);
  EXPECT_FALSE(state().used);
  EXPECT_EQ(phase(), NarrationPhase::recorded);
  ASSERT_EQ(m_snacks->size(), 1);
  EXPECT_EQ(m_snacks->first().first().toString(), "Your narration could not be added. Please try again.");
}

TEST_F(VoiceNarrationFlow, LeavingTheScreenDiscardsAnUnusedTake) {
  const struct {
    const char* name;
    std::function<void(VoiceNarrationFlow&)> reach;
  } cases[] = {
      {"recording", [](VoiceNarrationFlow& f) { f.m_viewModel->startRecording(); }},
      {"paused",
       [](VoiceNarrationFlow& f) {
         f.m_viewModel->startRecording();
         f.m_viewModel->pauseRecording();
       }},
      {"recorded", [](VoiceNarrationFlow& f) { f.startAndStop(); }},
  };
  // The recorded case has to stay last: startAndStop() advances the clock by four seconds, and a
  // take started afterwards would no longer match expectedTakePath().
  for (const auto& c : cases) {
    makeViewModel();
    c.reach(*this);
    settle();
    ASSERT_TRUE(QFile::exists(expectedTakePath())) << c.name;
    m_viewModel.reset();
    EXPECT_FALSE(QFile::exists(expectedTakePath())) << c.name;
  }
}

TEST_F(VoiceNarrationFlow, ButtonsOutsideTheirPhaseDoNothing) {
  m_viewModel->pauseRecording();
  m_viewModel->resumeRecording();
  m_viewModel->stopRecording();
  m_viewModel->cancelRecording();
  m_viewModel->togglePlayback();
  m_viewModel->reRecord();
  m_viewModel->removeAudio();
  m_viewModel->useRecording();
  settle();
  EXPECT_EQ(state(), VoiceNarrationState{});
  // Not even a permission request may go out, since no start was pressed.
  EXPECT_TRUE(m_recorder->calls.isEmpty());
  EXPECT_TRUE(m_player->calls.isEmpty());
  EXPECT_EQ(m_closes->size(), 0);
}

}  // namespace
}  // namespace kav
