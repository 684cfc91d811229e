// Slideshow segments rendered side by side: the same bytes as one run after another, and a
// cancel or a failing segment stops every run still going.
#include "engine_harness.h"
#include "ffmpeg_arguments.h"
#include "run_budget.h"
#include "media_fixtures.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

namespace kav::test {
namespace {

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ffmpeg processes this test process has started and that are still alive.
int runningTools() {
  const ProgramRun run = runProgram(QStringLiteral("pgrep"), {QStringLiteral("-P"),
                                                              QString::number(QCoreApplication::applicationPid()),
                                                              QStringLiteral("-x"), QStringLiteral("ffmpeg")});
  return int(run.standardOutput.count('\n'));
}

TEST(SideBySideSegmentsTest, OutputHasTheBytesOfTheSegmentsRenderedOneAfterAnother) {
  EngineHarness harness;
  // Eight cores for two runs: the photos' run (four encoders) a thread each, the clip four. The
  // encoder's bytes depend on its threads, so the runs one after another are given the same.
  harness.engine.setParallelRuns(8);
  harness.engine.setMemoryBudget(qint64(8) << 30);
  ExportVideoOptions options;
  options.mediaPaths = {MediaFixtures::photoJpeg(), MediaFixtures::clipWithSound(), MediaFixtures::photoPng(),
                        MediaFixtures::photoAlphaPng(), MediaFixtures::photoJpeg()};
  options.clipDurations = {1, 3, 2, 1, 2};
  // The clip muted: with nothing to hear the output is the joined timeline itself.
  options.clipVolumes = {1.0, 0.0, 1.0, 1.0, 1.0};
  const ExportResult result =
      awaitTask(harness.engine.exportVideo(options.mediaPaths[0], 9, 64, 112, ResizeMode::fill, options));

  // The same segments, one run after another, joined the same way.
  QTemporaryDir work;
  const QString filter = engine::scaleFilter(ResizeMode::fill, 64, 112);
  QStringList segments;
  for (int i = 0; i < options.mediaPaths.size(); ++i) {
    const QString item = options.mediaPaths[i];
    const QString segment = work.filePath(QStringLiteral("segment-%1.mp4").arg(i));
    const QStringList arguments =
        i == 1 ? engine::withThreadLimit(engine::clipSegmentArguments(item, options.clipDurations[i], filter, segment), 4)
               : engine::withThreadLimit(engine::photoSegmentArguments(item, options.clipDurations[i], filter, segment), 1);
    ASSERT_EQ(runProgram(QStringLiteral("ffmpeg"), arguments).exitCode, 0) << i;
    segments << segment;
  }
  const QString list = work.filePath(QStringLiteral("segments.txt"));
  QFile listFile(list);
  ASSERT_TRUE(listFile.open(QIODevice::WriteOnly));
  listFile.write(engine::joinListText(segments).toUtf8());
  listFile.close();
  const QString joined = work.filePath(QStringLiteral("timeline.mp4"));
  ASSERT_EQ(runProgram(QStringLiteral("ffmpeg"), engine::joinArguments(list, joined)).exitCode, 0);

  const QByteArray expected = fileBytes(joined);
  ASSERT_FALSE(expected.isEmpty());
  EXPECT_TRUE(fileBytes(result.outputPath) == expected);
  // Segments finish in any order; the events count them and keep rising.
  const QStringList messages = harness.messages();
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(messages.contains(QStringLiteral("Rendered clip %1 of 5").arg(i))) << i;
  // So does the measured share, which the side-by-side runs report into at the same time.
  double last = 0, lastShare = 0;
  for (const ExportProgress& event : harness.events) {
    EXPECT_GE(event.progress, last) << event.message.toStdString();
    last = event.progress;
    if (!event.fraction) continue;
    EXPECT_GE(*event.fraction, lastShare) << event.message.toStdString();
    lastShare = *event.fraction;
  }
  EXPECT_DOUBLE_EQ(lastShare, 1.0);
}

// Photos that share a tool run: each segment has the bytes of its own run, whatever the photo.
TEST(SideBySideSegmentsTest, PhotosSharingARunWriteTheBytesOfTheirOwnRuns) {
  QTemporaryDir work;
  const auto made = [&work](const char* name, const QStringList& arguments) {
    const QString path = work.filePath(QString::fromLatin1(name));
    const ProgramRun run = runProgram(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y"} + arguments + QStringList{path});
    EXPECT_EQ(run.exitCode, 0) << name << run.errorOutput.toStdString();
    return path;
  };
  const QStringList photos{
      made("odd-wide.jpg", {"-f", "lavfi", "-i", "testsrc2=size=333x177", "-frames:v", "1"}),
      made("odd-tall.png", {"-f", "lavfi", "-i", "testsrc2=size=57x101", "-frames:v", "1"}),
      MediaFixtures::photoStoredSideways(),
      MediaFixtures::photoAlphaPng(),
      made("50%d off.gif", {"-f", "lavfi", "-i", "testsrc2=size=81x45", "-frames:v", "1"}),
      MediaFixtures::photoJpeg(),
  };
  const QList<int> seconds{1, 2, 1, 3, 1, 2};
  for (const ResizeMode mode : {ResizeMode::fit, ResizeMode::fill}) {
    const QString filter = engine::scaleFilter(mode, 64, 112);
    QList<engine::PhotoSegment> shared;
    for (int i = 0; i < photos.size(); ++i)
      shared << engine::PhotoSegment{photos[i], seconds[i], work.filePath(QStringLiteral("shared-%1.mp4").arg(i))};
    const ProgramRun run = runProgram(QStringLiteral("ffmpeg"), engine::photoBatchArguments(shared, filter));
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput.toStdString();
    for (int i = 0; i < photos.size(); ++i) {
      const QString own = work.filePath(QStringLiteral("own-%1.mp4").arg(i));
      ASSERT_EQ(runProgram(QStringLiteral("ffmpeg"), engine::photoSegmentArguments(photos[i], seconds[i], filter, own)).exitCode, 0);
      const QByteArray expected = fileBytes(own);
      ASSERT_FALSE(expected.isEmpty()) << i;
      EXPECT_TRUE(fileBytes(shared[i].segment) == expected) << photos[i].toStdString() << " fill " << (mode == ResizeMode::fill);
    }
  }
}

// Long segments, so that several are running when the cancel or the failure comes.
ExportVideoOptions longSegments(int count) {
  ExportVideoOptions options;
  for (int i = 0; i < count; ++i) options.mediaPaths << MediaFixtures::clipWithSound();
  options.clipDurations = QList<int>(count, 600);
  return options;
}

TEST(SideBySideSegmentsTest, CancelStopsEveryRunningToolAtOnce) {
  EngineHarness harness;
  // The tool known first: its version check would run beside the first segment and count as one.
  awaitTask(harness.engine.exportReel({}, 1, {}, {}, {}, 64, 112));
  // Four cores: the two photos' run (two encoders) and two clips fill them.
  harness.engine.setParallelRuns(4);
  harness.engine.setMemoryBudget(qint64(8) << 30);
  const int lanes = 3;
  // Two photos first, which one run writes together, then clips: that run is among those going.
  ExportVideoOptions options = longSegments(lanes + 2);
  options.mediaPaths[0] = MediaFixtures::photoPng();
  options.mediaPaths[1] = MediaFixtures::photoJpeg();
  // Checks the running tools once they have all started, then cancels.
  int seen = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    seen = std::max(seen, runningTools());
    if (seen >= lanes) {
      poll.stop();
      harness.engine.cancelExport();
    }
  });
  poll.start(20);
  const std::optional<EngineError> error =
      awaitFailure(harness.engine.exportVideo(options.mediaPaths[0], 1, 64, 112, ResizeMode::fit, options));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), EngineError::exportCancelled);
  EXPECT_EQ(seen, lanes);
  EXPECT_EQ(runningTools(), 0);
  EXPECT_FALSE(harness.messages().contains(QStringLiteral("Rendered clip 1 of %1").arg(lanes + 2)));
  EXPECT_TRUE(harness.workFolders().isEmpty());
}

TEST(SideBySideSegmentsTest, AFailingSegmentStopsItsSiblingsAndDecidesTheOutcome) {
  if (QThread::idealThreadCount() < 2) GTEST_SKIP() << "needs two cores to run segments side by side";
  EngineHarness harness;
  ExportVideoOptions options = longSegments(3);
  QTemporaryDir scratch;
  const QString broken = scratch.filePath(QStringLiteral("broken.jpg"));
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a picture");
  file.close();
  // The first lane takes the long clip, the second the broken photo, which fails at once.
  options.mediaPaths[1] = broken;
  const std::optional<EngineError> error =
      awaitFailure(harness.engine.exportVideo(options.mediaPaths[0], 1, 64, 112, ResizeMode::fit, options));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), EngineError::ffmpegFailed);
  EXPECT_NE(error->message(), QStringLiteral("Desktop export was cancelled."));
  EXPECT_EQ(runningTools(), 0);
  EXPECT_TRUE(harness.workFolders().isEmpty());
}

}  // namespace
}  // namespace kav::test
