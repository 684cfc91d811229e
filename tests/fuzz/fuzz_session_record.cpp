// The stored editor session record, as the editor reads it at start.
#include "core/storage/json_text.h"
#include "features/editor/session/editor_session.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<QVariantMap> record = kav::json::readObject(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  if (!record) return 0;
  const std::optional<kav::EditorState> state = kav::editor_session::fromRecord(*record);
  if (!state) return 0;
  // What was accepted once is accepted again, unchanged, after being written back.
  const std::optional<QVariantMap> written = kav::json::readObject(kav::json::write(QVariant::fromValue(kav::editor_session::toRecord(*state))));
  if (!written) std::abort();
  const std::optional<kav::EditorState> again = kav::editor_session::fromRecord(*written);
  if (!again || !(*again == *state)) std::abort();
  return 0;
}
