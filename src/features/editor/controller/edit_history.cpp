/*
 * Keeps whole editor states on an undo and a redo stack; each step moves the current state to the
 * opposite one.
 */
#include "features/editor/controller/edit_history.h"

namespace kav {

void EditHistory::record(const EditorState& before, const QString& key) {
  m_redo.clear();
  // Consecutive edits under one non-empty key form a single step: three records keep only the
  // state before the first.
  if (!key.isEmpty() && key == m_lastKey && !m_undo.empty()) return;
  m_lastKey = key;
  m_undo.push_back(before);
  while (static_cast<int>(m_undo.size()) > kCapacity) m_undo.pop_front();
}

std::optional<EditorState> EditHistory::undo(const EditorState& current) {
  if (m_undo.empty()) return std::nullopt;
  EditorState previous = std::move(m_undo.back());
  m_undo.pop_back();
  m_redo.push_back(current);
  // Without the key, the next edit starts a new step even if it repeats the last key.
  m_lastKey.clear();
  return previous;
}

std::optional<EditorState> EditHistory::redo(const EditorState& current) {
  if (m_redo.empty()) return std::nullopt;
  EditorState next = std::move(m_redo.back());
  m_redo.pop_back();
  m_undo.push_back(current);
  m_lastKey.clear();
  return next;
}

void EditHistory::clear() {
  m_undo.clear();
  m_redo.clear();
  m_lastKey.clear();
}

}  // namespace kav
