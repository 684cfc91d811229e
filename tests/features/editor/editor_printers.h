#pragma once

#include "core/storage/json_text.h"
#include "features/editor/session/editor_session.h"

#include <ostream>

namespace kav {

// Readable failure messages: the session record plus what it leaves out.
inline void PrintTo(const EditorState& state, std::ostream* out) {
  *out << json::write(QVariant::fromValue(editor_session::toRecord(state))).toStdString()
       << " selected=" << state.selectedIndex << " preset.label=" << state.preset.label.toStdString();
}

}  // namespace kav
