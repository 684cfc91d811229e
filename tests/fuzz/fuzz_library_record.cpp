// One library record as stored in the library box (and in the legacy list).
#include "core/storage/json_text.h"
#include "features/library/local_export_record.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<QVariantMap> object = kav::json::readObject(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  if (!object) return 0;
  const std::optional<kav::LocalExportRecord> record = kav::LocalExportRecord::fromJson(*object);
  if (!record) return 0;
  // A record that was read is read back the same after being stored.
  const std::optional<QVariantMap> stored = kav::json::readObject(kav::json::write(QVariant::fromValue(record->toJson())));
  if (!stored) std::abort();
  const std::optional<kav::LocalExportRecord> again = kav::LocalExportRecord::fromJson(*stored);
  if (!again || !(*again == *record)) std::abort();
  return 0;
}
