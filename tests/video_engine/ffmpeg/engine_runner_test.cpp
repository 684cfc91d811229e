// The shared machinery on the real ffmpeg: finding the tool, failures, cancel, progress delivery.
#include "engine_harness.h"
#include "media_fixtures.h"
#include "qt_printers.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace kav::test {
namespace {

// Points PATH at an empty folder for the lifetime of the object.
class PathWithoutTools {
 public:
  PathWithoutTools() : m_saved(qgetenv("PATH")) { qputenv("PATH", m_empty.path().toLocal8Bit()); }
  ~PathWithoutTools() { restore(); }
  void restore() { qputenv("PATH", m_saved); }

 private:
  QTemporaryDir m_empty;
  QByteArray m_saved;
};

TEST(EngineToolTest, MissingToolFailsFirstThenIsFoundWithoutRestart) {
  const QString photo = MediaFixtures::photoPng();
  EngineHarness harness;
  PathWithoutTools noTools;

  const std::optional<EngineError> video = awaitFailure(harness.engine.exportVideo(photo, 1, 64, 112, ResizeMode::fit));
  ASSERT_TRUE(video);
  EXPECT_EQ(video->code(), EngineError::ffmpegMissing);
  EXPECT_EQ(video->message(), EngineError::missing().message());
  const std::optional<EngineError> reel = awaitFailure(harness.engine.exportReel({}, 1, {}, {}, {}, 64, 112));
  ASSERT_TRUE(reel);
  EXPECT_EQ(reel->code(), EngineError::ffmpegMissing);
  const std::optional<EngineError> silence =
      awaitFailure(harness.engine.removeSilence(photo, -35.0, 1, false, std::nullopt, 64, 112));
  ASSERT_TRUE(silence);
  EXPECT_EQ(silence->code(), EngineError::ffmpegMissing);
  EXPECT_FALSE(QDir(harness.exportsFolder()).exists()) << "nothing is created before the tool is found";
  EXPECT_TRUE(harness.messages().isEmpty());

  noTools.restore();
  const ExportResult result = awaitTask(harness.engine.exportVideo(photo, 1, 64, 112, ResizeMode::fit));
  EXPECT_TRUE(QFile::exists(result.outputPath));
}

TEST(EngineToolTest, FailedRunReportsTheToolsLastLines) {
  EngineHarness harness;
  const QString missing = QDir(harness.directories.root()).filePath(QStringLiteral("no-such-base.mp4"));
  const std::optional<EngineError> error = awaitFailure(harness.engine.exportWatermark(missing, 2, {}, 64, 112));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), EngineError::ffmpegFailed);
  ASSERT_TRUE(error->message());
  EXPECT_TRUE(error->message()->contains(QStringLiteral("No such file or directory"))) << error->message()->toStdString();
  EXPECT_LE(error->message()->count(QLatin1Char('\n')), 3);
  EXPECT_TRUE(error->toString().contains(QStringLiteral("ffmpeg_failed")));
}

TEST(EngineToolTest, ErrorOutputThatIsNotUtf8DoesNotFailASuccessfulRun) {
  // ffmpeg echoes the input's metadata to its error output byte for byte.
  QTemporaryDir scratch;
  const QString metadata = scratch.filePath(QStringLiteral("meta.txt"));
  QFile file(metadata);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(";FFMETADATA1\ntitle=caf\xe9 \xff\n");
  file.close();
  const QString tagged = scratch.filePath(QStringLiteral("tagged.mp4"));
  ASSERT_EQ(runProgram(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-i", MediaFixtures::clipWithSound(), "-i", metadata,
                                                  "-map_metadata", "1", "-c", "copy", tagged})
                .exitCode,
            0);

  EngineHarness harness;
  const ExportResult result = awaitTask(harness.engine.exportWatermark(tagged, 1, {}, 64, 112));
  EXPECT_TRUE(QFile::exists(result.outputPath));
}

TEST(EngineCancelTest, CancelDuringARunEndsTheOperationAndCleansUp) {
  EngineHarness harness;
  // Long enough to be running when the cancel comes.
  QObject::connect(&harness.engine, &KavendumVideoEngine::progress, &harness.engine,
                   [&harness](const ExportProgress& event) {
                     if (event.stage == ExportStage::preparingImage) harness.engine.cancelExport();
                   });
  const std::optional<EngineError> error = awaitFailure(
      harness.engine.exportVideo(MediaFixtures::clipWithSound(), 900, 64, 112, ResizeMode::fit));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), EngineError::exportCancelled);
  EXPECT_EQ(error->message(), QStringLiteral("Desktop export was cancelled."));
  EXPECT_TRUE(harness.workFolders().isEmpty());
  EXPECT_FALSE(QFile::exists(harness.expectedOutput(QStringLiteral("kavendum-"))));
  EXPECT_FALSE(harness.messages().contains(QStringLiteral("Export complete")));
}

TEST(EngineCancelTest, CancelWhileIdleDoesNotSpoilTheNextOperation) {
  EngineHarness harness;
  harness.engine.cancelExport();
  const ExportResult result = awaitTask(harness.engine.exportVideo(MediaFixtures::photoPng(), 1, 64, 112, ResizeMode::fit));
  EXPECT_TRUE(QFile::exists(result.outputPath));
}

TEST(EngineCancelTest, CancelBetweenSilenceSegmentsStopsBeforeTheNext) {
  EngineHarness harness;
  QObject::connect(&harness.engine, &KavendumVideoEngine::progress, &harness.engine,
                   [&harness](const ExportProgress& event) {
                     if (event.message == QLatin1String("Cutting silence")) harness.engine.cancelExport();
                   });
  const std::optional<EngineError> error = awaitFailure(harness.engine.removeSilence(
      MediaFixtures::talkWithTwoGaps(), -35.0, 1, false, std::nullopt, 64, 112));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), EngineError::exportCancelled);
  EXPECT_TRUE(harness.workFolders().isEmpty());
}

TEST(EngineProgressTest, EveryListenerHearsEachEventAfterThePublishingStep) {
  EngineHarness harness;
  QList<ExportProgress> second;
  QObject::connect(&harness.engine, &KavendumVideoEngine::progress, [&second](const ExportProgress& e) { second << e; });

  awaitTask(harness.engine.exportReel({}, 1, {}, {}, {}, 64, 112));  // finds the tool
  QCoreApplication::processEvents();
  harness.events.clear();
  second.clear();

  auto task = harness.engine.exportReel({}, 1, {}, {}, {}, 64, 112);
  // The operation has published its first steps by now, but delivery waits for the event loop.
  EXPECT_TRUE(harness.events.isEmpty());
  awaitTask(std::move(task));
  QCoreApplication::processEvents();

  const QList<ExportProgress> expected{
      ExportProgress::clamped(ExportStage::preparingImage, 0.05, QStringLiteral("Preparing reel")),
      ExportProgress::clamped(ExportStage::generatingVideo, 0.4, QStringLiteral("Compositing layers")),
      ExportProgress::clamped(ExportStage::done, 1.0, QStringLiteral("Reel export complete")),
  };
  EXPECT_EQ(harness.events, expected);
  EXPECT_EQ(second, expected);
}

}  // namespace
}  // namespace kav::test
