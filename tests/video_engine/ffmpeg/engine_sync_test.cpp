// Picture and sound of a cut or sped-up result stay together to the end: a ten-minute "talk"
// whose every whole second flashes a frame and starts a beep is cut and sped up, and each flash
// must still meet its beep within one frame, with the length that the kept ranges add up to.
#include "engine_harness.h"
#include "media_fixtures.h"
#include "ffmpeg_arguments.h"
#include "silence_cut_arguments.h"

#include <QtEndian>
#include <cmath>

namespace kav::test {
namespace {

constexpr int soundRate = 8000;
constexpr double frame = 1.0 / 30;

struct Timeline {
  QList<double> flashes;  // seconds where the picture turns white
  QList<double> beeps;    // seconds where a loud sound starts
  double pictureSeconds = 0.0;
  double soundSeconds = 0.0;
};

Timeline readTimeline(const QString& video) {
  Timeline timeline;
  const ProgramRun picture = runProgram(
      QStringLiteral("ffmpeg"), {"-v", "error", "-i", video, "-vf", "scale=4:4,format=gray", "-f", "rawvideo", "-"});
  EXPECT_EQ(picture.exitCode, 0);
  const QByteArray& pixels = picture.standardOutput;
  const qsizetype frames = pixels.size() / 16;
  bool white = false;
  for (qsizetype i = 0; i < frames; ++i) {
    int sum = 0;
    for (int p = 0; p < 16; ++p) sum += quint8(pixels[i * 16 + p]);
    const bool nowWhite = sum / 16 > 128;
    if (nowWhite && !white) timeline.flashes << double(i) * frame;
    white = nowWhite;
  }
  timeline.pictureSeconds = double(frames) * frame;

  const ProgramRun sound = runProgram(QStringLiteral("ffmpeg"), {"-v", "error", "-i", video, "-ac", "1", "-ar",
                                                                 QString::number(soundRate), "-f", "s16le", "-"});
  EXPECT_EQ(sound.exitCode, 0);
  const qsizetype samples = sound.standardOutput.size() / 2;
  const auto* data = reinterpret_cast<const qint16*>(sound.standardOutput.constData());
  qsizetype quietSince = -soundRate;
  for (qsizetype i = 0; i < samples; ++i) {
    const bool loud = std::abs(int(qFromLittleEndian(data[i]))) > 0.35 * 32767;
    // A beep is loud after at least 0.3 s without one; its own waves cross zero often.
    if (loud && i - quietSince > soundRate * 3 / 10) timeline.beeps << double(i) / soundRate;
    if (loud) quietSince = i;
  }
  timeline.soundSeconds = double(samples) / soundRate;
  return timeline;
}

void expectInStep(const Timeline& timeline, qsizetype expectedBeeps, double expectedSeconds) {
  EXPECT_EQ(timeline.flashes.size(), expectedBeeps);
  EXPECT_EQ(timeline.beeps.size(), expectedBeeps);
  const qsizetype pairs = std::min(timeline.flashes.size(), timeline.beeps.size());
  double worst = 0.0;
  for (qsizetype i = 0; i < pairs; ++i) worst = std::max(worst, std::abs(timeline.flashes[i] - timeline.beeps[i]));
  EXPECT_LE(worst, frame + 0.005) << "flash and beep drift apart";
  EXPECT_NEAR(timeline.pictureSeconds, expectedSeconds, frame + 1e-6);
  // The sound encoder ends on a whole block; a frame of slack covers it.
  EXPECT_NEAR(timeline.soundSeconds, expectedSeconds, frame + 0.03);
}

// Whole seconds inside speech: each one flashes and beeps.
qsizetype beepsInSpeech(double duration) {
  qsizetype count = 0;
  for (int s = 0; s < duration; ++s)
    // The fixture's own arithmetic, so that the seconds on a period's edge fall the same way.
    if (s - std::floor(s / MediaFixtures::speechPeriod) * MediaFixtures::speechPeriod < MediaFixtures::speechStretch) ++count;
  return count;
}

TEST(CutSyncTest, TenMinutesOfPausesCutStayInStepAndAddUpToTheKeptRanges) {
  EngineHarness harness;
  const ExportResult result =
      awaitTask(harness.engine.removeSilence(MediaFixtures::speechWithBeeps(), -35.0, 1, false, std::nullopt, 32, 32));
  // The ranges the engine's analysis gives; they must lie close to the fixture's own speech
  // (starting each period, 100 ms kept on both sides, the last one cut by the end; a beep on the
  // last tenth of a stretch carries its end 0.1 s on).
  const ProgramRun analysis =
      runProgram(QStringLiteral("ffmpeg"), engine::silenceAnalysisArguments(MediaFixtures::speechWithBeeps(), -35.0, 400));
  const QList<KeptRange> kept = engine::keptRanges(QString::fromUtf8(analysis.errorOutput), 600.0, 0.1);
  QList<KeptRange> speech;
  for (double start = 0.0; start < 600.0; start += MediaFixtures::speechPeriod)
    speech << KeptRange{std::max(0.0, start - 0.1), std::min(600.0, start + MediaFixtures::speechStretch + 0.1)};
  ASSERT_EQ(kept.size(), speech.size());
  for (qsizetype i = 0; i < kept.size(); ++i) {
    EXPECT_NEAR(kept[i].start, speech[i].start, 0.02) << i;
    EXPECT_NEAR(kept[i].end, speech[i].end, 0.12) << i;
  }
  const double keptLength = engine::spanSeconds(engine::frameSpans(kept));
  EXPECT_EQ(result.durationSeconds, int(std::lround(keptLength)));
  expectInStep(readTimeline(result.outputPath), beepsInSpeech(600.0), keptLength);
}

TEST(CutSyncTest, SpedUpTalkStaysInStepAtWholeAndFractionalSpeeds) {
  for (const double speed : {2.0, 2.5}) {
    SCOPED_TRACE(speed);
    EngineHarness harness;
    const ExportResult result = awaitTask(harness.engine.removeSilence(MediaFixtures::speechWithBeeps(), -80.0, speed,
                                                                       false, std::nullopt, 32, 32, {3'600'000, 0}));
    expectInStep(readTimeline(result.outputPath), beepsInSpeech(600.0), 600.0 / speed);
  }
}

}  // namespace
}  // namespace kav::test
