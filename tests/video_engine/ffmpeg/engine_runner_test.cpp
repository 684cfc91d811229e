// The shared machinery on the real ffmpeg: finding the tool, failures, cancel, progress delivery.
#include "engine_harness.h"
#include "ffmpeg_tool_runner.h"
#include "media_fixtures.h"
#include "qt_printers.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <functional>
#include <QSet>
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
    EngineOperation operation;
    const QString tool = awaitTask(runner.resolve(&operation));
    EXPECT_NE(tool, hanging);
    EXPECT_TRUE(tool.endsWith(QStringLiteral("/ffmpeg"))) << tool.toStdString();
  }
  path.onlyThis();
  {
    engine::FfmpegToolRunner runner;
    runner.setVersionCheckLimit(std::chrono::milliseconds(300));
    EngineOperation operation;
    const std::optional<EngineError> missing = awaitFailure(runner.resolve(&operation));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->code(), EngineError::ffmpegMissing);
  }
  {
    // A cancel stops the check at once instead of waiting out the limit.
    engine::FfmpegToolRunner runner;
    runner.setVersionCheckLimit(std::chrono::minutes(5));
    EngineOperation operation;
    QTimer::singleShot(200, &operation, [&operation] { operation.cancel(); });
    const std::optional<EngineError> cancelled = awaitFailure(runner.resolve(&operation));
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(cancelled->code(), EngineError::exportCancelled);
  }
}

// A slideshow starts its first segments while the tool's "-version" check runs beside them; a
// tool that then fails its check decides the outcome, whatever its runs did.
TEST(EngineToolTest, ASlideshowsToolCheckedBesideItsFirstRunsDecidesWhenItFails) {
  const QString photo = MediaFixtures::photoPng();
  ExportVideoOptions twoPhotos;
  twoPhotos.mediaPaths = {photo, photo};
  const QString realFfmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
  ASSERT_FALSE(realFfmpeg.isEmpty());
  struct Case {
    const char* name;
    QString firstCandidate;  // found first on the search path
  };
  const Case cases[] = {
      // Its runs fail too, but the missing tool is what is reported.
      {"refuses everything", QStringLiteral("exit 1")},
      // Its runs would have succeeded; the output is still not published.
      {"fails only its check", QStringLiteral("[ \"$1\" = -version ] && exit 3\nexec %1 \"$@\"").arg(realFfmpeg)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PathWithFirst path;
    writeScript(path.folder(), QStringLiteral("ffmpeg.exe"), c.firstCandidate);
    writeScript(path.folder(), QStringLiteral("ffmpeg"), QStringLiteral("exit 1"));
    path.onlyThis();
    EngineHarness harness;
    const std::optional<EngineError> error =
        awaitFailure(harness.engine.exportVideo(photo, 1, 64, 112, ResizeMode::fit, twoPhotos));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), EngineError::ffmpegMissing);
    EXPECT_FALSE(QDir(harness.exportsFolder()).exists()) << "nothing is left behind without a working tool";
  }
  {
    SCOPED_TRACE("a later candidate works");
    PathWithFirst path;
    writeScript(path.folder(), QStringLiteral("ffmpeg.exe"), QStringLiteral("exit 1"));
    EngineHarness harness;
    const ExportResult result =
        awaitTask(harness.engine.exportVideo(photo, 1, 64, 112, ResizeMode::fit, twoPhotos));
    EXPECT_TRUE(QFile::exists(result.outputPath));
    EXPECT_EQ(result.durationSeconds, 2);
    EXPECT_TRUE(harness.workFolders().isEmpty());
    EXPECT_EQ(QDir(harness.exportsFolder()).entryList(QDir::Files), QStringList{QFileInfo(result.outputPath).fileName()});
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
  // The user is told in plain words, with neither the tool's output nor a path in it.
  EXPECT_EQ(error->userText(), QStringLiteral("FFmpeg could not process this video."));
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

TEST(EngineCancelTest, CancelWhileCuttingSilenceStopsTheRun) {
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
QCoro::Task<int> runToEnd(engine::FfmpegToolRunner& runner, EngineOperation& operation, QStringList arguments) {
  co_await runner.run(&operation, arguments);
  co_return 0;
}

TEST(EngineCancelTest, ACancelBetweenTwoRunsStopsTheNextBeforeItStarts) {
  QTemporaryDir scratch;
  engine::FfmpegToolRunner runner;
  EngineOperation operation;
  const QString first = scratch.filePath(QStringLiteral("first.png"));
  const QString second = scratch.filePath(QStringLiteral("second.png"));
  const QStringList makeFirst{"-v", "error", "-y", "-f", "lavfi", "-i", "color=c=red:s=16x16", "-frames:v", "1", first};
  awaitTask(runToEnd(runner, operation, makeFirst));
  // Nothing runs now: the cancel only leaves its flag, and the next run must honour it.
  operation.cancel();
  const QStringList makeSecond{"-v", "error", "-y", "-f", "lavfi", "-i", "color=c=red:s=16x16", "-frames:v", "1", second};
  const std::optional<EngineError> error = awaitFailure(runToEnd(runner, operation, makeSecond));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), EngineError::exportCancelled);
  EXPECT_TRUE(QFile::exists(first));
  EXPECT_FALSE(QFile::exists(second)) << "the tool was not started";
  const std::optional<EngineError> capture = awaitFailure(runner.runAndCapture(&operation, makeSecond));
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
  EXPECT_EQ(harness.steps(), expected);
  EXPECT_EQ(second, harness.events);
}

