// Inputs as phones, browsers and editors make them, through the real engine: each one played
// but came out wrong (or was refused) until the engine handled its form.
#include "engine_harness.h"
#include "media_fixtures.h"
#include "qt_printers.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>

namespace kav::test {
namespace {

MediaInfo infoOf(const QString& path) {
  const std::optional<MediaInfo> info = probeMedia(path);
  EXPECT_TRUE(info) << path.toStdString();
  return info.value_or(MediaInfo{});
}

// The decoded frame at `seconds`.
QImage frameAt(const QString& video, double seconds) {
  QTemporaryDir scratch;
  const QString still = scratch.filePath(QStringLiteral("frame.png"));
  const ProgramRun run = runProgram(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-ss", QString::number(seconds), "-i",
                                                               video, "-frames:v", "1", still});
  EXPECT_EQ(run.exitCode, 0) << run.errorOutput.toStdString();
  return QImage(still).convertToFormat(QImage::Format_RGB32);
}

bool closeTo(QRgb actual, QRgb expected, int tolerance) {
  return std::abs(qRed(actual) - qRed(expected)) <= tolerance && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
         std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

// Where the sound comes back after each silence: the start of every beep.
QList<double> soundOnsets(const QString& video) {
  const ProgramRun run = runProgram(QStringLiteral("ffmpeg"), {"-i", video, "-vn", "-af", "silencedetect=noise=-30dB:d=0.1",
                                                               "-f", "null", "-"});
  static const QRegularExpression end(QStringLiteral("silence_end: *([0-9.]+)"));
  QList<double> onsets;
  for (auto it = end.globalMatch(QString::fromUtf8(run.errorOutput)); it.hasNext();) onsets << it.next().captured(1).toDouble();
  return onsets;
}

TEST(StreamedRecordingTest, AWebmWithoutItsLengthIsTrimmedAndSpedUp) {
  const QString recording = MediaFixtures::streamedTalkWithGap();
  ASSERT_FALSE(infoOf(recording).durationSeconds > 0) << "the fixture must not carry its length";
  const struct {
    const char* name;
    double noiseDb;
    int speed;
    RemoveSilenceOptions options;
    double seconds;
  } cases[] = {
      {"remove silence", -35, 1, {}, 8.2},  // (0, 4.1) and (5.9, 10)
      {"speed", -80, 2, {.minSilenceMs = 3600000, .paddingMs = 0}, 5.0},
  };
  for (const auto& c : cases) {
    EngineHarness harness;
    const ExportResult result =
        awaitTask(harness.engine.removeSilence(recording, c.noiseDb, c.speed, false, std::nullopt, 64, 112, c.options));
    const MediaInfo info = infoOf(result.outputPath);
    EXPECT_NEAR(info.durationSeconds, c.seconds, 0.15) << c.name;
    EXPECT_EQ(result.durationSeconds, std::lround(c.seconds)) << c.name;
    EXPECT_TRUE(info.hasAudio) << c.name;
  }
}

TEST(WatermarkBaseTest, ExactLengthEvenSizeAndHeicOverlays) {
  const struct {
    double baseSeconds;
    int width, height;
    int asked;  // what the tool passes: the probe's whole seconds
    int outputWidth, outputHeight;
  } cases[] = {
      {2.4, 64, 112, 2, 64, 112},       // was cut to 2.0
      {1.6, 64, 112, 2, 64, 112},       // was frozen until 2.0
      {0.5, 1919, 1081, 1, 1918, 1080},  // the encoder refused the odd sides
  };
  for (const auto& c : cases) {
    EngineHarness harness;
    const QString base = MediaFixtures::clipOfLength(c.baseSeconds, c.width, c.height);
    // A HEIC logo over the left half (ffmpeg cannot read one itself), and the same logo as PNG.
    QList<QImage> firstFrames;
    for (const QString& logo : {MediaFixtures::photoHeic(), MediaFixtures::photoPng()}) {
      const QList<WatermarkLayerSpec> layers{{logo, true, 0, 0, 0.5, 0, 99}};
      const ExportResult result = awaitTask(harness.engine.exportWatermark(base, c.asked, layers, c.width, c.height));
      harness.clock.advance(1);
      EXPECT_EQ(result.durationSeconds, c.asked);
      const MediaInfo info = infoOf(result.outputPath);
      EXPECT_EQ(info.width, c.outputWidth) << c.width;
      EXPECT_EQ(info.height, c.outputHeight) << c.height;
      EXPECT_NEAR(info.durationSeconds, c.baseSeconds, 0.05) << c.baseSeconds;
      firstFrames << frameAt(result.outputPath, 0.0);
    }
    // The HEIC logo shows as the PNG one does (within what its lossy coding changes).
    const int logoWidth = c.width / 2;
    for (const QPoint point : {QPoint(logoWidth / 8, logoWidth / 8), QPoint(logoWidth / 2, logoWidth / 4),
                               QPoint(logoWidth * 7 / 8, logoWidth / 3)}) {
      EXPECT_TRUE(closeTo(firstFrames[0].pixel(point), firstFrames[1].pixel(point), 40))
          << c.width << " at " << point.x() << "," << point.y() << std::hex << " " << firstFrames[0].pixel(point) << " "
          << firstFrames[1].pixel(point);
    }
  }
}

TEST(WatermarkBaseTest, AFailureSaysWhyNotWhichVersionFailed) {
  EngineHarness harness;
  const QString missing = harness.directories.root() + QStringLiteral("/missing-base.mp4");
  const std::optional<EngineError> error = awaitFailure(harness.engine.exportWatermark(missing, 2, {}, 64, 112));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), EngineError::ffmpegFailed);
  // Before, three lines of the version banner led it.
  EXPECT_EQ(error->message(), missing + QStringLiteral(": No such file or directory"));
}

