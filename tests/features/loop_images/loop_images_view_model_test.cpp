/*
 * Checks what the loop-images tab shows, from the plain text and layout helpers up to the view
 * model and its list of cards. The view model passes user choices to the fixture's controller, and
 * the controller's changes come back as new texts, flags and row updates. The tests therefore
 * often act on one side and look at the other. Tests that render use one second at 720p and wait
 * for the gallery before converting.
 */
#include "shared/media/editor_format.h"
#include "features/loop_images/loop_images_texts.h"
#include "features/loop_images/loop_images_view_model.h"
#include "loop_images_fixture.h"

#include <QSignalSpy>

namespace kav::test {
namespace {

TEST(LoopImagesTexts, BadgesPerStatus) {
  // Text, colour and flag are compared together. The colours put alpha first, so #99000000 is
  // black at 60 percent (153 of 255). Of these four statuses only rendering sets the flag.
  EXPECT_EQ(loopStatusBadge(LoopItemStatus::ready), (LoopStatusBadge{"Ready", "#99000000", false}));
  EXPECT_EQ(loopStatusBadge(LoopItemStatus::rendering), (LoopStatusBadge{"Rendering", "#FF8B5CF6", true}));
  EXPECT_EQ(loopStatusBadge(LoopItemStatus::done), (LoopStatusBadge{"Done", "#FF16A34A", false}));
  EXPECT_EQ(loopStatusBadge(LoopItemStatus::error), (LoopStatusBadge{"Failed", "#FFDC2626", false}));
}

TEST(LoopImagesTexts, LinesBuiltFromTheState) {
  const LoopImagesState square = LoopImagesState{}.copyWith({.sizeId = QStringLiteral("square"), .durationSeconds = 30});
  EXPECT_EQ(loopSizeTag(square.outputSize()), QString::fromUtf8("1080×1080"));
  // The estimate line puts spaces around the × while the size tag does not, and its file size
  // comes from the shared formatter.
  EXPECT_EQ(loopEstimateLine(square),
            QString::fromUtf8("1080 × 1080  ·  ≈ %1 each").arg(formatFileSize(square.estimatedBytesPerVideo())));
  EXPECT_EQ(loopCountTag(7), QStringLiteral("7/30 images"));
  // The duration text stays in seconds even for whole minutes, unlike the preset labels below.
  EXPECT_EQ(loopDurationText(600), QStringLiteral("600 s"));
  EXPECT_EQ(loopAddButtonText(0), QStringLiteral("Add images"));
  EXPECT_EQ(loopAddButtonText(1), QStringLiteral("Add more"));
  EXPECT_EQ(loopDoneLine(3, 7), QStringLiteral("3 of 7 saved to Library"));

  QStringList labels;
  QList<int> seconds;
  for (const LoopDurationPreset& preset : loopDurationPresets()) {
    labels << preset.label;
    seconds << preset.seconds;
  }
  EXPECT_EQ(labels, (QStringList{"10s", "30s", "1 min", "5 min", "10 min", "30 min"}));
  EXPECT_EQ(seconds, (QList<int>{10, 30, 60, 300, 600, 1800}));
}

TEST(LoopImagesTexts, CardGridKeepsCardsAtMost180By210) {
  struct Case {
    double width;
    int columns;
    double cardWidth;
  };
  // 10 px between cards: 370 holds two full-size cards, one pixel more needs a third column.
  const Case cases[] = {{100, 1, 100}, {180, 1, 180}, {181, 2, 85.5}, {370, 2, 180}, {371, 3, 117}, {560, 3, 180}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    const LoopCardGrid grid = loopCardGrid(c.width);
    // The column count is the smallest that keeps cards within 180. At 371, two columns would need
    // (371 - 10) / 2 = 180.5, so there are three of (371 - 20) / 3 = 117.
    EXPECT_EQ(grid.columns, c.columns);
    EXPECT_DOUBLE_EQ(grid.cardWidth, c.cardWidth);
    // The height follows the width at 210 to 180, so a card 117 wide is 136.5 high.
    EXPECT_DOUBLE_EQ(grid.cardHeight, c.cardWidth * 210 / 180);
    EXPECT_LE(grid.cardWidth, 180);
  }
  // A view without width yet must give a zero card width and not a negative one.
  EXPECT_EQ(loopCardGrid(0).cardWidth, 0);
}

class LoopImagesViewModelTest : public LoopImagesFixture {
 protected:
  // The controller belongs to the base fixture, so it is built before this model and destroyed
  // after it.
  LoopImagesViewModel m_model{nullptr, &m_controller};
};

TEST_F(LoopImagesViewModelTest, TextsFollowTheItemsAndTheRun) {
  EXPECT_FALSE(m_model.hasItems());
  EXPECT_EQ(m_model.countTag(), QStringLiteral("0/30 images"));
  EXPECT_EQ(m_model.addButtonText(), QStringLiteral("Add images"));
  EXPECT_FALSE(m_model.canConvert());
  EXPECT_FALSE(m_model.showsClear());
  EXPECT_EQ(m_model.sizeTag(), QString::fromUtf8("1080×1920"));
  // Index 1 is the default in both choices; for the resize mode that is fill, with fit at 0.
  EXPECT_EQ(m_model.qualityIndex(), 1);
  EXPECT_EQ(m_model.resizeModeIndex(), 1);

  QSignalSpy changes(&m_model, &LoopImagesViewModel::stateChanged);
  m_controller.addPaths({image(QStringLiteral("one.png"))});
  // One addPaths call gives exactly one signal, however many texts depend on it.
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(m_model.convertButtonText(), QStringLiteral("Convert 1 image"));
  // This file does not exist, so its render fails later and the done line ends at 1 of 2.
  m_controller.addPaths({QStringLiteral("/pics/gone.png")});
  EXPECT_EQ(m_model.convertButtonText(), QStringLiteral("Convert 2 images"));
  EXPECT_EQ(m_model.countTag(), QStringLiteral("2/30 images"));
  EXPECT_EQ(m_model.addButtonText(), QStringLiteral("Add more"));
  EXPECT_TRUE(m_model.canConvert());
  EXPECT_TRUE(m_model.showsClear());
  EXPECT_FALSE(m_model.showsDoneLine());

  awaitTask(m_gallery.ready());
  m_controller.setDuration(1);
  m_controller.setExportQuality(ExportQuality::hd720);
  // Returns with the batch started but not finished, so the running texts and flags can be checked
  // right away.
  m_model.convert();
  EXPECT_TRUE(m_model.running());
  EXPECT_EQ(m_model.convertButtonText(), QStringLiteral("Converting\u2026"));
  EXPECT_FALSE(m_model.canConvert());
  EXPECT_FALSE(m_model.canAdd());
  EXPECT_FALSE(m_model.showsClear());
  // Removing is the view's to refuse while the batch runs.
  m_model.remove(m_controller.state().items.first().id);
  EXPECT_EQ(m_controller.state().items.size(), 2);

  // Each stateChanged wakes the loop, which then looks at isRunning again. The 60 seconds limit
  // each single wait, not the whole run.
  QSignalSpy finished(&m_controller, &LoopImagesController::stateChanged);
  while (m_controller.state().isRunning) ASSERT_TRUE(finished.wait(60'000));
  EXPECT_TRUE(m_model.showsDoneLine());
  EXPECT_EQ(m_model.doneLine(), QStringLiteral("1 of 2 saved to Library"));
  // The label counts the listed images, including the one already done, and not those a new run
  // would render.
  EXPECT_EQ(m_model.convertButtonText(), QStringLiteral("Convert 2 images"));
}

TEST_F(LoopImagesViewModelTest, DurationByStepsAndByTyping) {
  struct Step {
    int from;
    bool longer;
    int to;
  };
  const Step steps[] = {{59, true, 60}, {60, true, 70}, {599, true, 609}, {600, true, 660},
                        {60, false, 50}, {600, false, 540}, {1, false, 1}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.from);
    // Sets the start value afresh, so no row depends on the one before it.
    m_model.setDuration(step.from);
    step.longer ? m_model.longer() : m_model.shorter();
    EXPECT_EQ(m_model.durationSeconds(), step.to);
  }

  struct Typed {
    QString text;
    int expected;
  };
  m_model.setDuration(25);
  // These rows do depend on their order, as nothing is reset between them. Zero is raised to 1,
  // and the empty text and "abc" expect that 1 to remain. The number too large for an int and
  // "12x" likewise expect the 7 typed before them.
  const Typed typed[] = {{"45", 45}, {"0", 1}, {"", 1}, {"abc", 1}, {"7", 7}, {"99999999999", 7}, {"12x", 7}};
  for (const Typed& t : typed) {
    SCOPED_TRACE(t.text.toStdString());
    m_model.typeDuration(t.text);
    EXPECT_EQ(m_model.durationSeconds(), t.expected);
  }
  EXPECT_EQ(m_model.durationText(), QStringLiteral("7 s"));
}

TEST_F(LoopImagesViewModelTest, ChoicesMapToTheState) {
  m_model.chooseSize(QStringLiteral("landscape"));
  EXPECT_EQ(m_model.sizeId(), QStringLiteral("landscape"));
  m_model.chooseQuality(0);
  EXPECT_EQ(m_controller.state().exportQuality, ExportQuality::hd720);
  EXPECT_EQ(m_model.sizeTag(), QString::fromUtf8("1280×720"));
  // The four qualities have the indexes 0 to 3, so 4 and -1 are ignored and 720p stays chosen.
  m_model.chooseQuality(4);
  m_model.chooseQuality(-1);
  EXPECT_EQ(m_controller.state().exportQuality, ExportQuality::hd720);
  m_model.chooseResizeMode(0);
  EXPECT_EQ(m_controller.state().resizeMode, ResizeMode::fit);
  // Only 0 and 1 are valid modes; 2 leaves fit in place.
  m_model.chooseResizeMode(2);
  EXPECT_EQ(m_controller.state().resizeMode, ResizeMode::fit);
  m_model.chooseResizeMode(1);
  EXPECT_EQ(m_controller.state().resizeMode, ResizeMode::fill);

  QStringList ids;
  for (const QVariant& option : m_model.sizeOptions()) ids << option.toMap().value(QStringLiteral("id")).toString();
  // The order matters as well as the content, and chooseSize() takes these same ids.
  EXPECT_EQ(ids, (QStringList{"vertical", "square", "portrait", "landscape"}));
  EXPECT_EQ(m_model.qualityLabels().size(), 4);
}

// The cards are updated in place: a status change must not rebuild them (their pictures would
// reload), adding appends rows and removing removes just that row.
TEST_F(LoopImagesViewModelTest, ItemRowsChangeInPlace) {
  LoopItemListModel* rows = m_model.items();
  // The spies are attached before the first change, so their counts cover the whole life of the
  // list.
  QSignalSpy resets(rows, &QAbstractItemModel::modelReset);
  QSignalSpy inserted(rows, &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(rows, &QAbstractItemModel::rowsRemoved);
  QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);

  m_controller.addPaths({QStringLiteral("/pics/a.png"), QStringLiteral("C:\\pics\\b.png")});
  m_controller.addPaths({QStringLiteral("/pics/c.png")});
  // Two calls add three rows, but each call inserts its rows as one block, hence two signals.
  EXPECT_EQ(inserted.count(), 2);
  ASSERT_EQ(rows->rowCount(), 3);
  // Asks for a new index on every call, so it stays correct after rows have moved.
  const auto role = [rows](int row, LoopItemListModel::Role r) { return rows->data(rows->index(row), r); };
  EXPECT_EQ(role(1, LoopItemListModel::NameRole).toString(), QStringLiteral("b.png"));
  EXPECT_EQ(role(0, LoopItemListModel::ImageUrlRole).toUrl(), QUrl::fromLocalFile(QStringLiteral("/pics/a.png")));
  EXPECT_EQ(role(0, LoopItemListModel::BadgeTextRole).toString(), QStringLiteral("Ready"));
  EXPECT_FALSE(role(0, LoopItemListModel::CanShareRole).toBool());

  m_controller.remove(m_controller.state().items.at(1).id);
  EXPECT_EQ(removed.count(), 1);
  EXPECT_EQ(rows->rowCount(), 2);
  // The last row moved up from 2 to 1 when the middle one was removed.
  EXPECT_EQ(role(1, LoopItemListModel::NameRole).toString(), QStringLiteral("c.png"));

  // A real run changes statuses only: rows change, nothing is rebuilt.
  awaitTask(m_gallery.ready());
  m_controller.setDuration(1);
  m_controller.setExportQuality(ExportQuality::hd720);
  const QString good = image(QStringLiteral("good.png"));
  // The rows are now a.png, c.png and good.png. The first two files do not exist, so those rows
  // end as Failed and only the third as Done.
  m_controller.addPaths({good});
  awaitTask(m_controller.convertAll());
  EXPECT_EQ(resets.count(), 0);
  // Three items change status at least twice each, to rendering and then to a final status, which
  // makes six.
  EXPECT_GE(changed.count(), 6);
  EXPECT_EQ(role(0, LoopItemListModel::BadgeTextRole).toString(), QStringLiteral("Failed"));
  EXPECT_EQ(role(2, LoopItemListModel::BadgeTextRole).toString(), QStringLiteral("Done"));
  EXPECT_TRUE(role(2, LoopItemListModel::CanShareRole).toBool());
  EXPECT_EQ(role(2, LoopItemListModel::ResultPathRole).toString(), *m_controller.state().items.at(2).resultPath);

  // Comes after the reset count was checked, so the test leaves open whether clearing resets the
  // list or removes its rows.
  m_controller.clear();
  EXPECT_EQ(rows->rowCount(), 0);
}

}  // namespace
}  // namespace kav::test
