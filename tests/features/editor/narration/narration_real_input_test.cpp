// The whole recorder flow on the sound server's pipe microphone: the length the screen reports
// is the length of the file it hands to the project.
#include "features/editor/narration/voice_narration_view_model.h"

#include "core/platform/audio/paced_mic_feeder.h"
#include "core/platform/desktop_audio_player.h"
#include "core/platform/desktop_audio_recorder.h"
#include "video_engine/ffmpeg/ffmpeg_audio_encoder.h"
#include "features/editor/narration/narration_stopwatch.h"
#include "fake_narration_services.h"
#include "support/temp_app_directories.h"

#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QMediaDevices>
#include <QProcess>
#include <QTest>
#include <cmath>

namespace kav {
namespace {

// Returns the container's length in seconds and puts the codec name in codec. ffprobe prints the
// stream entry before the format entry, hence the order of the lines. With fewer than two lines,
// as for a missing file, the result is -1 and codec stays unchanged.
double probeSeconds(const QString& path, QString* codec) {
  QProcess probe;
  probe.start("ffprobe", {"-v", "error", "-select_streams", "a:0", "-show_entries", "stream=codec_name:format=duration",
                          "-of", "default=noprint_wrappers=1:nokey=1", path});
  probe.waitForFinished(20000);
  const QStringList lines = QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  if (lines.size() < 2) return -1;
  *codec = lines[0];
  return lines[1].toDouble();
}

TEST(NarrationOnPipeMicrophone, RecordedLengthMatchesTheTakeHandedOver) {
  const QString fifo = qEnvironmentVariable("KAV_TEST_MIC_FIFO");
  bool pipeFound = false;
  for (const QAudioDevice& device : QMediaDevices::audioInputs()) pipeFound |= device.id() == "kav_pipe";
  if (fifo.isEmpty() || !pipeFound)
    GTEST_SKIP() << "No sound server with the pipe microphone \"kav_pipe\"; run inside scripts/test-env.sh";

  // A steady tone stands in for a voice; the length is what matters here.
  QByteArray tone(48000 * 2, '\0');
  auto* samples = reinterpret_cast<qint16*>(tone.data());
  // One second of 16-bit mono sound: 48000 samples in 96000 bytes. Exactly 440 periods fit, so the
  // end of the tone meets its beginning.
  for (int i = 0; i < 48000; ++i) samples[i] = qint16(8000 * std::sin(i * 2 * M_PI * 440 / 48000));
  test::PacedMicFeeder feeder(fifo, tone);
  ASSERT_TRUE(feeder.isFeeding());

  auto directories = std::make_shared<test::TempAppDirectories>();
  // Declared before the view model, whose setNarration callback holds a reference to it.
  QStringList handedOver;
  VoiceNarrationViewModel viewModel(
      NarrationServices{
          .makeRecorder = [] { return std::unique_ptr<AudioRecorder>(new DesktopAudioRecorder(std::make_unique<FfmpegAudioEncoder>(), "kav_pipe")); },
          .makePlayer = [] { return std::unique_ptr<AudioPlayer>(new test::FakeAudioPlayer()); },
          .clock = std::make_shared<SystemClock>(),
          .stopwatchClock = std::make_shared<SteadyClock>(),
          .directories = directories,
          .settingsOpener = std::make_shared<test::FakeSettingsOpener>(),
          .setNarration = [&handedOver](QString path) -> QCoro::Task<void> {
            handedOver << path;
            co_return;
          },
      },
      nullptr);

  viewModel.startRecording();
  QTest::qWait(1200);
  ASSERT_EQ(viewModel.state().phase, NarrationPhase::recording);
  viewModel.pauseRecording();
  // The pause sets recorded time apart from elapsed time: 1200 and 900 ms of recording make about
  // 2.1 s, while about 2.7 s pass. If only the screen or only the file counted the pause, the two
  // would differ by 0.6 s, twice the tolerance below.
  QTest::qWait(600);
  viewModel.resumeRecording();
  QTest::qWait(900);
  viewModel.stopRecording();
  // Stopping completes later, so the test waits until the phase is no longer recording; the next
  // line then tells a finished take from any other outcome.
  ASSERT_TRUE(QTest::qWaitFor([&] { return viewModel.state().phase != NarrationPhase::recording; }, 20000));
  ASSERT_EQ(viewModel.state().phase, NarrationPhase::recorded);

  viewModel.useRecording();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !handedOver.isEmpty(); }, 5000));
  QString codec;
  const double seconds = probeSeconds(handedOver.first(), &codec);
  EXPECT_EQ(codec, "aac");
  EXPECT_NEAR(seconds, viewModel.state().recordedMilliseconds / 1000.0, 0.3);
}

}  // namespace
}  // namespace kav
