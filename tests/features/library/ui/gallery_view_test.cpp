/*
 * Checks the library gallery from the bottom up: first the pure text, sorting and search
 * functions, then the QML view in a real window. The view tests seed a library, show the view at a
 * chosen width and act through clicks, keys or direct calls on its view model, then compare the
 * view, the model and the stored records. The view is handed no controller, so the process-wide
 * GalleryController has to be in place before it loads. Loading, layout and deletion finish later
 * than the call that starts them, so such results are awaited with QTRY macros.
 */
#include "features/library/qml/gallery_view_model.h"
#include "gallery_fixture.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>

namespace kav::test {
namespace {

// The preset is put in lower case and each run of characters outside a-z and 0-9 becomes one
// hyphen, so " / " gives "-". Hyphens at the ends are kept: "--Édition--" becomes "-dition-",
// which between the prefix and the size gives "kavendum--dition--10x20.mp4".
TEST(GalleryTexts, SuggestedFileNames) {
  const QList<std::tuple<QString, int, int, QString>> cases{
      {"Reels / Shorts / TikTok", 1080, 1920, "kavendum-reels-shorts-tiktok-1080x1920.mp4"},
      {"Square Post", 1080, 1080, "kavendum-square-post-1080x1080.mp4"},
      {"Speed 2x", 720, 1280, "kavendum-speed-2x-720x1280.mp4"},
      {"--Édition--", 10, 20, "kavendum--dition--10x20.mp4"},
  };
  for (const auto& [preset, width, height, name] : cases) {
    LocalExportRecord record;
    record.preset = preset;
    record.width = width;
    record.height = height;
    EXPECT_EQ(gallery_text::suggestedFileName(record), name);
  }
}

TEST(GalleryTexts, CountsTitlesAndWidthRule) {
  EXPECT_EQ(gallery_text::countHeader(1), QStringLiteral("1 video"));
  EXPECT_EQ(gallery_text::countHeader(0), QStringLiteral("0 videos"));
  EXPECT_EQ(gallery_text::countHeader(3), QStringLiteral("3 videos"));
  EXPECT_EQ(gallery_text::deleteDialogTitle(1), QStringLiteral("Delete 1 video?"));
  EXPECT_EQ(gallery_text::deleteDialogTitle(2), QStringLiteral("Delete 2 videos?"));
  EXPECT_EQ(gallery_text::selectedText(0), QStringLiteral("0 selected"));
  // 640 itself counts as wide enough. The fractional 639.5 guards against rounding the width to
  // 640 before comparing.
  EXPECT_TRUE(gallery_text::useCardGrid(640));
  EXPECT_FALSE(gallery_text::useCardGrid(639));
  EXPECT_FALSE(gallery_text::useCardGrid(639.5));

  LocalExportRecord record;
  record.preset = QStringLiteral("Square Post");
  record.width = 1080;
  record.height = 1080;
  record.durationSeconds = 12;
  // The time is built as local time and the subtitle expects the same clock reading, so the check
  // holds in whatever time zone it runs. Records count microseconds, hence the factor of 1000 on
  // the milliseconds.
  record.createdAtMicroseconds = QDateTime(QDate(2025, 3, 7), QTime(9, 30)).toMSecsSinceEpoch() * 1000;
  EXPECT_EQ(gallery_text::recordTitle(record), QStringLiteral("Square Post · 1080×1080"));
  EXPECT_EQ(gallery_text::recordSubtitle(record), QStringLiteral("12s · 2025-03-07 09:30"));
  record.outputPath = QStringLiteral("/videos/Kavendum/Beach day.mp4");
  EXPECT_EQ(gallery_text::recordFileName(record), QStringLiteral("Beach day.mp4"));
}

TEST(GalleryArrange, SortsAndSearches) {
  // All four records get the size 1080×1920, so a search for that text has to match the title of
  // each one.
  const auto make = [](const char* id, const char* file, const char* preset, int seconds, qint64 createdAt) {
    LocalExportRecord r;
    r.id = QString::fromLatin1(id);
    r.outputPath = QStringLiteral("/v/") + QString::fromUtf8(file);
    r.preset = QString::fromLatin1(preset);
    r.width = 1080;
    r.height = 1920;
    r.durationSeconds = seconds;
    r.createdAtMicroseconds = createdAt;
    return r;
  };
  // Stored in no useful order; b and d share a length, c and d a name up to case.
  const QList<LocalExportRecord> all{make("a", "beach.mp4", "Square Post", 30, 200),
                                     make("b", "Alps.mp4", "Speed 2x", 12, 400),
                                     make("c", "city.mp4", "Square Post", 5, 100),
                                     make("d", "City.mp4", "Reels", 12, 300)};
  // Joins the one-letter ids into one string, so a single comparison covers both which records
  // remain and their order.
  const auto ids = [](const QList<LocalExportRecord>& records) {
    QStringList out;
    for (const LocalExportRecord& r : records) out.append(r.id);
    return out.join(QString());
  };
  // In the Length row c (5 s) leads and a (30 s) ends; b and d both last 12 s, so b, created at
  // 400, goes before d at 300. In the Name row the two city files tie once case is ignored, and d
  // (300) precedes c (100).
  const QList<std::tuple<GallerySort, QString, QString>> cases{
      {GallerySort::Newest, "", "bdac"},
      {GallerySort::Oldest, "", "cadb"},
      {GallerySort::Name, "", "badc"},     // case-blind; equal names newest first
      {GallerySort::Length, "", "cbda"},   // shortest first; equal lengths newest first
      {GallerySort::Newest, "CITY", "dc"}, // the file name, ignoring case
      {GallerySort::Oldest, " square ", "ca"},  // the title, without the spaces around
      {GallerySort::Name, "1080×1920", "badc"},
      {GallerySort::Newest, "nothing", ""},
  };
  for (const auto& [sort, search, expected] : cases)
    EXPECT_EQ(ids(arrangeRecords(all, sort, search)), expected) << int(sort) << search.toStdString();
}

class GalleryViewTest : public GalleryFixture {
 protected:
  // Runs before the test body, so a view loaded there finds the fixture's own controller.
  GalleryViewTest() { ProcessSingleton<GalleryController>::setInstance(&m_gallery); }

