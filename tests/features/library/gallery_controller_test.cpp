/*
 * Checks that the gallery controller keeps its shown list, the export store and the video files on
 * disk in step. Tests seed the real store, build a controller, wait for ready() and then compare
 * what is shown, what is stored and how often the store was called. The controller's calls pass
 * through the holder and a forwarder to a counting store, and from there to the real one; seeding
 * and stored() go straight to the real store and leave the counts alone. The last part runs the
 * same fixture with a private Trash to cover undo.
 */
#include "features/editor/await_failure.h"
#include "features/library/gallery_controller.h"
#include "gallery_fixtures.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace kav {
namespace {

using test::exportRecord;

// The real store, with its calls counted and its loads able to fail.
class CountingStore final : public LocalExportStore {
 public:
  // Keeps a reference, so the wrapped store must outlive this one.
  explicit CountingStore(LocalExportStore& inner) : m_inner(inner) {}
  int loads = 0;
  int saves = 0;
  bool failLoads = false;

  QCoro::Task<QList<LocalExportRecord>> load() override {
    ++loads;
    // The count has already gone up, so a failed load is counted too. Thrown inside a coroutine,
    // the error travels in the task and surfaces where the task is awaited.
    if (failLoads) throw BoxStoreError(QStringLiteral("library unreadable"));
    QList<LocalExportRecord> records = co_await m_inner.load();
    co_return records;
  }
  QCoro::Task<> saveAll(QList<LocalExportRecord> records) override {
    ++saves;
    co_await m_inner.saveAll(std::move(records));
  }

 private:
  LocalExportStore& m_inner;
};

// The members build on one another in order: library folder, real store, counting store, holder,
// controller. Destruction runs backwards, so the controller goes before the stores it uses.
class GalleryControllerTest : public ::testing::Test {
 protected:
  // Seeds the store, then builds the controller (which loads at once).
  void start(const QList<LocalExportRecord>& stored) {
    QCoro::waitFor(m_store->saveAll(stored));
    // Seeding bypasses the counter; the reset makes saves count from the controller's own first
    // load. loads is not reset, so a test has to compare it with an earlier value.
    m_counting.saves = 0;
    m_controller = std::make_unique<GalleryController>(m_holder);
    QCoro::waitFor(m_controller->ready());
  }
  QList<LocalExportRecord> stored() { return QCoro::waitFor(m_store->load()); }
  QList<LocalExportRecord> shown() const { return m_controller->state().value(); }

