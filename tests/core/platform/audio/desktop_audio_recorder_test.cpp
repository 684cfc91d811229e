/*
 * Records through DesktopAudioRecorder and examines the files it leaves behind. The PipeMicrophone
 * tests feed PCM into a pipe that the sound server offers as an input, and are skipped where that
 * input is absent; espeak-ng and sox produce the speech, and ffprobe reads back the encoded take.
 * The two tests after them need no pipe and cover a failed start and the permission answer. Tasks
 * are awaited with QCoro::waitFor and time passes in QTest::qWait, so the event loop keeps running
 * while audio arrives.
 */
#include "core/platform/desktop_audio_recorder.h"

#include "core/platform/audio_encoding.h"
#include "core/platform/paths.h"
#include "paced_mic_feeder.h"
#include "video_engine/ffmpeg/ffmpeg_audio_encoder.h"
#include "video_engine/ffmpeg/tool_locator.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMediaDevices>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QCoro/QCoroTask>

namespace kav {
namespace {

const QByteArray kPipeInput = "kav_pipe";

bool hasInput(const QByteArray& id) {
  for (const QAudioDevice& device : QMediaDevices::audioInputs())
    if (device.id() == id) return true;
  return false;
}

// Gives the standard output only after exit code 0 within 20 seconds. A program that cannot start,
// is too slow or fails gives an empty array, the same as one that prints nothing.
QByteArray run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(20000) || process.exitCode() != 0) return {};
  return process.readAllStandardOutput();
}