  // The library view inside a host of the given width (the rule reads the view, not the window).
  void showView(int viewWidth) {
    // The window is 100 wider than the view. For a view of 639 it is 739, so a rule that read the
    // window would wrongly choose the grid. The object name "hosted" is what itemMenu() and
    // viewModel() look up.
    const QByteArray qml = "import QtQuick\nimport Kavendum.Library\nItem {\n  GalleryView { objectName: \"hosted\"; width: " +
                           QByteArray::number(viewWidth) + "; height: parent.height }\n}\n";
    show(qml, QSize(viewWidth + 100, 700));
  }
  // Triggers a menu entry (the menu opened through the pointer or the keyboard).
  void pressMenuItem(const QString& name) const {
    // A failed ASSERT leaves only this helper, not the calling test. The entry's signal is raised
    // directly, so neither the menu's position nor its opening animation matters.
    QQuickItem* entry = accessible(name);
    ASSERT_NE(entry, nullptr) << name.toStdString();
    QMetaObject::invokeMethod(entry, "triggered");
  }
  // Needs a view shown before, as the lookup's result is used unchecked.
  QObject* itemMenu() const { return named(QStringLiteral("hosted"))->findChild<QObject*>(QStringLiteral("galleryItemMenu")); }
  GalleryViewModel* viewModel() const {
    // The model belongs to the view on show, so ask again after another showView() rather than
    // keep the pointer.
    return qobject_cast<GalleryViewModel*>(named(QStringLiteral("hosted"))->property("viewModel").value<QObject*>());
  }
};

TEST_F(GalleryViewTest, LayoutFollowsTheViewWidthNotTheWindow) {
  seedLibrary({record(1), record(2)});
  showView(640);
  QTRY_VERIFY(named(QStringLiteral("galleryGrid")) && named(QStringLiteral("galleryGrid"))->isVisible());
  // named() also finds hidden items, so null means the other layout does not exist at all, not
  // merely that it is invisible.
  EXPECT_EQ(named(QStringLiteral("galleryList")), nullptr);
  showView(639);
  QTRY_VERIFY(named(QStringLiteral("galleryList")) && named(QStringLiteral("galleryList"))->isVisible());
  EXPECT_EQ(named(QStringLiteral("galleryGrid")), nullptr);
}

TEST_F(GalleryViewTest, EmptyLibraryShowsTheEmptyState) {
  // Nothing is seeded here, so the controller's first load is awaited directly.
  awaitTask(m_gallery.ready());
  showView(800);
  QTRY_VERIFY(named(QStringLiteral("galleryEmptyState"))->isVisible());
  EXPECT_EQ(accessible(QStringLiteral("Select")), nullptr);
}

TEST_F(GalleryViewTest, SearchFieldFiltersTheGridAndSortReorders) {
  const LocalExportRecord a = record(1, QStringLiteral("Square Post")), b = record(2), c = record(3, QStringLiteral("Square Post"));
  seedLibrary({a, b, c});
  showView(800);
  GalleryViewModel* model = viewModel();
  QQuickItem* grid = nullptr;
  QTRY_VERIFY((grid = named(QStringLiteral("galleryGrid"))) != nullptr);
  QTRY_COMPARE(grid->property("count").toInt(), 3);

  // Selected before the search hides it: it leaves the selection, so a delete cannot reach it.
  model->longPress(b.id);
  model->setSearchText(QStringLiteral("square"));
  EXPECT_EQ(model->selectedCount(), 0);
  EXPECT_FALSE(model->selectionMode());

  // Cleared so that the typed text below starts from an empty search with all three videos back.
  model->setSearchText(QString());
  QQuickItem* field = named(QStringLiteral("searchField"));
  ASSERT_NE(field, nullptr);
  QTRY_VERIFY(field->isVisible());
  field->forceActiveFocus();
  typeText(m_view->window(), "SQUARE");
  QTRY_COMPARE(grid->property("count").toInt(), 2);
  // The header counts the matches, not the whole library: 2 of the 3 videos.
  EXPECT_EQ(model->countHeader(), QStringLiteral("2 videos"));
  EXPECT_EQ(model->records().first().toMap().value("id").toString(), c.id);
  model->setSortIndex(int(GallerySort::Oldest));
  EXPECT_EQ(model->records().first().toMap().value("id").toString(), a.id);

  typeText(m_view->window(), "zzz");
  QTRY_VERIFY(named(QStringLiteral("noMatchText"))->isVisible());
  // A search without matches is a different state from an empty library, and the two messages must
  // not show together.
  EXPECT_FALSE(named(QStringLiteral("galleryEmptyState"))->isVisible());
  EXPECT_EQ(grid->property("count").toInt(), 0);
}

// The item's menu in both layouts: right click on a card, long press on a tile, the Menu key.
TEST_F(GalleryViewTest, ItemContextMenuCopiesAndDeletesThatVideo) {
  const LocalExportRecord a = record(1), b = record(2);
  seedLibrary({a, b});
  // One width on each side of the 640 limit: 800 gives cards, 400 gives tiles.
  for (const int width : {800, 400}) {
    showView(width);
    const QString itemName = width == 800 ? QStringLiteral("galleryCard") : QStringLiteral("galleryTile");
    QQuickItem* item = nullptr;
    QTRY_VERIFY((item = named(itemName)) != nullptr && item->isVisible());
    // Mouse events take window coordinates, so the item's centre is mapped out of its own.
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    if (width == 800) {
      QTest::mouseClick(m_view->window(), Qt::RightButton, {}, centre);
    } else {
      // The button stays down until the menu opens, since an early release would make this a plain
      // tap.
      QTest::mousePress(m_view->window(), Qt::LeftButton, {}, centre);
      QTRY_VERIFY(itemMenu()->property("opened").toBool());
      QTest::mouseRelease(m_view->window(), Qt::LeftButton, {}, centre);
      // On a tile the long press opens the menu, although the model's own longPress() would start
      // selecting.
      EXPECT_FALSE(viewModel()->selectionMode());
    }
    // For the tile this checks that letting go of the button has not closed the menu again.
    QTRY_VERIFY(itemMenu()->property("opened").toBool());
    // The menu alone: the click opened no video behind it.
    EXPECT_EQ(named(QStringLiteral("galleryVideoScreen")), nullptr);
    for (const char* action : {"Play", "Save as…", "Open containing folder", "Copy", "Delete"})
      EXPECT_NE(accessible(QString::fromUtf8(action)), nullptr) << action;
    pressMenuItem(QStringLiteral("Copy"));
    QTRY_VERIFY(named(QStringLiteral("libraryUndoSnack"))->property("visible").toBool());
    // The newest video comes first.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QFileInfo(b.outputPath).fileName());
    // One copy carries two forms: the bare file name as text and the file itself as a URL.
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->urls(), QList<QUrl>{QUrl::fromLocalFile(b.outputPath)});
  }

