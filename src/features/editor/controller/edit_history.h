#pragma once

#include "features/editor/model/editor_state.h"

#include <QString>
#include <deque>
#include <optional>

namespace kav {

// Undo and redo of the project's edits: whole states before each edit, newest last. A run of
// edits with the same non-empty key (one volume slider being dragged) is one step. It lives as
// long as the controller, so steps last for the session; the oldest go beyond the capacity.
class EditHistory {
 public:
  static constexpr int kCapacity = 200;

  // Call before publishing an edit that changes the project from `before`.
  void record(const EditorState& before, const QString& key = {});
  // The state to show instead of `current`, or nothing when there is no step.
  std::optional<EditorState> undo(const EditorState& current);
  std::optional<EditorState> redo(const EditorState& current);
  void clear();

  bool canUndo() const { return !m_undo.empty(); }
  bool canRedo() const { return !m_redo.empty(); }
  int undoSteps() const { return static_cast<int>(m_undo.size()); }

 private:
  std::deque<EditorState> m_undo;
  std::deque<EditorState> m_redo;
  QString m_lastKey;
};

}  // namespace kav