// The share of an operation, checked over its whole event stream.
void expectMeasuredToTheEnd(const QList<ExportProgress>& events, int atLeastDistinct) {
  ASSERT_FALSE(events.isEmpty());
  double previous = 0.0;
  QSet<int> distinct;
  for (const ExportProgress& event : events) {
    if (!event.fraction) continue;
    EXPECT_GE(*event.fraction, previous) << event.message.toStdString();
    EXPECT_LE(*event.fraction, 1.0);
    previous = *event.fraction;
    distinct << int(*event.fraction * 1000);
    if (event.secondsLeft) {
      EXPECT_GE(*event.fraction, TimeLeftEstimator::firstEstimateAt);
      EXPECT_GE(*event.secondsLeft, 0.0);
    }
  }
  ASSERT_TRUE(events.last().fraction);
  EXPECT_DOUBLE_EQ(*events.last().fraction, 1.0);
  EXPECT_GE(distinct.size(), atLeastDistinct);
}

// Exports the options' media at 360x640 with the tool known already, as after a first export (its
// version check, which runs beside the first segments, would slow the first lane), keeping only
// the events of that export.
void exportWithToolKnown(EngineHarness& harness, int seconds, const ExportVideoOptions& options) {
  awaitTask(harness.engine.exportVideo(options.mediaPaths.first(), 1, 64, 112, ResizeMode::fit));
  QCoreApplication::processEvents();
  harness.events.clear();
  awaitTask(harness.engine.exportVideo(options.mediaPaths.first(), seconds, 360, 640, ResizeMode::fit, options));
  QCoreApplication::processEvents();
}

