#pragma once

#include "core/storage/box_store.h"
#include "local_export_record.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSettings>
#include <functional>
#include <memory>

namespace kav {

// Where library records live between runs. Failures of the store itself throw BoxStoreError.
class LocalExportStore {
 public:
  virtual ~LocalExportStore() = default;
  // All readable records, newest first.
  virtual QCoro::Task<QList<LocalExportRecord>> load() = 0;
  // Replaces the whole content with these records (a later duplicate id wins).
  virtual QCoro::Task<> saveAll(QList<LocalExportRecord> records) = 0;
};

// The library over the box "kavendum_library_exports": one entry per record id. An unreadable
// entry is dropped from the result and removed from disk by the same load.
class BoxLocalExportStore final : public LocalExportStore {
 public:
  static inline const QString boxName = QStringLiteral("kavendum_library_exports");

  // Opens the box and, while it is empty, moves records an older version kept in the
  // preferences (key kavendum.exports) into it, removing that key.
  static std::unique_ptr<BoxLocalExportStore> open(BoxStore& boxes, QSettings& preferences);

  QCoro::Task<QList<LocalExportRecord>> load() override;
  QCoro::Task<> saveAll(QList<LocalExportRecord> records) override;

 private:
  explicit BoxLocalExportStore(Box box) : m_box(std::move(box)) {}
  void migrateLegacyRecords(QSettings& preferences);
  void writeAll(const QList<LocalExportRecord>& records);

  Box m_box;
};

// Newest first; records created at the same instant keep their order.
void sortNewestFirst(QList<LocalExportRecord>& records);

// The process-wide store: opened on first request and shared by every later caller. A failed
// opening is passed to its caller and tried again on the next request.
class LocalExportStoreHolder {
 public:
  using Opener = std::function<std::unique_ptr<LocalExportStore>()>;
  explicit LocalExportStoreHolder(Opener opener) : m_opener(std::move(opener)) {}

  QCoro::Task<LocalExportStore*> store();

 private:
  Opener m_opener;
  std::unique_ptr<LocalExportStore> m_store;
};

}  // namespace kav
