/*
 * Checks the model behind the clip duration sheet: the seconds and volume it holds, the texts it
 * shows and the changes it reports. open() loads an item's values silently, while later edits are
 * reported through secondsApplied and volumeApplied, which the fixture collects in two lists.
 * Comparing those lists with the model's own getters shows both what was stored and what was
 * announced.
 */
#include "features/editor/screens/clip_duration_sheet_model.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace kav {
namespace {

// The sheet with its reports recorded, as the controller would receive them.
class SheetTest : public ::testing::Test {
 protected:
  SheetTest() {
    QObject::connect(&m_sheet, &ClipDurationSheetModel::secondsApplied, [this](int s) { m_seconds.append(s); });
    QObject::connect(&m_sheet, &ClipDurationSheetModel::volumeApplied, [this](double v) { m_volumes.append(v); });
  }
  ClipDurationSheetModel m_sheet;
  QList<int> m_seconds;
  QList<double> m_volumes;
};

TEST_F(SheetTest, StepButtonsMoveByTheStepOfTheCurrentValueAndNeverBelowOne) {
  struct Case {
    int start;
    bool longer;
    int expected;
  };
  // The step follows the value before the move: 60 goes down by 10 to 50, 600 by 60 to 540, and
  // 599 still goes up by 10 to 609.
  const Case cases[] = {{59, true, 60}, {60, false, 50}, {600, false, 540}, {1, false, 1}, {599, true, 609}, {5, false, 4}};
  for (const Case& c : cases) {
    m_sheet.open(c.start, 1.0);
    c.longer ? m_sheet.longer() : m_sheet.shorter();
    EXPECT_EQ(m_sheet.seconds(), c.expected) << c.start;
    EXPECT_EQ(m_sheet.fieldText(), QString::number(c.expected));
    // A report is expected even when the value stays put: for 1 going to 1, the last entry would
    // otherwise still be 540 from the case before.
    EXPECT_EQ(m_seconds.last(), c.expected);
  }
}

TEST_F(SheetTest, TypingStoresAtOnceWithoutRewritingTheField) {
  m_sheet.open(10, 1.0);
  m_sheet.editField(QStringLiteral("45"));
  EXPECT_EQ(m_seconds, QList<int>{45});
  EXPECT_EQ(m_sheet.fieldText(), QStringLiteral("45"));

  // Clearing the field stores nothing.
  m_sheet.editField(QString());
  EXPECT_EQ(m_seconds, QList<int>{45});
  EXPECT_EQ(m_sheet.seconds(), 45);

  // 0 stores 1 but keeps showing 0 until the edit is finished.
  m_sheet.editField(QStringLiteral("0"));
  EXPECT_EQ(m_seconds.last(), 1);
  EXPECT_EQ(m_sheet.fieldText(), QStringLiteral("0"));
  m_sheet.finishEditing();
  EXPECT_EQ(m_sheet.fieldText(), QStringLiteral("1"));
  EXPECT_EQ(m_sheet.seconds(), 1);
}

TEST_F(SheetTest, QuickChipsMarkTheCurrentSecondsAndSetThem) {
  m_sheet.open(30, 1.0);
  const QVariantList choices = m_sheet.choices();
  ASSERT_EQ(choices.size(), 9);
  QStringList labels;
  for (const QVariant& choice : choices) {
    const QVariantMap map = choice.toMap();
    labels.append(map.value("label").toString() + (map.value("selected").toBool() ? "*" : ""));
  }
  // The star marks the selected chip. Labels switch from seconds to minutes and seconds at 60.
  EXPECT_EQ(labels, (QStringList{"1s", "3s", "5s", "10s", "30s*", "1:00", "5:00", "10:00", "30:00"}));
  m_sheet.setSeconds(300);
  EXPECT_EQ(m_seconds, QList<int>{300});
  EXPECT_EQ(m_sheet.fieldText(), QStringLiteral("300"));
}

TEST_F(SheetTest, MuteGoesToZeroAndUnmuteBackToFullNotThePreviousLevel) {
  m_sheet.open(5, 0.5);
  EXPECT_EQ(m_sheet.volumeLine(), QStringLiteral("Volume 50%"));
  m_sheet.toggleMute();
  EXPECT_EQ(m_sheet.volumeLine(), QStringLiteral("Muted"));
  EXPECT_TRUE(m_sheet.muted());
  m_sheet.toggleMute();
  EXPECT_DOUBLE_EQ(m_sheet.volume(), 1.0);
  EXPECT_EQ(m_volumes, (QList<double>{0.0, 1.0}));

  m_sheet.setVolume(1.7);
  // 1.7 is clamped to full volume before it is reported.
  EXPECT_DOUBLE_EQ(m_volumes.last(), 1.0);
  m_sheet.setVolume(0.35);
  EXPECT_EQ(m_sheet.volumePercent(), QStringLiteral("35%"));
}

TEST_F(SheetTest, OpeningTakesTheItemsValuesWithoutReportingThem) {
  m_sheet.open(0, -1.0);
  // Out of range input is clamped on opening: 0 seconds becomes 1 and volume -1.0 becomes 0.0.
  EXPECT_EQ(m_sheet.seconds(), 1);
  EXPECT_DOUBLE_EQ(m_sheet.volume(), 0.0);
  EXPECT_TRUE(m_seconds.isEmpty());
  EXPECT_TRUE(m_volumes.isEmpty());
}

}  // namespace
}  // namespace kav
