// Two engine operations at once: each has its own failure, cancel and progress; and the runs of
// all operations share one pool bounded by a memory budget.
#include "engine_harness.h"
#include "media_fixtures.h"
#include "run_budget.h"
#include "run_scheduler.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace kav::test {
namespace {

// What one awaited operation left behind. settle() fills either result or error, never both, and
// sets done last, so done stays false if something other than an EngineError got out.
struct Outcome {
  bool done = false;
  std::optional<ExportResult> result;
  std::optional<QString> error;
  QString message;
};

// Turns a thrown EngineError into data, so that awaiting a failed operation does not throw and
// keep the caller from awaiting the other one. The task is moved into this coroutine, but outcome
// is held by reference and must outlive it.
QCoro::Task<> settle(QCoro::Task<ExportResult> task, Outcome& outcome) {
  try {
    outcome.result = co_await std::move(task);
  } catch (const EngineError& error) {
    outcome.error = error.code();
    outcome.message = error.message().value_or(QString());
  }
  outcome.done = true;
}

// Checks that the known fractions never fall; equal neighbours pass and events without a fraction
// are skipped. Because last starts at 0.0, a finished operation that reported no fraction at all
// fails the final check.
void expectRisingToOne(const QList<ExportProgress>& events, bool finished) {
  double last = 0.0;
  for (const ExportProgress& event : events) {
    if (!event.fraction) continue;
    EXPECT_GE(*event.fraction, last) << event.message.toStdString();
    last = *event.fraction;
  }
  if (finished) EXPECT_DOUBLE_EQ(last, 1.0);
}

TEST(EngineOperationsApartTest, AFailureOrACancelEndsItsOwnOperationOnly) {
  QTemporaryDir scratch;
  const QString broken = scratch.filePath(QStringLiteral("broken.mp4"));
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a video");
  // Closed before the engine starts, so the bytes are on disk when ffmpeg opens the file.
  file.close();
  const QString clip = MediaFixtures::clipWithSound();

  enum class Act { none, cancelTool, cancelExport };
  struct Case {
    const char* name;
    QString toolInput;  // the speed tool's video beside the Create export
    Act act;
    std::optional<QString> exportError;
    std::optional<QString> toolError;
  };
  const Case cases[] = {
      {"the tool's input is broken", broken, Act::none, std::nullopt, EngineError::ffmpegFailed},
      {"the tool is cancelled", clip, Act::cancelTool, std::nullopt, EngineError::exportCancelled},
      {"the Create export is cancelled", clip, Act::cancelExport, EngineError::exportCancelled, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineHarness harness;
    // Four places leave room for the export's three clips and the speed tool to run at the same
    // time.
    harness.engine.setParallelRuns(4);
    EngineOperation tool;
    QList<ExportProgress> toolEvents;
    // Cancels from inside the operation's own progress signal, so the cancel lands while work is
    // surely under way. Later events would call cancel() again, which has to be harmless.
    QObject::connect(&tool, &EngineOperation::progress, [&](const ExportProgress& event) {
      toolEvents << event;
      if (c.act == Act::cancelTool) tool.cancel();
    });
    // The export is started without an EngineOperation, so it is followed and cancelled through
    // the engine itself. cancelExport() must then leave the speed tool, which has its own
    // EngineOperation, running.
    QObject::connect(&harness.engine, &KavendumVideoEngine::progress, [&](const ExportProgress&) {
      if (c.act == Act::cancelExport) harness.engine.cancelExport();
    });
    ExportVideoOptions three;
    three.mediaPaths = {clip, MediaFixtures::photoPng(), clip};
    // 3 + 2 + 3 gives the 8 seconds passed to exportVideo below.
    three.clipDurations = {3, 2, 3};
    Outcome exported, sped;
    auto exporting = settle(harness.engine.exportVideo(clip, 8, 64, 112, ResizeMode::fit, three), exported);
    // The speed tool's call: nothing is ever quiet or long enough to be cut.
    auto speeding = settle(harness.engine.removeSilence(c.toolInput, -80.0, 2, false, std::nullopt, 64, 112,
                                                        {3600000, 0}, &tool),
                           sped);
    // QCoro tasks start as soon as they are created, so both operations are already in progress
    // here and the order of the two awaits does not make them run in turn. The lambda is kept in a
    // named variable because its captures live in it, not in the coroutine, and must last until
    // awaitTask returns.
    auto both = [&]() -> QCoro::Task<int> {
      co_await std::move(exporting);
      co_await std::move(speeding);
      co_return 0;
    };
    awaitTask(both());
    ASSERT_TRUE(exported.done && sped.done);
    // An expected error of nullopt means success, so with the broken tool input the export must
    // have no error while the tool has ffmpegFailed.
    EXPECT_EQ(exported.error, c.exportError) << exported.message.toStdString();
    EXPECT_EQ(sped.error, c.toolError);
    EXPECT_EQ(exported.result.has_value(), !c.exportError);
    EXPECT_EQ(sped.result.has_value(), !c.toolError);
    // Each listener hears its own operation only; each share rises and ends at 1 when done.
    QCoreApplication::processEvents();
    // The message texts tell the operations apart: "Speeding" comes from the tool and "Rendered
    // clip" from the export, so either one in the other's list means that progress was sent to the
    // wrong listener.
    for (const ExportProgress& event : harness.events) EXPECT_FALSE(event.message.startsWith(QLatin1String("Speeding")));
    for (const ExportProgress& event : toolEvents) EXPECT_FALSE(event.message.startsWith(QLatin1String("Rendered clip")));
    // An operation that failed or was cancelled only has to rise; reaching 1 is asked of a
    // finished one.
    expectRisingToOne(harness.events, !c.exportError);
    expectRisingToOne(toolEvents, !c.toolError);
    EXPECT_FALSE(tool.isRunning());
    EXPECT_TRUE(harness.workFolders().isEmpty());
  }
}

// Compares the peak number of simultaneous runs under two budgets. A run larger than the whole
// budget must still be let in when nothing else is running, or the export would wait forever.
TEST(EngineOperationsApartTest, ABudgetTooSmallForTwoRunsStillFinishesOneRunAtATime) {
  const QString clip = MediaFixtures::clipWithSound();
  ExportVideoOptions three;
  three.mediaPaths = {clip, clip, clip};
  three.clipDurations = {2, 2, 2};
  struct Case {
    const char* name;
    // In bytes. The cast in qint64(8) << 30 comes before the shift because 8 GiB does not fit in
    // an int.
    qint64 budget;
    int mostAtOnce;
  };
  // Room for every run beside the others, and for less than one.
  const Case cases[] = {{"ample", qint64(8) << 30, 3}, {"smaller than one run", 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineHarness harness;
    harness.engine.setParallelRuns(4);
    harness.engine.setMemoryBudget(c.budget);
    const ExportResult result = awaitTask(harness.engine.exportVideo(clip, 6, 64, 112, ResizeMode::fit, three));
    EXPECT_TRUE(QFile::exists(result.outputPath));
    EXPECT_EQ(result.durationSeconds, 6);
    // Three and not four with the ample budget, because the export has just three clips to render
    // side by side; with a budget of 1 byte they go one after another.
    EXPECT_EQ(harness.engine.scheduler().highestRunning(), c.mostAtOnce);
  }
}

TEST(EngineOperationsApartTest, RunsAreGivenTheThreadsAndMemoryTheirShareAllows) {
  // 2160x3840 with 4 threads: about 1.8 GB, measured 1.77 GB.
  const engine::RunDemand uhd = engine::RunDemand::encoding(2160, 3840);
  // The bounds in bytes are about 1.78 and 2.10 billion, on either side of the estimate of 1.8 GB.
  EXPECT_GT(engine::estimatedPeakBytes(uhd, 4), qint64(1700) << 20);
  EXPECT_LT(engine::estimatedPeakBytes(uhd, 4), qint64(2000) << 20);
  EXPECT_LT(engine::estimatedPeakBytes(uhd, 1), engine::estimatedPeakBytes(uhd, 4));
  EXPECT_LT(engine::estimatedPeakBytes(engine::RunDemand::encoding(540, 960), 1), qint64(300) << 20);

  // In ffmpeg, -threads applies to the next file on the command line, so it is repeated before
  // each -i and once more for the output, ahead of its codec options. The two filter limits are
  // global and go first.
  const QStringList limited = engine::withThreadLimit(
      {"-y", "-i", "a.mp4", "-i", "b.png", "-c:v", "libx264", "-c:a", "aac", "out.mp4"}, 3);
  EXPECT_EQ(limited, (QStringList{"-filter_threads", "3", "-filter_complex_threads", "3", "-y", "-threads", "3", "-i",
                                  "a.mp4", "-threads", "3", "-i", "b.png", "-threads", "3", "-c:v", "libx264", "-c:a",
                                  "aac", "out.mp4"}));
  // A stream copy has no encoder to limit, only its input.
  EXPECT_EQ(engine::withThreadLimit({"-i", "t.txt", "-c:v", "copy", "o.mp4"}, 2).count("-threads"), 1);
}

}  // namespace
}  // namespace kav::test
