#pragma once

#include "core/storage/app_preferences.h"
#include "core/storage/json_text.h"
#include "features/editor/model/editor_state.h"

#include <QVariantMap>
#include <optional>

// The editor session: the whole project as one JSON object in the preferences, written after
// every change and read once when the editor starts.
namespace kav::editor_session {

// The record with its keys in the documented order; the selection is not stored.
OrderedJsonObject toRecord(const EditorState& state);

// Rebuilds a state (selection 0). A value of the wrong JSON type anywhere rejects the whole
// record (nothing is returned); a missing media or audio file only drops that item or the audio.
std::optional<EditorState> fromRecord(const QVariantMap& record);

// Nothing when no record is stored, it cannot be decoded, or it is rejected. Never writes.
std::optional<EditorState> restore(const AppPreferences& preferences);

}  // namespace kav::editor_session