// Spoken words as 48 kHz mono s16le, the pipe microphone's format.
QByteArray speechPcm(const QString& folder) {
  const QString wav = paths::join(folder, "speech.wav");
  const QString raw = paths::join(folder, "speech.raw");
  // The results of both commands are ignored: if a tool is missing, no raw file appears and the
  // empty array returned below fails the caller's size check.
  run("timeout", {"20", "espeak-ng", "-w", wav, "Recording a narration for my holiday video. One, two, three."});
  run("timeout", {"20", "sox", wav, "-t", "raw", "-r", "48000", "-c", "1", "-b", "16", "-e", "signed-integer", raw});
  QFile file(raw);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QJsonObject probeAudio(const QString& path) {
  const QByteArray json = run("ffprobe", {"-v", "error", "-show_streams", "-show_format", "-of", "json", path});
  const QJsonObject root = QJsonDocument::fromJson(json).object();
  QJsonObject stream = root["streams"].toArray().first().toObject();
  // The length of the whole file is in ffprobe's "format" part, so it is copied in beside the
  // stream's fields to return one object.
  stream["format_duration"] = root["format"].toObject()["duration"];
  return stream;
}

// QCoro::waitFor never returns when the awaited task throws, so failures are caught inside a
// coroutine and handed back as a message.
QCoro::Task<std::optional<QString>> failureOf(QCoro::Task<void> task) {
  try {
    co_await std::move(task);
  } catch (const AudioRecorderError& error) {
    co_return error.message();
  }
  // An empty result means the task finished without an AudioRecorderError.
  co_return std::nullopt;
}

class PipeMicrophone : public ::testing::Test {
 protected:
  void SetUp() override {
    m_fifo = qEnvironmentVariable("KAV_TEST_MIC_FIFO");
    if (m_fifo.isEmpty() || !hasInput(kPipeInput))
      GTEST_SKIP() << "No sound server with the pipe microphone \"kav_pipe\"; run inside scripts/test-env.sh";
    // With the pipe microphone present, a missing ffmpeg is a failure, not a reason to skip.
    ASSERT_FALSE(engine::toolCandidates(QStringLiteral("ffmpeg")).isEmpty());
  }

  // Runs the event loop while the recorder takes input, for about `ms` milliseconds.
  static qint64 recordFor(int ms) {
    // The wait can overrun, so the measured time is returned and later compared with the file's
    // length.
    QElapsedTimer active;
    active.start();
    QTest::qWait(ms);
    return active.elapsed();
  }

  QString m_fifo;
  QTemporaryDir m_folder;
};

TEST_F(PipeMicrophone, PausedTakeIsOneAacFileAsLongAsTheTimeRecorded) {
  const QByteArray speech = speechPcm(m_folder.path());
  // At 48000 samples of two bytes per second, 48000 bytes are half a second of speech.
  ASSERT_GT(speech.size(), 48000) << "espeak-ng and sox must make speech";
  test::PacedMicFeeder feeder(m_fifo, speech);
  ASSERT_TRUE(feeder.isFeeding());

  DesktopAudioRecorder recorder(std::make_unique<FfmpegAudioEncoder>(), kPipeInput);
  EXPECT_TRUE(QCoro::waitFor(recorder.requestPermission()));
  // Attached before the start so that no level event is missed.
  QSignalSpy levels(&recorder, &AudioRecorder::levelMeasured);
  const QString take = paths::join(m_folder.path(), "take.m4a");

  QCoro::waitFor(recorder.start(AudioRecordingConfig{}, take));
  qint64 recordedMs = recordFor(1500);
  recorder.pause();
  const qsizetype levelsBeforePause = levels.size();
  QTest::qWait(800);
  EXPECT_EQ(levels.size(), levelsBeforePause) << "no level events while paused";
  recorder.resume();
  recordedMs += recordFor(1200);
  const std::optional<QString> written = QCoro::waitFor(recorder.stop());

  ASSERT_EQ(written, take);
  const QJsonObject stream = probeAudio(take);
  EXPECT_EQ(stream["codec_name"].toString(), "aac");
  EXPECT_EQ(stream["profile"].toString(), "LC");
  // The output follows the recording config, not the microphone, which delivers 48 kHz mono.
  EXPECT_EQ(stream["sample_rate"].toString(), "44100");
  EXPECT_EQ(stream["channels"].toInt(), 2);
  const double seconds = stream["format_duration"].toString().toDouble();
  RecordProperty("take_seconds", QString::number(seconds, 'f', 3).toStdString());
  RecordProperty("recorded_seconds", QString::number(recordedMs / 1000.0, 'f', 3).toStdString());
  // About 1.5 s and 1.2 s are recorded around a 0.8 s pause. A take that included the pause would
  // last about 3.5 s instead of 2.7 s, well outside the tolerance.
  EXPECT_NEAR(seconds, recordedMs / 1000.0, 0.3);
  EXPECT_FALSE(QFile::exists(take + ".pcm")) << "the raw capture is removed";

  ASSERT_GT(levels.size(), 10);
  // Levels are in dBFS, where louder means closer to zero, so the search starts from silence and
  // goes up.
  double loudest = kSilenceDbfs;
  for (const QList<QVariant>& event : levels) loudest = std::max(loudest, event.first().toDouble());
  EXPECT_GT(loudest, -30.0) << "speech should register on the meter";
}

TEST_F(PipeMicrophone, CancelledTakeLeavesNoFiles) {
  // 9600 bytes are 0.1 s of a constant sample, looped by the feeder; the sound itself does not
  // matter here.
  test::PacedMicFeeder feeder(m_fifo, QByteArray(9600, '\x10'));
  DesktopAudioRecorder recorder(std::make_unique<FfmpegAudioEncoder>(), kPipeInput);
  const QString take = paths::join(m_folder.path(), "take.m4a");
  QCoro::waitFor(recorder.start(AudioRecordingConfig{}, take));
  QTest::qWait(400);
  // Proves that there was a raw capture to remove, without which the check after cancel would show
  // little.
  EXPECT_TRUE(QFile::exists(take + ".pcm"));
  recorder.cancel();
  // The files must be gone as soon as cancel returns, since nothing is awaited in between. The
  // filter catches the take and its ".pcm" alike.
  EXPECT_TRUE(QDir(m_folder.path()).entryList(QDir::Files).filter("take").isEmpty());
  EXPECT_EQ(QCoro::waitFor(recorder.stop()), std::nullopt) << "nothing left to stop";
}

TEST(DesktopAudioRecorder, StartThatCannotWriteFailsAndLeavesItIdle) {
  QTemporaryDir folder;
  DesktopAudioRecorder recorder(std::make_unique<FfmpegAudioEncoder>());
  // Nothing creates the folder "missing", so the take and its raw capture have nowhere to go.
  const QString take = paths::join(folder.path(), "missing", "take.m4a");
  EXPECT_NE(QCoro::waitFor(failureOf(recorder.start(AudioRecordingConfig{}, take))), std::nullopt);
  EXPECT_EQ(QCoro::waitFor(recorder.stop()), std::nullopt);
  EXPECT_FALSE(QFile::exists(take + ".pcm"));
}

TEST(DesktopAudioRecorder, PermissionFollowsTheInputsPresent) {
  DesktopAudioRecorder recorder(std::make_unique<FfmpegAudioEncoder>(), QByteArray("no-such-input"));
  // The expected answer comes from the machine itself: any input present grants permission, even
  // though the requested id matches none.
  EXPECT_EQ(QCoro::waitFor(recorder.requestPermission()), !QMediaDevices::audioInputs().isEmpty());
}

}  // namespace
}  // namespace kav
