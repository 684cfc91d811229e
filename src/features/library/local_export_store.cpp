/*
 * Keeps the library records in a box with one entry per record id and reads them back newest
 * first. Opening the store first moves records from the preferences into an empty box, so the
 * first load already sees them. Migration, saving and the clean-up after a load share one write
 * path, which replaces the whole content of the box.
 */
#include "local_export_store.h"

#include "core/storage/preference_keys.h"

#include <algorithm>

namespace kav {

void sortNewestFirst(QList<LocalExportRecord>& records) {
  std::stable_sort(records.begin(), records.end(), [](const LocalExportRecord& a, const LocalExportRecord& b) {
    return a.createdAtMicroseconds > b.createdAtMicroseconds;
  });
}

std::unique_ptr<BoxLocalExportStore> BoxLocalExportStore::open(BoxStore& boxes, QSettings& preferences) {
  std::unique_ptr<BoxLocalExportStore> store(new BoxLocalExportStore(boxes.openBox(boxName)));
  store->migrateLegacyRecords(preferences);
  return store;
}

void BoxLocalExportStore::migrateLegacyRecords(QSettings& preferences) {
  // A box with entries is left alone, so old preference records cannot replace the current
  // library.
  if (!m_box.isEmpty()) return;
  const QVariant legacy = preferences.value(preference_keys::legacyExports);
  if (!legacy.isValid()) return;
  const QStringList texts = legacy.toStringList();
  // An empty list is left in place.
  if (texts.isEmpty()) return;
  QList<LocalExportRecord> records;
  for (const QString& text : texts) {
    const auto object = json::readObject(text.toUtf8());
    // Text that is not a JSON object is skipped, so one bad entry does not stop the others from
    // moving.
    if (!object) continue;
    if (auto record = LocalExportRecord::fromJson(*object)) records.append(std::move(*record));
  }
  if (!records.isEmpty()) writeAll(records);
  // Removed only once the records are safely in the box.
  preferences.remove(preference_keys::legacyExports);
  preferences.sync();
}

QCoro::Task<QList<LocalExportRecord>> BoxLocalExportStore::load() {
  QList<LocalExportRecord> records;
  bool dropped = false;
  const Box::Entries entries = m_box.entries();
  records.reserve(entries.size());
  for (const auto& [key, value] : entries) {
    std::optional<QVariantMap> object;
    // An entry may hold JSON text or a map. Other types leave the object empty, and the entry is
    // then counted as dropped.
    if (value.typeId() == QMetaType::QString)
      object = json::readObject(value.toString().toUtf8());
    else if (value.typeId() == QMetaType::QVariantMap)
      object = value.toMap();
    std::optional<LocalExportRecord> record = object ? LocalExportRecord::fromJson(*object) : std::nullopt;
    if (record)
      records.append(std::move(*record));
    else
      dropped = true;
  }
  sortNewestFirst(records);
  // The box is rewritten only when something was dropped, so an ordinary load writes nothing.
  if (dropped) writeAll(records);
  co_return records;
}

QCoro::Task<> BoxLocalExportStore::saveAll(QList<LocalExportRecord> records) {
  writeAll(records);
  co_return;
}

void BoxLocalExportStore::writeAll(const QList<LocalExportRecord>& records) {
  Box::Entries entries;
  entries.reserve(records.size());
  for (const LocalExportRecord& record : records)
    entries.append({record.id, QVariant::fromValue(record.toStorageValue())});
  // One transaction: a crash leaves the old library or the new one, never an empty box.
  m_box.saveAll(entries);
}

QCoro::Task<LocalExportStore*> LocalExportStoreHolder::store() {
  // The member is assigned after the opener returns, so an opener that throws leaves it null for
  // the next request. The holder keeps ownership of the store.
  if (!m_store) m_store = m_opener();
  co_return m_store.get();
}

}  // namespace kav
