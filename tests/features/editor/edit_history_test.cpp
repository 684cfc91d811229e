/*
 * Checks the undo history alone, with project states that differ only in their length, so that a
 * number identifies each step. The caller passes its current state to undo and redo and gets back
 * the state to show, or nothing when no step is left.
 */
#include "features/editor/controller/edit_history.h"

#include "editor_printers.h"

#include <gtest/gtest.h>

namespace kav {
namespace {

EditorState withLength(int seconds) { return initialEditorState.copyWith({.durationSeconds = seconds}); }

TEST(EditHistoryTest, UndoAndRedoWalkTheStepsAndANewEditDropsTheRedoSteps) {
  EditHistory history;
  EXPECT_FALSE(history.undo(withLength(1)).has_value());
  history.record(withLength(1));
  history.record(withLength(2));
  // current 3: back to 2, then 1, then nothing.
  EXPECT_EQ(history.undo(withLength(3)), withLength(2));
  EXPECT_EQ(history.undo(withLength(2)), withLength(1));
  EXPECT_FALSE(history.undo(withLength(1)).has_value());
  EXPECT_EQ(history.redo(withLength(1)), withLength(2));
  EXPECT_TRUE(history.canRedo());
  history.record(withLength(2));
  EXPECT_FALSE(history.canRedo());
}

TEST(EditHistoryTest, KeepsTheNewestStepsUpToItsCapacityAndJoinsARunOfOneKey) {
  EditHistory history;
  // Recording 30 steps too many must leave exactly the capacity.
  for (int i = 0; i < EditHistory::kCapacity + 30; ++i) history.record(withLength(i + 1));
  EXPECT_EQ(history.undoSteps(), EditHistory::kCapacity);
  EXPECT_GE(EditHistory::kCapacity, 100);

  EditHistory slider;
  slider.record(withLength(1), "volume:0");
  slider.record(withLength(2), "volume:0");
  // A new key ends the run. Each run keeps its first state, so undoing from 5 gives 3, not 4.
  slider.record(withLength(3), "volume:1");
  slider.record(withLength(4), "volume:1");
  EXPECT_EQ(slider.undoSteps(), 2);
  EXPECT_EQ(slider.undo(withLength(5)), withLength(3));
  // After an undo the same key starts a new step.
  slider.record(withLength(3), "volume:1");
  EXPECT_EQ(slider.undoSteps(), 2);
}

}  // namespace
}  // namespace kav