  // The loop ended at width 400, so tiles are on show, and the first is b, the newest. The Menu
  // key goes to whichever item has focus, hence the focus call before it.
  QQuickItem* tile = named(QStringLiteral("galleryTile"));
  tile->forceActiveFocus();
  QTest::keyClick(m_view->window(), Qt::Key_Menu);
  QTRY_VERIFY(itemMenu()->property("opened").toBool());
  pressMenuItem(QStringLiteral("Delete"));
  QTRY_VERIFY(accessible(QStringLiteral("Delete permanently")) != nullptr);
  EXPECT_EQ(viewModel()->deleteTitle(), QStringLiteral("Delete 1 video?"));
  click(accessible(QStringLiteral("Delete permanently")));
  QTRY_COMPARE(records().size(), 1);
  EXPECT_EQ(records().first().id, a.id);
}

TEST_F(GalleryViewTest, OpenedVideoTakesThePlayerKeysAtOnce) {
  seedLibrary({record(1, QStringLiteral("Square Post"), true)});
  showView(800);
  QQuickItem* card = nullptr;
  QTRY_VERIFY((card = named(QStringLiteral("galleryCard"))) != nullptr && card->isVisible());
  click(card);
  QQuickItem* panel = nullptr;
  QTRY_VERIFY((panel = named(QStringLiteral("libraryPlayerPanel"))) != nullptr);
  // Nothing has clicked the panel: opening the video must itself hand over the focus, or the keys
  // below would not arrive.
  QTRY_VERIFY(panel->hasActiveFocus());
  // The panel can exist before its player does, so the key waits for both.
  QTRY_VERIFY(panel->property("player").value<QObject*>() != nullptr);
  QTest::keyClick(m_view->window(), Qt::Key_M);
  QTRY_VERIFY(panel->property("muted").toBool());
  QTest::keyClick(m_view->window(), Qt::Key_Escape);
  QTRY_COMPARE(named(QStringLiteral("galleryVideoScreen")), nullptr);
}

TEST_F(GalleryViewTest, SelectionModeRules) {
  const LocalExportRecord a = record(1), b = record(2);
  seedLibrary({a, b});
  showView(800);
  GalleryViewModel* model = viewModel();

  // Starting from the button gives selection mode with nothing selected, a state in which deleting
  // has to be disabled.
  click(accessible(QStringLiteral("Select")));
  EXPECT_TRUE(model->selectionMode());
  EXPECT_EQ(named(QStringLiteral("selectedCountText"))->property("text").toString(), QStringLiteral("0 selected"));
  EXPECT_FALSE(accessible(QStringLiteral("Delete selected"))->isEnabled());

  // Tapping selects; deselecting the only one ends selection mode.
  EXPECT_FALSE(model->tap(a.id));
  EXPECT_EQ(model->selectedIds(), QStringList{a.id});
  EXPECT_TRUE(accessible(QStringLiteral("Delete selected"))->isEnabled());
  EXPECT_FALSE(model->tap(a.id));
  EXPECT_FALSE(model->selectionMode());
  EXPECT_TRUE(model->tap(a.id));  // outside selection mode a tap opens

  // Long press turns selection on; "All" then reads "None", which ends selection mode.
  model->longPress(b.id);
  EXPECT_TRUE(model->selectionMode());
  // One of two videos is selected, so the button still offers the rest; it changes its label once
  // both are.
  EXPECT_EQ(model->allLabel(), QStringLiteral("All"));
  click(accessible(QStringLiteral("All")));
  EXPECT_EQ(model->selectedCount(), 2);
  ASSERT_NE(accessible(QStringLiteral("None")), nullptr);
  click(accessible(QStringLiteral("None")));
  EXPECT_FALSE(model->selectionMode());
  EXPECT_EQ(model->selectedCount(), 0);

  // The bar's Cancel appears with selection mode, before the layout has moved "Delete selected"
  // off its place (the click waits for it).
  model->longPress(a.id);
  click(accessible(QStringLiteral("Cancel")));
  EXPECT_FALSE(model->selectionMode());
  EXPECT_EQ(model->selectedCount(), 0);
}

TEST_F(GalleryViewTest, DeletingSelectedVideosWhoseFilesAreGoneRemovesBoth) {
  const LocalExportRecord a = record(1), b = record(2), c = record(3);
  seedLibrary({a, b, c});
  showView(800);
  GalleryViewModel* model = viewModel();
  model->longPress(a.id);
  model->tap(c.id);
  // The files vanish without the library knowing. Their records must still go, or the cards could
  // never be deleted.
  QFile::remove(a.outputPath);
  QFile::remove(c.outputPath);

  click(accessible(QStringLiteral("Delete selected")));
  // No Trash for this library: the question says the videos go for good.
  QTRY_VERIFY(accessible(QStringLiteral("Delete permanently")) != nullptr);
  EXPECT_EQ(model->deleteTitle(), QStringLiteral("Delete 2 videos?"));
  click(accessible(QStringLiteral("Delete permanently")));
  QTRY_COMPARE(records().size(), 1);
  EXPECT_EQ(records().first().id, b.id);
  QTRY_VERIFY(!model->selectionMode());
  EXPECT_TRUE(QFileInfo(b.outputPath).isFile());
}

// With the desktop's Trash: the question says so, the videos go there, and the snack bar's Undo
// brings back the files and their cards.
class GalleryTrashViewTest : public GalleryViewTest {
 protected:
  // The desktop's trash lies under XDG_DATA_HOME, so pointing that at a temporary folder keeps the
  // test's videos out of the user's own Trash. The old value is read before it is replaced.
  GalleryTrashViewTest() : m_savedDataHome(qgetenv("XDG_DATA_HOME")) {
    qputenv("XDG_DATA_HOME", m_dataHome.path().toUtf8());
  }
  // The order matters: the view goes first because it uses m_trashing, then the process-wide
  // pointer returns to m_gallery, because m_trashing is destroyed right after this body.
  ~GalleryTrashViewTest() override {
    m_view.reset();
    ProcessSingleton<GalleryController>::setInstance(&m_gallery);
    qputenv("XDG_DATA_HOME", m_savedDataHome);
  }
  // After seeding: it loads what the library holds then.
  void useTrash() {
    // A second controller over the same stores, this time with a Trash. Call this before
    // showView(), so that the view takes this controller and not m_gallery.
    m_trashing = std::make_unique<GalleryController>(m_stores, &m_trash);
    awaitTask(m_trashing->ready());
    ProcessSingleton<GalleryController>::setInstance(m_trashing.get());
  }
  // Valid only after useTrash(), which creates the controller read here.
  QList<LocalExportRecord> shown() const { return m_trashing->state().value(); }

