#pragma once

#include "core/async/async_value.h"
#include "core/platform/trash.h"
#include "core/process_singleton.h"
#include "local_export_record.h"
#include "local_export_store.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <QVariantList>

class QQmlEngine;
class QJSEngine;

namespace kav {

using GalleryRecords = AsyncValue<QList<LocalExportRecord>>;

// The library list for QML: loading, the records (newest first) or the load error.
struct GalleryState {
  Q_GADGET
  Q_PROPERTY(bool isLoading READ isLoading CONSTANT)
  Q_PROPERTY(bool hasError READ hasError CONSTANT)
  Q_PROPERTY(QString errorMessage READ errorMessage CONSTANT)
  Q_PROPERTY(QVariantList records READ records CONSTANT)
  Q_PROPERTY(int count READ count CONSTANT)

 public:
  GalleryRecords value = GalleryRecords::loading();

  bool isLoading() const { return value.isLoading(); }
  bool hasError() const { return value.hasError(); }
  QString errorMessage() const { return value.errorMessage(); }
  QVariantList records() const;
  int count() const { return value.hasData() ? static_cast<int>(value.value().size()) : 0; }
  friend bool operator==(const GalleryState&, const GalleryState&) = default;
};

// The process-wide library list: the only reader and writer of the library store. Each
// operation publishes the new list at once, then writes the store.
class GalleryController : public QObject {
  Q_OBJECT
  Q_PROPERTY(kav::GalleryState state READ stateForQml NOTIFY stateChanged)

 public:
  // Starts the first load at once. With a Trash, removed videos go there and the last removal
  // can be undone; without one they are deleted.
  explicit GalleryController(LocalExportStoreHolder& stores, Trash* trash = nullptr, QObject* parent = nullptr);

  static GalleryController* create(QQmlEngine*, QJSEngine*) { return ProcessSingleton<GalleryController>::forQml(); }

  const GalleryRecords& state() const { return m_state; }

  // Completes when the first load has (useful to views and tests that need the list).
  QCoro::Task<> ready();
  // New record first; older records with the same output path or id are replaced by it.
  QCoro::Task<> addRecord(LocalExportRecord record);
  // Removes the record and moves its video to the Trash, or deletes it where there is no Trash
  // (file errors are ignored).
  QCoro::Task<> removeRecord(QString id);
  // An empty set does nothing at all.
  QCoro::Task<> removeRecords(QSet<QString> ids);

  Q_INVOKABLE QCoro::QmlTask removeRecordFromQml(const QString& id) { return removeRecord(id); }
  Q_INVOKABLE QCoro::QmlTask removeRecordsFromQml(const QStringList& ids) {
    return removeRecords(QSet<QString>(ids.cbegin(), ids.cend()));
  }
  Q_INVOKABLE QCoro::QmlTask reloadFromQml() { return reload(); }

  // Whether removed videos go to the Trash, for the question asked before.
  Q_INVOKABLE bool removesToTrash() const { return m_trash != nullptr; }
  // Brings the videos of the last removal back from the Trash with their records. Returns how
  // many came back.
  QCoro::Task<int> undoLastRemoval();
  Q_INVOKABLE QCoro::QmlTask undoLastRemovalFromQml() { return undoLastRemoval(); }

 signals:
  void stateChanged();
  // Videos went to the Trash and can come back through undoLastRemoval().
  void removalUndoable(const QString& message);

 private:
  GalleryState stateForQml() const { return {m_state}; }
  void publish(GalleryRecords next);
  // Loads into the state; a failure becomes the error state.
  QCoro::Task<> reload();
  // Reads the store, dropping records whose video is gone (and writing the smaller list back).
  QCoro::Task<QList<LocalExportRecord>> loadRecords();
  // The current list, loading it first when there is none.
  QCoro::Task<QList<LocalExportRecord>> currentRecords();
  QCoro::Task<> saveAll(QList<LocalExportRecord> records);
  QCoro::Task<> removeWhere(std::function<bool(const LocalExportRecord&)> removed);

  LocalExportStoreHolder& m_stores;
  GalleryRecords m_state = GalleryRecords::loading();
  bool m_firstLoadDone = false;
  Trash* m_trash = nullptr;
  struct Trashed {
    LocalExportRecord record;
    QString inTrash;
  };
  QList<Trashed> m_lastRemoval;
};

}  // namespace kav

Q_DECLARE_METATYPE(kav::GalleryState)