  test::LibraryFolder m_library;
  std::unique_ptr<BoxLocalExportStore> m_store = BoxLocalExportStore::open(m_library.boxes(), m_library.preferences());
  CountingStore m_counting{*m_store};
  LocalExportStoreHolder m_holder{[this] {
    // The holder owns what it opens; hand it a forwarder to the counting store.
    struct Forwarder final : LocalExportStore {
      explicit Forwarder(LocalExportStore& target) : target(target) {}
      QCoro::Task<QList<LocalExportRecord>> load() override { return target.load(); }
      QCoro::Task<> saveAll(QList<LocalExportRecord> records) override { return target.saveAll(std::move(records)); }
      LocalExportStore& target;
    };
    // Naming the base type makes the lambda return a unique_ptr to LocalExportStore rather than to
    // the local struct. The holder's ownership ends at the forwarder; m_counting stays with the
    // fixture.
    return std::unique_ptr<LocalExportStore>(new Forwarder(m_counting));
  }};
  std::unique_ptr<GalleryController> m_controller;
};

// The false for b leaves its video file missing, so the load drops that record and writes the
// shortened list back in a single save. Records come out newest first: seeded as 100, 200, 300,
// they are shown as 300, 100.
TEST_F(GalleryControllerTest, LoadDropsRecordsWhoseVideoIsGoneForGood) {
  const auto a = exportRecord(100, m_library.video(QStringLiteral("a.mp4")));
  const auto b = exportRecord(200, m_library.video(QStringLiteral("b.mp4"), false));
  const auto c = exportRecord(300, m_library.video(QStringLiteral("c.mp4")));
  start({a, b, c});
  EXPECT_EQ(shown(), (QList<LocalExportRecord>{c, a}));
  EXPECT_EQ(stored(), (QList<LocalExportRecord>{c, a}));
  EXPECT_EQ(m_counting.saves, 1);

  // Nothing dropped: nothing written.
  m_counting.saves = 0;
  GalleryController again(m_holder);
  QCoro::waitFor(again.ready());
  EXPECT_EQ(again.state().value(), (QList<LocalExportRecord>{c, a}));
  EXPECT_EQ(m_counting.saves, 0);
}

TEST_F(GalleryControllerTest, AddPutsTheNewRecordFirstReplacingSamePathOrId) {
  const auto a = exportRecord(100, m_library.video(QStringLiteral("a.mp4")));
  const auto b = exportRecord(200, m_library.video(QStringLiteral("b.mp4")));
  const auto c = exportRecord(300, m_library.video(QStringLiteral("c.mp4")));
  start({a, b, c});
  QSignalSpy changes(m_controller.get(), &GalleryController::stateChanged);

  // Overwritten in place: same output path, new id.
  const auto rewritten = exportRecord(400, a.outputPath);
  // The new record has the path of a, so a goes and 400 takes the front: 400, 300, 200.
  QCoro::waitFor(m_controller->addRecord(rewritten));
  EXPECT_EQ(shown(), (QList<LocalExportRecord>{rewritten, c, b}));
  // Same id, other path.
  auto sameId = exportRecord(200, m_library.video(QStringLiteral("d.mp4")));
  // Older than the other records, to tell the two orders apart: adding puts a record in front
  // whatever its time, while loading from the store sorts by creation time.
  sameId.createdAtMicroseconds = 50;
  QCoro::waitFor(m_controller->addRecord(sameId));
  EXPECT_EQ(shown(), (QList<LocalExportRecord>{sameId, rewritten, c}));
  // One signal per add: the list does not pass through a loading state in between.
  EXPECT_EQ(changes.count(), 2);
  // Sorted by time the same three records read 400, 300, 50, so the one shown first is stored
  // last.
  EXPECT_EQ(stored(), (QList<LocalExportRecord>{rewritten, c, sameId}));
}

// This controller is built without a Trash, so removing a record deletes its video file outright.
TEST_F(GalleryControllerTest, RemovingDeletesTheVideosAndIgnoresFileErrors) {
  const auto a = exportRecord(100, m_library.video(QStringLiteral("a.mp4")));
  const auto b = exportRecord(200, m_library.video(QStringLiteral("b.mp4")));
  const auto c = exportRecord(300, m_library.video(QStringLiteral("c.mp4")));
  const auto d = exportRecord(400, m_library.video(QStringLiteral("d.mp4")));
  start({a, b, c, d});

  QCoro::waitFor(m_controller->removeRecord(b.id));
  EXPECT_EQ(shown(), (QList<LocalExportRecord>{d, c, a}));
  EXPECT_FALSE(QFile::exists(b.outputPath));
  EXPECT_TRUE(QFile::exists(a.outputPath));

  // Unknown id: nothing removed, the store is still rewritten with the same list.
  m_counting.saves = 0;
  QCoro::waitFor(m_controller->removeRecord(QStringLiteral("nope")));
  EXPECT_EQ(shown(), (QList<LocalExportRecord>{d, c, a}));
  EXPECT_EQ(m_counting.saves, 1);

  // One video already gone outside the app: the others are still deleted.
  QFile::remove(c.outputPath);
  // Mixes a record whose file is already gone, an ordinary one and an unknown id. Neither the
  // failed deletion nor the unknown id may stop the remaining work, and both known records must
  // go.
  QCoro::waitFor(m_controller->removeRecords({c.id, a.id, QStringLiteral("nope")}));
  EXPECT_EQ(shown(), QList<LocalExportRecord>{d});
  EXPECT_FALSE(QFile::exists(a.outputPath));
  EXPECT_EQ(stored(), QList<LocalExportRecord>{d});
}

// An empty set returns before the store is touched: no load, no save and no signal. This differs
// from an unknown id, which still rewrites the store.
TEST_F(GalleryControllerTest, RemovingAnEmptySetTouchesNothing) {
  start({exportRecord(100, m_library.video(QStringLiteral("a.mp4")))});
  const int loads = m_counting.loads;
  QSignalSpy changes(m_controller.get(), &GalleryController::stateChanged);
  QCoro::waitFor(m_controller->removeRecords({}));
  EXPECT_EQ(m_counting.loads, loads);
  EXPECT_EQ(m_counting.saves, 0);
  EXPECT_EQ(changes.count(), 0);
}

// Does the steps of start() by hand, because failLoads has to be set before the constructor begins
// its load. Seeding still works, as it does not pass through the counting store.
TEST_F(GalleryControllerTest, AFailedLoadIsAnErrorStateAndTheNextChangeLoadsAgain) {
  const auto a = exportRecord(100, m_library.video(QStringLiteral("a.mp4")));
  QCoro::waitFor(m_store->saveAll({a}));
  m_counting.failLoads = true;
  m_controller = std::make_unique<GalleryController>(m_holder);
  // ready() completes normally even when the load fails; the error is kept in the state instead of
  // being thrown here.
  QCoro::waitFor(m_controller->ready());
  ASSERT_TRUE(m_controller->state().hasError());
  EXPECT_EQ(m_controller->state().errorMessage(), QStringLiteral("library unreadable"));

  // Still failing: the operation fails and nothing is written.
  EXPECT_EQ(QCoro::waitFor(test::failureOf<BoxStoreError>(m_controller->removeRecord(a.id))),
            QStringLiteral("library unreadable"));
  // Saving without a loaded list would replace the stored records, so a failed load must end the
  // operation before any write.
  EXPECT_EQ(m_counting.saves, 0);

  m_counting.failLoads = false;
  const auto b = exportRecord(200, m_library.video(QStringLiteral("b.mp4")));
  // Adding first loads the stored list again, which is how a is still there behind b. Starting
  // from the empty error state would have saved b alone and lost a.
  QCoro::waitFor(m_controller->addRecord(b));
  EXPECT_EQ(shown(), (QList<LocalExportRecord>{b, a}));
  EXPECT_EQ(stored(), (QList<LocalExportRecord>{b, a}));
}

}  // namespace
}  // namespace kav

