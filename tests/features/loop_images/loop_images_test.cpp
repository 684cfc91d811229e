/*
 * Checks the loop-images state helpers as plain functions, then drives the fixture's controller
 * through whole batches that write real video files. Settings and paths go in through the
 * controller; results are read back from its state, from the library records and from the exports
 * folder. A render test waits for the gallery, sets duration and items, and only then starts
 * convertAll(), whose task it awaits. Tests that act in mid-run either hold that task unawaited or
 * hook the progress signal.
 */
#include "shared/media/editor_format.h"
#include "features/loop_images/loop_images_controller.h"
#include "features/loop_images/loop_images_texts.h"
#include "loop_images_fixture.h"
#include "video_engine/engine_error.h"

#include <QFileInfo>
#include <algorithm>

#include <QSignalSpy>

namespace kav::test {
namespace {

// Builds paths for consecutive numbers, so (25, 10) gives img25.png to img34.png. No files are
// created, so these paths suit tests of list handling but would fail in a render.
QStringList numberedPaths(int from, int count) {
  QStringList paths;
  for (int index = from; index < from + count; ++index) paths << QStringLiteral("/pics/img%1.png").arg(index);
  return paths;
}

// Keeps the list order, so comparing the result also checks the order of the items.
QStringList pathsOf(const QList<LoopItem>& items) {
  QStringList paths;
  for (const LoopItem& item : items) paths << item.path;
  return paths;
}

TEST(LoopImagesState, DerivesSizeOutputAndEstimate) {
  const LoopImagesState initial;
  EXPECT_EQ(initial.sizeId, QStringLiteral("vertical"));
  EXPECT_EQ(initial.durationSeconds, 10);
  EXPECT_EQ(initial.resizeMode, ResizeMode::fill);
  EXPECT_EQ(initial.outputSize(), QSize(1080, 1920));
  // The expected value comes from the shared estimator, fed with the default 10 seconds and the
  // 1080 by 1920 output, so this checks which inputs the state passes on and not the formula
  // itself.
  EXPECT_EQ(initial.estimatedBytesPerVideo(), estimateExportBytes(10, false, false, 1080, 1920, 30));

  // An unknown size id falls back to Vertical when the size is looked up. Fields not named in the
  // copyWith call keep their values.
  EXPECT_EQ(initial.copyWith({.sizeId = QStringLiteral("nonsense")}).size().label, QStringLiteral("Vertical"));
  const LoopImagesState landscape =
      initial.copyWith({.sizeId = QStringLiteral("landscape"), .exportQuality = ExportQuality::hd720});
  EXPECT_EQ(landscape.size().label, QStringLiteral("Landscape"));
  EXPECT_EQ(landscape.outputSize(), QSize(1280, 720));
  const LoopImagesState portrait = initial.copyWith({.sizeId = QStringLiteral("portrait")});
  // Portrait is 1080 by 1350 before scaling, and the default quality is expected to act as fhd1080
  // here.
  EXPECT_EQ(portrait.outputSize(), scaleDimensionsToQuality(1080, 1350, ExportQuality::fhd1080));
}

TEST(LoopImagesState, AppendingSkipsKnownPathsAndKeepsTheFirstThirty) {
  // The last argument becomes the prefix of the ids: with 1000, the third path gets the id 1000-2.
  const QList<LoopItem> first = appendLoopItems({}, numberedPaths(0, 25), 1000);
  ASSERT_EQ(first.size(), 25);
  EXPECT_EQ(first.at(2).id, QStringLiteral("1000-2"));
  EXPECT_EQ(first.at(2).name, QStringLiteral("img2.png"));
  EXPECT_EQ(first.at(2).status, LoopItemStatus::ready);

  // Ten more paths are offered to a list of 25, but only img25 to img29 fit under the limit of 30.
  // The other five are dropped and the existing items stay in front.
  const QList<LoopItem> full = appendLoopItems(first, numberedPaths(25, 10), 2000);
  EXPECT_EQ(pathsOf(full), numberedPaths(0, 30));

  const QStringList repeated{QStringLiteral("/pics/img3.png"), QStringLiteral("C:\\pics\\new.png"),
                             QStringLiteral("C:\\pics\\new.png")};
  // The list starts with img0 to img4, so img3 is already known and new.png counts once: 5 + 1 =
  // 6. The id ends in 1 because the index is the position among the offered paths, where img3
  // holds 0, and not among the accepted ones. The name is cut at backslashes too.
  const QList<LoopItem> withNew = appendLoopItems(first.mid(0, 5), repeated, 3000);
  ASSERT_EQ(withNew.size(), 6);
  EXPECT_EQ(withNew.last().name, QStringLiteral("new.png"));
  EXPECT_EQ(withNew.last().id, QStringLiteral("3000-1"));
}

TEST(LoopImagesState, DurationStepsAndConvertLabel) {
  struct Case {
    int seconds;
    int longer;
    int shorter;
  };
  // The step depends on the current value: 1 below 60, 10 from 60 up to 599, and 60 from 600 on. A
  // step up is therefore not always undone by a step down: 59 goes to 60, but 60 goes back to 50.
  // One second is the floor.
  const Case cases[] = {{1, 2, 1}, {59, 60, 58}, {60, 70, 50}, {599, 609, 589}, {600, 660, 540}, {1800, 1860, 1740}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(longerLoopDuration(c.seconds), c.longer);
    EXPECT_EQ(shorterLoopDuration(c.seconds), c.shorter);
  }
  EXPECT_EQ(loopConvertLabel(1), QStringLiteral("Convert 1 image"));
  EXPECT_EQ(loopConvertLabel(2), QStringLiteral("Convert 2 images"));
  // Only a count of one takes the singular; zero uses the plural.
  EXPECT_EQ(loopConvertLabel(0), QStringLiteral("Convert 0 images"));
}

using LoopImagesControllerTest = LoopImagesFixture;

TEST_F(LoopImagesControllerTest, SettingsAreStoredAndClearWaitsForTheRun) {
  QSignalSpy changes(&m_controller, &LoopImagesController::stateChanged);
  // The id is stored as given, even when no size has it; the fallback happens when the size is
  // looked up.
  m_controller.setSize(QStringLiteral("whatever"));
  EXPECT_EQ(m_controller.state().sizeId, QStringLiteral("whatever"));
  m_controller.setDuration(0);
  EXPECT_EQ(m_controller.state().durationSeconds, 1);
  // Zero and negative durations are both raised to one second.
  m_controller.setDuration(-5);
  EXPECT_EQ(m_controller.state().durationSeconds, 1);
  m_controller.setResizeMode(ResizeMode::fit);
  m_controller.setExportQuality(ExportQuality::hd720);
  EXPECT_EQ(m_controller.state().resizeMode, ResizeMode::fit);
  EXPECT_EQ(m_controller.state().exportQuality, ExportQuality::hd720);

  m_controller.addPaths(numberedPaths(0, 3));
  m_controller.remove(m_controller.state().items.at(1).id);
  EXPECT_EQ(pathsOf(m_controller.state().items), (QStringList{numberedPaths(0, 1).first(), numberedPaths(2, 1).first()}));
  // Removing an id that is not in the list leaves the items alone.
  m_controller.remove(QStringLiteral("unknown"));
  EXPECT_EQ(m_controller.state().items.size(), 2);
  m_controller.clear();
  EXPECT_TRUE(m_controller.state().items.isEmpty());
  // Nine setter and list calls come before this. The loose bound leaves open whether calls that
  // change nothing, such as removing an unknown id, also emit.
  EXPECT_GT(changes.count(), 5);
}

TEST_F(LoopImagesControllerTest, FailedImagesDoNotStopTheBatchAndASecondRunRendersOnlyTheRest) {
  awaitTask(m_gallery.ready());
  m_controller.setDuration(1);
  m_controller.setExportQuality(ExportQuality::hd720);
  m_controller.setSize(QStringLiteral("square"));
  const QString good = image(QStringLiteral("good.png"));
  const QString broken = notAVideo(QStringLiteral("broken.png"));
  m_controller.addPaths({good, broken});

  // The task is held and not awaited: the batch is already running when the call returns, so the
  // steps below hit it in mid-run.
  auto first = m_controller.convertAll();
  // A second call while running and a clear while running change nothing.
  m_controller.clear();
  EXPECT_TRUE(m_controller.state().isRunning);
  EXPECT_EQ(m_controller.state().items.size(), 2);
  awaitTask(std::move(first));

  // This is a copy, so it still shows the first run's results after the second run has changed the
  // controller's state.
  const LoopImagesState afterFirst = m_controller.state();
  EXPECT_FALSE(afterFirst.isRunning);
  ASSERT_EQ(afterFirst.items.size(), 2);
  EXPECT_EQ(afterFirst.items.at(0).status, LoopItemStatus::done);
  // Asserted before the optional is dereferenced, here and in the record checks below.
  ASSERT_TRUE(afterFirst.items.at(0).resultPath.has_value());
  EXPECT_TRUE(QFile::exists(*afterFirst.items.at(0).resultPath));
  EXPECT_EQ(afterFirst.items.at(1).status, LoopItemStatus::error);
  EXPECT_FALSE(afterFirst.items.at(1).resultPath.has_value());
  EXPECT_EQ(afterFirst.doneCount(), 1);

  QList<LocalExportRecord> records = libraryRecords();
  // The failed image leaves no library record, only an error status on its item.
  ASSERT_EQ(records.size(), 1);
  EXPECT_EQ(records.first().preset, QStringLiteral("Square"));
  EXPECT_EQ(records.first().outputPath, *afterFirst.items.at(0).resultPath);
  EXPECT_EQ(records.first().width, 720);
  EXPECT_EQ(records.first().height, 720);
  EXPECT_EQ(records.first().durationSeconds, 1);

  // The broken file is fixed and a new image added: only those two render again.
  QFile::remove(broken);
  // The picture is written to the same path, so the item that failed earlier now points to a
  // readable file and needs no new entry in the list.
  image(QStringLiteral("broken.png"));
  m_controller.addPaths({image(QStringLiteral("third.png"))});
  awaitTask(m_controller.convertAll());

  const LoopImagesState afterSecond = m_controller.state();
  EXPECT_EQ(afterSecond.doneCount(), 3);
  EXPECT_EQ(afterSecond.items.at(0).resultPath, afterFirst.items.at(0).resultPath);
  records = libraryRecords();
  // One record from the first run plus two from the second. Rendering the finished image again
  // would have made it four.
  EXPECT_EQ(records.size(), 3);
}

TEST_F(LoopImagesControllerTest, CancelKeepsFinishedImagesAndMarksTheRestNotDone) {
  awaitTask(m_gallery.ready());
  // Twenty seconds per image gives the run time to report progress partway through an image, which
  // the cancel below depends on.
  m_controller.setDuration(20);
  m_controller.setExportQuality(ExportQuality::hd720);
  m_controller.addPaths({image(QStringLiteral("a.png")), image(QStringLiteral("b.png")), image(QStringLiteral("c.png"))});
  QList<double> batchShares;
  // The connection is kept so it can be cut before the second run. Left in place, the lambda would
  // cancel that run too as soon as the second image passed five percent.
  const QMetaObject::Connection watching =
      QObject::connect(&m_controller, &LoopImagesController::progressChanged, &m_controller, [&] {
    const LoopBatchProgress& progress = m_controller.progress();
    // The signal can arrive while there is no batch share, so known() is checked before the value
    // is read.
    if (!progress.batch.known()) return;
    batchShares << progress.batch.value();
    // Into the second image: the first one is whole by then.
    if (progress.itemId == m_controller.state().items.at(1).id && progress.item.value() > 0.05) m_controller.cancel();
  });

  awaitTask(m_controller.convertAll());
  const LoopImagesState after = m_controller.state();
  EXPECT_FALSE(after.isRunning);
  EXPECT_EQ(after.items.at(0).status, LoopItemStatus::done);
  // The image that was cut short and the one that never started get the same status, which is kept
  // apart from a failure.
  EXPECT_EQ(after.items.at(1).status, LoopItemStatus::notDone);
  EXPECT_EQ(after.items.at(2).status, LoopItemStatus::notDone);
  EXPECT_EQ(loopStatusBadge(LoopItemStatus::notDone).text, QStringLiteral("Not done"));
  EXPECT_NE(loopStatusBadge(LoopItemStatus::notDone), loopStatusBadge(LoopItemStatus::error));

  // The batch share moved within the first image and passed a third when it was whole.
  ASSERT_GE(batchShares.size(), 3);
  // The share may stand still but must not go back, including where one image ends and the next
  // begins.
  EXPECT_TRUE(std::is_sorted(batchShares.begin(), batchShares.end()));
  // With three images the first fills the range up to about 0.33, so a value between 0.01 and 0.3
  // can only come from partway through it.
  EXPECT_TRUE(std::any_of(batchShares.begin(), batchShares.end(), [](double v) { return v > 0.01 && v < 0.3; }));
  EXPECT_GE(batchShares.last(), 1.0 / 3.0);
  EXPECT_FALSE(m_controller.progress().batch.known()) << "no progress once the batch has ended";

  // One video in the library and in the exports folder; the cancelled one left nothing.
  EXPECT_EQ(libraryRecords().size(), 1);
  const QDir exports(m_tickingEngine.exportsFolder());
  // Folders are listed along with files, so a leftover working folder of the cancelled render
  // would fail this as well.
  EXPECT_EQ(exports.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
            QStringList{QFileInfo(*after.items.at(0).resultPath).fileName()});

  // The next run renders only what is not done.
  QObject::disconnect(watching);
  // A new duration does not put the finished image back in the queue: its result path stays the
  // same below.
  m_controller.setDuration(1);
  awaitTask(m_controller.convertAll());
  EXPECT_EQ(m_controller.state().doneCount(), 3);
  EXPECT_EQ(m_controller.state().items.at(0).resultPath, after.items.at(0).resultPath);
}

TEST_F(LoopImagesControllerTest, AnotherCallersCancelLeavesTheBatchRunning) {
  awaitTask(m_gallery.ready());
  m_controller.setDuration(3);
  m_controller.addPaths({image(QStringLiteral("a.png")), image(QStringLiteral("b.png")), image(QStringLiteral("c.png"))});
  // The Create export's cancel, and another tool's cancel of its own run, while an image renders.
  EngineOperation neighbour;
  // The neighbour's task is created inside the lambda but has to outlive it, so that its failure
  // can be collected after the batch.
  std::optional<QCoro::Task<ExportResult>> failing;
  bool interfered = false;
  QObject::connect(&m_controller, &LoopImagesController::progressChanged, &m_controller, [&] {
    // Waits until an image has really begun to render, and lets the interference happen only once.
    if (interfered || m_controller.progress().item.value() <= 0.0) return;
    // Set before the calls below, so a progress signal raised during them cannot start the
    // interference again.
    interfered = true;
    m_tickingEngine.cancelExport();
    failing.emplace(m_tickingEngine.exportVideo(QStringLiteral("/missing/photo.png"), 1, 64, 112, ResizeMode::fit, {},
                                                &neighbour));
    neighbour.cancel();
  });
  awaitTask(m_controller.convertAll());
  EXPECT_TRUE(interfered);
  ASSERT_TRUE(failing);
  // The neighbour's error surfaces where its own task is awaited and does not reach the batch.
  EXPECT_THROW(awaitTask(std::move(*failing)), EngineError);
  const LoopImagesState after = m_controller.state();
  EXPECT_FALSE(after.isRunning);
  for (const LoopItem& item : after.items) EXPECT_EQ(item.status, LoopItemStatus::done) << item.path.toStdString();
  EXPECT_EQ(libraryRecords().size(), 3);
}

TEST_F(LoopImagesControllerTest, PickingAddsThePickedImagesAndACancelAddsNothing) {
  QSignalSpy changes(&m_controller, &LoopImagesController::stateChanged);
  m_picker.willPick({});
  awaitTask(m_controller.pickImages());
  // An empty pick acts as a cancelled dialog and must not even emit stateChanged.
  EXPECT_EQ(changes.count(), 0);
  EXPECT_TRUE(m_picker.lastAllowedMultiple());
  EXPECT_TRUE(m_picker.lastExtensions().contains(QStringLiteral("png")));
  EXPECT_TRUE(m_picker.lastExtensions().contains(QStringLiteral("webp")));

  // Entries without a path are skipped; a file picked twice is listed once.
  m_picker.willPick({QStringLiteral("/pics/a.png"), QString(), QStringLiteral("/pics/b.jpg"), QStringLiteral("/pics/a.png")});
  awaitTask(m_controller.pickImages());
  EXPECT_EQ(pathsOf(m_controller.state().items), (QStringList{"/pics/a.png", "/pics/b.jpg"}));
}

TEST_F(LoopImagesControllerTest, ConvertWithoutItemsDoesNothing) {
  QSignalSpy changes(&m_controller, &LoopImagesController::stateChanged);
  // With an empty list the task still completes, and listeners see neither a start nor an end of a
  // run.
  awaitTask(m_controller.convertAll());
  EXPECT_EQ(changes.count(), 0);
  EXPECT_FALSE(m_controller.state().isRunning);
}

}  // namespace
}  // namespace kav::test
