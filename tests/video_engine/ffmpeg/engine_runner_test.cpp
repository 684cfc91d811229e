// The shared machinery on the real ffmpeg: finding the tool, failures, cancel, progress delivery.
#include "engine_harness.h"
#include "ffmpeg_tool_runner.h"
#include "media_fixtures.h"
#include "qt_printers.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <functional>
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

// A folder put first on PATH for the lifetime of the object.
class PathWithFirst {
 public:
  PathWithFirst() : m_saved(qgetenv("PATH")) { qputenv("PATH", m_folder.path().toLocal8Bit() + ':' + m_saved); }
  ~PathWithFirst() { qputenv("PATH", m_saved); }
  QString folder() const { return m_folder.path(); }
  void onlyThis() { qputenv("PATH", m_folder.path().toLocal8Bit()); }

 private:
  QTemporaryDir m_folder;
  QByteArray m_saved;
};

TEST(EngineToolTest, AToolThatHangsOnItsVersionCheckIsSkippedOrStopped) {
  PathWithFirst path;
  // Found before the real ffmpeg, as the platform's executable name is tried first.
  // By its full path: the search path is narrowed below.
  const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
  ASSERT_FALSE(sleep.isEmpty());
  const QString hanging = writeScript(path.folder(), QStringLiteral("ffmpeg.exe"), QStringLiteral("exec %1 600").arg(sleep));
  {
    // Long enough for the real ffmpeg to answer on a busy machine.
    engine::FfmpegToolRunner runner;
    runner.setVersionCheckLimit(std::chrono::seconds(3));
    const QString tool = awaitTask(runner.resolve());
    EXPECT_NE(tool, hanging);
    EXPECT_TRUE(tool.endsWith(QStringLiteral("/ffmpeg"))) << tool.toStdString();
  }
  path.onlyThis();
  {
    engine::FfmpegToolRunner runner;
    runner.setVersionCheckLimit(std::chrono::milliseconds(300));
    const std::optional<EngineError> missing = awaitFailure(runner.resolve());
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->code(), EngineError::ffmpegMissing);
  }
  {
    // A cancel stops the check at once instead of waiting out the limit.
    engine::FfmpegToolRunner runner;
    runner.setVersionCheckLimit(std::chrono::minutes(5));
    QTimer::singleShot(200, &runner, [&runner] { runner.requestCancel(); });
    const std::optional<EngineError> cancelled = awaitFailure(runner.resolve());
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(cancelled->code(), EngineError::exportCancelled);
  }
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

// A run as a task with a value, which the harness's helpers wait for.
QCoro::Task<int> runToEnd(engine::FfmpegToolRunner& runner, QStringList arguments) {
  co_await runner.run(arguments);
  co_return 0;
}

TEST(EngineCancelTest, ACancelBetweenTwoRunsStopsTheNextBeforeItStarts) {
  QTemporaryDir scratch;
  engine::FfmpegToolRunner runner;
  const QString first = scratch.filePath(QStringLiteral("first.png"));
  const QString second = scratch.filePath(QStringLiteral("second.png"));
  const QStringList makeFirst{"-v", "error", "-y", "-f", "lavfi", "-i", "color=c=red:s=16x16", "-frames:v", "1", first};
  awaitTask(runToEnd(runner, makeFirst));
  // Nothing runs now: the cancel only leaves its flag, and the next run must honour it.
  runner.requestCancel();
  const QStringList makeSecond{"-v", "error", "-y", "-f", "lavfi", "-i", "color=c=red:s=16x16", "-frames:v", "1", second};
  const std::optional<EngineError> error = awaitFailure(runToEnd(runner, makeSecond));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), EngineError::exportCancelled);
  EXPECT_TRUE(QFile::exists(first));
  EXPECT_FALSE(QFile::exists(second)) << "the tool was not started";
  const std::optional<EngineError> capture = awaitFailure(runner.runAndCapture(makeSecond));
  ASSERT_TRUE(capture);
  EXPECT_EQ(capture->code(), EngineError::exportCancelled);
}

// The exports folder's files (work folders left out), as seen at each progress event.
struct ExportsWatch {
  QStringList seenBeforeDone;
  explicit ExportsWatch(EngineHarness& harness) {
    QObject::connect(&harness.engine, &KavendumVideoEngine::progress, &harness.engine,
                     [this, &harness](const ExportProgress& event) {
                       if (event.stage == ExportStage::done) return;
                       seenBeforeDone << QDir(harness.exportsFolder()).entryList(QDir::Files);
                     });
  }
};

TEST(EngineOutputTest, OutputsAppearOnlyWhenComplete) {
  ExportVideoOptions withSound;
  withSound.mediaPaths = {MediaFixtures::photoPng(), MediaFixtures::clipWithSound()};
  withSound.audioPath = MediaFixtures::tone3s();
  const QList<WatermarkLayerSpec> logo{{MediaFixtures::photoPng(), true, 0, 0, 0.5, 0, 1}};
  const QList<ReelLayerSpec> layer{{MediaFixtures::clipWithSound(), false, 0, 0, 1}};
  using Start = std::function<QCoro::Task<ExportResult>(KavendumVideoEngine&)>;
  const QList<std::pair<const char*, Start>> operations{
      {"slideshow", [&](KavendumVideoEngine& e) { return e.exportVideo({}, 3, 64, 112, ResizeMode::fit, withSound); }},
      {"silence", [](KavendumVideoEngine& e) {
         return e.removeSilence(MediaFixtures::talkWithGap(), -35.0, 2, false, MediaFixtures::tone3s(), 64, 112);
       }},
      {"reel", [&](KavendumVideoEngine& e) { return e.exportReel(MediaFixtures::tone3s(), 2, {}, {}, layer, 64, 112); }},
      {"watermark", [&](KavendumVideoEngine& e) { return e.exportWatermark(MediaFixtures::clipWithSound(), 2, logo, 64, 112); }},
  };
  for (const auto& [name, start] : operations) {
    SCOPED_TRACE(name);
    EngineHarness harness;
    ExportsWatch watch(harness);
    const ExportResult result = awaitTask(start(harness.engine));
    QCoreApplication::processEvents();
    EXPECT_TRUE(watch.seenBeforeDone.isEmpty()) << watch.seenBeforeDone.join(' ').toStdString();
    EXPECT_EQ(QDir(harness.exportsFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(result.outputPath).fileName()});
    EXPECT_TRUE(probeMedia(result.outputPath).has_value());
  }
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