  QTemporaryDir m_dataHome;
  QByteArray m_savedDataHome;
  // Declared before m_trashing, which holds a pointer to it, so that it is destroyed after it.
  DesktopTrash m_trash;
  std::unique_ptr<GalleryController> m_trashing;
};

TEST_F(GalleryTrashViewTest, DeletedVideosGoToTheTrashAndUndoBringsThemBack) {
  const LocalExportRecord a = record(1), b = record(2);
  seedLibrary({a, b});
  useTrash();
  showView(800);
  GalleryViewModel* model = viewModel();
  model->longPress(a.id);
  model->tap(b.id);
  click(accessible(QStringLiteral("Delete selected")));
  QTRY_VERIFY(accessible(QStringLiteral("Move to Trash")) != nullptr);
  // The sentence has no object name to look up, so the whole window is searched for a visible item
  // with exactly this text.
  EXPECT_NE(findItem(m_view->window()->contentItem(),
                     [](QQuickItem* item) {
                       return item->isVisible() &&
                              item->property("text").toString() == QStringLiteral("They move to the Trash. You can undo this.");
                     }),
            nullptr);
  click(accessible(QStringLiteral("Move to Trash")));
  QTRY_VERIFY(shown().isEmpty());
  EXPECT_FALSE(QFile::exists(a.outputPath));
  // The freedesktop.org layout keeps trashed files in Trash/files, here under the temporary data
  // folder.
  EXPECT_TRUE(QFile::exists(m_dataHome.filePath(QStringLiteral("Trash/files/") + QFileInfo(a.outputPath).fileName())));

  QQuickItem* snack = named(QStringLiteral("libraryUndoSnack"));
  ASSERT_NE(snack, nullptr);
  QTRY_VERIFY(snack->isVisible());
  EXPECT_EQ(snack->property("message").toString(), QStringLiteral("2 videos moved to the Trash"));
  QQuickItem* undo = accessible(QStringLiteral("Undo"));
  ASSERT_NE(undo, nullptr);
  // Once the question's veil has gone, which would take the click.
  QObject* question = m_view->window()->findChild<QObject*>(QStringLiteral("deleteSelectedDialog"));
  QTRY_VERIFY(question && !question->property("visible").toBool());
  click(undo);
  // The controller gets its records back first; the view's model follows, so its count is awaited
  // separately at the end.
  QTRY_COMPARE(shown().size(), 2);
  EXPECT_TRUE(QFileInfo(a.outputPath).isFile());
  EXPECT_TRUE(QFileInfo(b.outputPath).isFile());
  QTRY_COMPARE(model->count(), 2);
}

}  // namespace
}  // namespace kav::test
