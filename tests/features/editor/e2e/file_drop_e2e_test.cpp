/*
 * Drops files on the editor's cards and on the upload page, and checks what reaches the project,
 * the highlight and the message about skipped files. Each test shows a screen, creates its files,
 * drops them on an item found by name and then polls the project's state, because the files arrive
 * while the event loop runs. Steps inside one test share that state, so a later drop builds on
 * what an earlier one added.
 */
#include "editor_flow_fixture.h"

#include "core/widgets/file_drop_stage.h"
#include "support/file_drops.h"

namespace kav::test {
namespace {

class EditorDropTest : public EditorFlowTest {
 protected:
  bool highlightShown() const { return shown(QStringLiteral("fileDropHighlight")); }
  // The names are those of the stored paths, which carry a stamp, so the tests compare endings
  // instead of whole names.
  QStringList timelineNames() const {
    QStringList names;
    for (const MediaItem& item : state().media) names << QFileInfo(item.path()).fileName();
    return names;
  }
};

TEST_F(EditorDropTest, SourceCardHighlightsThenTakesPhotosClipsAndFoldersAndNamesTheRest) {
  show("EditorView", kWide);
  const QString a = photo("a.png");
  const QString b = clip("b.mp4");
  const QString notes = m_dirs.root() + QStringLiteral("/picked/notes.txt");
  // The temporary QFile closes at the end of this statement and leaves an empty file behind.
  QFile(notes).open(QIODevice::WriteOnly);
  QDir(m_dirs.root()).mkpath(QStringLiteral("picked/trip"));
  // p10 is created before p2 and also sorts first as plain text, so the order expected below can
  // only come from comparing the numbers.
  photo(QStringLiteral("trip/p10.png"));
  photo(QStringLiteral("trip/p2.png"));

  QQuickItem* zone = accessible(QStringLiteral("Choose photos or videos"));
  ASSERT_NE(zone, nullptr);
  settle(zone);
  {
    // Hovering shows the highlight; leaving takes it away and adds nothing.
    FileDrag drag(zone, fileUrls({a}));
    EXPECT_TRUE(drag.accepted());
    QTRY_VERIFY(highlightShown());
    drag.leave();
    QTRY_VERIFY(!highlightShown());
  }
  EXPECT_TRUE(state().media.isEmpty());

  m_clock.advance(1000);
  dropFiles(zone, {a, notes, b, m_dirs.root() + QStringLiteral("/picked/trip")});
  // Four dropped paths give four items: one each for a.png and b.mp4, none for the notes and two
  // from the folder.
  QTRY_COMPARE_WITH_TIMEOUT(state().media.size(), 4, 15000);
  EXPECT_FALSE(highlightShown());
  const QStringList names = timelineNames();
  EXPECT_TRUE(names[0].endsWith(QStringLiteral("a.png"))) << names.join(' ').toStdString();
  EXPECT_TRUE(names[1].endsWith(QStringLiteral("b.mp4")));
  EXPECT_TRUE(names[2].endsWith(QStringLiteral("p2.png")));
  EXPECT_TRUE(names[3].endsWith(QStringLiteral("p10.png")));
  EXPECT_EQ(FileDropStage::instance()->lastSkippedMessage(), QStringLiteral("Skipped (not supported here): notes.txt"));
  EXPECT_EQ(m_picker.pickCount(), 0) << "a drop never opens the file dialog";

  // With media on the card, a drop appends instead of replacing.
  m_clock.advance(1000);
  dropFiles(named(QStringLiteral("summaryLine")), {photo("c.png")});
  QTRY_COMPARE_WITH_TIMEOUT(state().media.size(), 5, 15000);
  EXPECT_TRUE(timelineNames().last().endsWith(QStringLiteral("c.png")));
}

TEST_F(EditorDropTest, SoundtrackCardTakesOneAudioFileAndRefusesADragWithoutFiles) {
  show("EditorView", kWide);
  QQuickItem* title = named(QStringLiteral("audioTitle"));
  ASSERT_NE(title, nullptr);
  settle(title);
  {
    FileDrag drag(title, {QUrl(QStringLiteral("https://example.com/song.mp3"))});
    EXPECT_FALSE(drag.accepted());
    EXPECT_FALSE(highlightShown());
  }
  m_clock.advance(1000);
  // Both files are audio. The card has room for one, so the first is taken and the second is
  // reported as skipped.
  dropFiles(title, {tone("one.mp3", 2), tone("two.mp3", 2)});
  QTRY_VERIFY_WITH_TIMEOUT(state().audioPath.has_value(), 15000);
  EXPECT_TRUE(state().audioPath->endsWith(QStringLiteral("one.mp3")));
  EXPECT_EQ(FileDropStage::instance()->lastSkippedMessage(), QStringLiteral("Skipped (not supported here): two.mp3"));
}

TEST_F(EditorDropTest, UploadPageTakesADropInTheNarrowLayout) {
  show("UploadMediaScreen", kNarrow);
  m_clock.advance(1000);
  dropFiles(accessible(QStringLiteral("Tap to upload")), {photo("x.png"), photo("y.png")});
  QTRY_COMPARE_WITH_TIMEOUT(state().media.size(), 2, 15000);
  QTRY_VERIFY(named("selectedMediaRow")->isVisible());
}

}  // namespace
}  // namespace kav::test