TEST(EngineProgressTest, SlideshowShareMovesWithinEachRunUpToTheWhole) {
  EngineHarness harness;
  // One run at a time: beside the photo, the clip would add however far it got to the photo's share.
  harness.engine.setParallelRuns(1);
  // A photo and a clip long enough in frames (750 for the clip) for the tool to report several
  // times during each run even on a fast machine.
  const QStringList items{MediaFixtures::photoPng(), MediaFixtures::clipWithSound()};
  ExportVideoOptions options{.mediaPaths = items, .imagePaths = {items[0]}, .clipDurations = {10, 25},
                             .clipVolumes = {}, .audioPath = MediaFixtures::tone3s()};
  exportWithToolKnown(harness, 35, options);

  // More values than the five fixed steps, each step still told once and in order.
  expectMeasuredToTheEnd(harness.events, 6);
  EXPECT_EQ(harness.messages(),
            (QStringList{"Preparing desktop export", "Rendered clip 1 of 2", "Rendered clip 2 of 2", "Merging audio",
                         "Export complete"}));
  const auto stepShare = [&harness](const char* message) {
    for (const ExportProgress& e : harness.events)
      if (e.message == QLatin1String(message)) return e.fraction.value_or(-1.0);
    return -1.0;
  };
  // The photo costs less a second than the clip: ten photo seconds are well under a quarter
  // (the planned share is 0.105 of the whole).
  const double afterPhoto = stepShare("Rendered clip 1 of 2");
  EXPECT_GT(afterPhoto, 0.05);
  EXPECT_LT(afterPhoto, 0.2);
  // The clip's own run reports while it renders, not only when it ends.
  const double afterClip = stepShare("Rendered clip 2 of 2");
  EXPECT_TRUE(std::any_of(harness.events.begin(), harness.events.end(), [&](const ExportProgress& e) {
    return e.fraction && *e.fraction > afterPhoto + 0.01 && *e.fraction < afterClip - 0.01;
  }));
}

TEST(EngineProgressTest, PhotosSharingARunMoveTheShareWhileItRenders) {
  EngineHarness harness;
  // Three photos of different lengths, all written by one run of 2250 frames.
  const QStringList items{MediaFixtures::photoPng(), MediaFixtures::photoJpeg(), MediaFixtures::photoAlphaPng()};
  ExportVideoOptions options{.mediaPaths = items, .imagePaths = items, .clipDurations = {40, 10, 25}, .clipVolumes = {}, .audioPath = {}};
  exportWithToolKnown(harness, 75, options);

  expectMeasuredToTheEnd(harness.events, 6);
  EXPECT_EQ(harness.messages(), (QStringList{"Preparing desktop export", "Rendered clip 1 of 3", "Rendered clip 2 of 3",
                                             "Rendered clip 3 of 3", "Saving video", "Export complete"}));
  // The run reports while it renders: shares between the start and its end.
  const auto firstRendered = std::find_if(harness.events.begin(), harness.events.end(), [](const ExportProgress& e) {
    return e.message == QLatin1String("Rendered clip 1 of 3");
  });
  ASSERT_NE(firstRendered, harness.events.end());
  ASSERT_TRUE(firstRendered->fraction);
  const double whole = *firstRendered->fraction;
  const qsizetype during = std::count_if(harness.events.begin(), firstRendered, [whole](const ExportProgress& e) {
    return e.fraction && *e.fraction > 0.02 && *e.fraction < whole - 0.02;
  });
  EXPECT_GE(during, 1);
}

TEST(EngineProgressTest, SilenceIsUnmeasuredUntilItsRangesAreKnown) {
  EngineHarness harness;
  // Written at 360x640: enough work in each frame for the tool to report during the cut on any
  // machine, with however many threads it gets.
  awaitTask(harness.engine.removeSilence(MediaFixtures::talkWithGap(), -35.0, 2, false, std::nullopt, 360, 640));
  QCoreApplication::processEvents();
  ASSERT_FALSE(harness.events.isEmpty());
  EXPECT_EQ(harness.events.first().message, QStringLiteral("Analyzing audio"));
  EXPECT_FALSE(harness.events.first().fraction);
  const auto cutting = std::find_if(harness.events.begin(), harness.events.end(), [](const ExportProgress& e) {
    return e.message == QLatin1String("Cutting silence");
  });
  ASSERT_NE(cutting, harness.events.end());
  ASSERT_TRUE(cutting->fraction);
  EXPECT_DOUBLE_EQ(*cutting->fraction, 0.0);
  expectMeasuredToTheEnd(QList<ExportProgress>(cutting, harness.events.end()), 3);
}

}  // namespace
}  // namespace kav::test
