#include "features/library/qml/gallery_view_model.h"
#include "gallery_fixture.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace kav::test {
namespace {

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
  EXPECT_TRUE(gallery_text::useCardGrid(640));
  EXPECT_FALSE(gallery_text::useCardGrid(639));
  EXPECT_FALSE(gallery_text::useCardGrid(639.5));

  LocalExportRecord record;
  record.preset = QStringLiteral("Square Post");
  record.width = 1080;
  record.height = 1080;
  record.durationSeconds = 12;
  record.createdAtMicroseconds = QDateTime(QDate(2025, 3, 7), QTime(9, 30)).toMSecsSinceEpoch() * 1000;
  EXPECT_EQ(gallery_text::recordTitle(record), QStringLiteral("Square Post · 1080×1080"));
  EXPECT_EQ(gallery_text::recordSubtitle(record), QStringLiteral("12s · 2025-03-07"));
}

class GalleryViewTest : public GalleryFixture {
 protected:
  GalleryViewTest() { ProcessSingleton<GalleryController>::setInstance(&m_gallery); }

  // The library view inside a host of the given width (the rule reads the view, not the window).
  void showView(int viewWidth) {
    const QByteArray qml = "import QtQuick\nimport Kavendum.Library\nItem {\n  GalleryView { objectName: \"hosted\"; width: " +
                           QByteArray::number(viewWidth) + "; height: parent.height }\n}\n";
    show(qml, QSize(viewWidth + 100, 700));
  }
  GalleryViewModel* viewModel() const {
    return qobject_cast<GalleryViewModel*>(named(QStringLiteral("hosted"))->property("viewModel").value<QObject*>());
  }
};

TEST_F(GalleryViewTest, LayoutFollowsTheViewWidthNotTheWindow) {
  seedLibrary({record(1), record(2)});
  showView(640);
  QTRY_VERIFY(named(QStringLiteral("galleryGrid")) && named(QStringLiteral("galleryGrid"))->isVisible());
  EXPECT_EQ(named(QStringLiteral("galleryList")), nullptr);
  showView(639);
  QTRY_VERIFY(named(QStringLiteral("galleryList")) && named(QStringLiteral("galleryList"))->isVisible());
  EXPECT_EQ(named(QStringLiteral("galleryGrid")), nullptr);
}

TEST_F(GalleryViewTest, EmptyLibraryShowsTheEmptyState) {
  awaitTask(m_gallery.ready());
  showView(800);
  QTRY_VERIFY(named(QStringLiteral("galleryEmptyState"))->isVisible());
  EXPECT_EQ(accessible(QStringLiteral("Select")), nullptr);
}

TEST_F(GalleryViewTest, SelectionModeRules) {
  const LocalExportRecord a = record(1), b = record(2);
  seedLibrary({a, b});
  showView(800);
  GalleryViewModel* model = viewModel();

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
  GalleryTrashViewTest() : m_savedDataHome(qgetenv("XDG_DATA_HOME")) {
    qputenv("XDG_DATA_HOME", m_dataHome.path().toUtf8());
  }
  ~GalleryTrashViewTest() override {
    m_view.reset();
    ProcessSingleton<GalleryController>::setInstance(&m_gallery);
    qputenv("XDG_DATA_HOME", m_savedDataHome);
  }
  // After seeding: it loads what the library holds then.
  void useTrash() {
    m_trashing = std::make_unique<GalleryController>(m_stores, &m_trash);
    awaitTask(m_trashing->ready());
    ProcessSingleton<GalleryController>::setInstance(m_trashing.get());
  }
  QList<LocalExportRecord> shown() const { return m_trashing->state().value(); }

  QTemporaryDir m_dataHome;
  QByteArray m_savedDataHome;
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
  EXPECT_NE(findItem(m_view->window()->contentItem(),
                     [](QQuickItem* item) {
                       return item->isVisible() &&
                              item->property("text").toString() == QStringLiteral("They move to the Trash. You can undo this.");
                     }),
            nullptr);
  click(accessible(QStringLiteral("Move to Trash")));
  QTRY_VERIFY(shown().isEmpty());
  EXPECT_FALSE(QFile::exists(a.outputPath));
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
  QTRY_COMPARE(shown().size(), 2);
  EXPECT_TRUE(QFileInfo(a.outputPath).isFile());
  EXPECT_TRUE(QFileInfo(b.outputPath).isFile());
  QTRY_COMPARE(model->count(), 2);
}

}  // namespace
}  // namespace kav::test