namespace kav {
namespace {

// The desktop Trash, in a private data folder: this test never touches the user's own.
class PrivateTrash {
 public:
  // The desktop Trash lives under XDG_DATA_HOME, so pointing that at a temporary folder moves it.
  // The old value is read before the change and put back by the destructor; a variable that was
  // unset comes back empty, which the XDG rules treat alike.
  PrivateTrash() : m_saved(qgetenv("XDG_DATA_HOME")) { qputenv("XDG_DATA_HOME", m_data.path().toUtf8()); }
  ~PrivateTrash() { qputenv("XDG_DATA_HOME", m_saved); }
  QString files() const { return m_data.filePath(QStringLiteral("Trash/files")); }
  // Beside each trashed file the desktop Trash keeps a .trashinfo note that records where it came
  // from.
  QString notes() const { return m_data.filePath(QStringLiteral("Trash/info")); }

 private:
  QTemporaryDir m_data;
  QByteArray m_saved;
};

// m_folders is declared before m_trash, so the variable already points at the private folder when
// the Trash object is made and still does when it is destroyed.
class GalleryTrashTest : public GalleryControllerTest {
 protected:
  void startWithTrash(const QList<LocalExportRecord>& stored) {
    QCoro::waitFor(m_store->saveAll(stored));
    // Handing over a Trash is what turns removal from deleting into moving, and what makes it
    // undoable.
    m_controller = std::make_unique<GalleryController>(m_holder, &m_trash);
    QCoro::waitFor(m_controller->ready());
  }
  PrivateTrash m_folders;
  DesktopTrash m_trash;
};

// Removed videos go to the Trash and Undo brings back both the files and their records, in
// their place; only the last removal comes back, once.
TEST_F(GalleryTrashTest, RemovedVideosGoToTheTrashAndUndoBringsThemBack) {
  const auto a = exportRecord(100, m_library.video(QStringLiteral("a.mp4")));
  const auto b = exportRecord(200, m_library.video(QStringLiteral("b.mp4")));
  const auto c = exportRecord(300, m_library.video(QStringLiteral("c.mp4")));
  startWithTrash({a, b, c});
  EXPECT_TRUE(m_controller->removesToTrash());
  QSignalSpy undoable(m_controller.get(), &GalleryController::removalUndoable);

  QCoro::waitFor(m_controller->removeRecords({a.id, c.id}));
  EXPECT_EQ(shown(), QList<LocalExportRecord>{b});
  EXPECT_FALSE(QFile::exists(a.outputPath));
  EXPECT_TRUE(QFile::exists(m_folders.files() + QStringLiteral("/a.mp4")));
  EXPECT_TRUE(QFile::exists(m_folders.notes() + QStringLiteral("/a.mp4.trashinfo")));
  // Removing two videos in one call gives one signal with the count in its text, so the user gets
  // one Undo for the batch.
  ASSERT_EQ(undoable.count(), 1);
  EXPECT_EQ(undoable[0][0].toString(), QStringLiteral("2 videos moved to the Trash"));

  // The result is the number of videos brought back.
  EXPECT_EQ(QCoro::waitFor(m_controller->undoLastRemoval()), 2);
  // Restored records return to their places by creation time, here on both sides of b, rather than
  // to the front as an added record would.
  EXPECT_EQ(shown(), (QList<LocalExportRecord>{c, b, a}));
  EXPECT_EQ(stored(), (QList<LocalExportRecord>{c, b, a}));
  EXPECT_TRUE(QFile::exists(a.outputPath));
  EXPECT_TRUE(QFile::exists(c.outputPath));
  EXPECT_FALSE(QFile::exists(m_folders.files() + QStringLiteral("/a.mp4")));
  EXPECT_FALSE(QFile::exists(m_folders.notes() + QStringLiteral("/a.mp4.trashinfo")));
  // The first undo used up the removal, so a second finds nothing to restore.
  EXPECT_EQ(QCoro::waitFor(m_controller->undoLastRemoval()), 0);

  // Emptied from the Trash meanwhile: nothing comes back, the library stays as it is.
  QCoro::waitFor(m_controller->removeRecord(b.id));
  // Takes away the trashed file but leaves its note, so undo must go by the video itself. With no
  // file to restore, the record of b stays out too, and the list keeps c and a.
  QFile::remove(m_folders.files() + QStringLiteral("/b.mp4"));
  EXPECT_EQ(QCoro::waitFor(m_controller->undoLastRemoval()), 0);
  EXPECT_EQ(shown(), (QList<LocalExportRecord>{c, a}));
}

}  // namespace
}  // namespace kav