TEST(ReelLookTest, GlowKeepsBlackBlack) {
  EngineHarness harness;
  const ExportResult result = awaitTask(harness.engine.exportReel({}, 1, QStringLiteral("glow"), {}, {}, 64, 112));
  const QImage frame = frameAt(result.outputPath, 0.5);
  for (const QPoint point : {QPoint(0, 0), QPoint(32, 56), QPoint(63, 111)})
    EXPECT_TRUE(closeTo(frame.pixel(point), qRgb(0, 0, 0), 4)) << std::hex << frame.pixel(point);  // was (119,0,146)
}

TEST(TransparentPhotoTest, TransparentAreasShowTheBlackOfTheBars) {
  // The alpha photo is the opaque one with alpha rising from 0 at its left edge to 190 at its right.
  const auto exportFrame = [](const QString& photo) {
    EngineHarness harness;
    const ExportResult result = awaitTask(harness.engine.exportVideo(photo, 1, 96, 160, ResizeMode::fit));
    return frameAt(result.outputPath, 0.0);
  };
  const QImage opaque = exportFrame(MediaFixtures::photoPng());
  const QImage clear = exportFrame(MediaFixtures::photoAlphaPng());
  // The photo fills the width, its 80 rows centred in the 160: rows 40 to 119.
  EXPECT_TRUE(closeTo(clear.pixel(1, 80), qRgb(0, 0, 0), 12)) << std::hex << clear.pixel(1, 80);
  EXPECT_TRUE(closeTo(clear.pixel(48, 20), qRgb(0, 0, 0), 4));  // the bar itself
  const QRgb solid = opaque.pixel(90, 80);
  const double alpha = 2.0 * 90 / 255;
  EXPECT_TRUE(closeTo(clear.pixel(90, 80), qRgb(qRed(solid) * alpha, qGreen(solid) * alpha, qBlue(solid) * alpha), 24))
      << std::hex << clear.pixel(90, 80) << " " << solid;
}

TEST(LoopedClipTest, TheSoundOfALoopedClipStaysOnItsPicture) {
  // Each pass of the 1-second picture begins on the second. Before, each pass of the sound began
  // 24 ms later than the one before it, and a sound longer than its picture repeated at its own
  // length.
  for (const double soundSeconds : {1.0, 1.3}) {
    EngineHarness harness;
    ExportVideoOptions options;
    options.mediaPaths = {MediaFixtures::beepEverySecond(soundSeconds)};
    options.clipDurations = {6};
    options.clipVolumes = {1.0};
    const ExportResult result = awaitTask(harness.engine.exportVideo({}, 6, 64, 112, ResizeMode::fit, options));
    const QList<double> onsets = soundOnsets(result.outputPath);
    ASSERT_GE(onsets.size(), 5) << soundSeconds;
    for (int pass = 1; pass <= 5; ++pass) EXPECT_NEAR(onsets[pass - 1], pass, 0.006) << soundSeconds << " pass " << pass;
  }
}

}  // namespace
}  // namespace kav::test
