/*
 * Keeps the list of exported videos in memory and in a store, and moves, deletes or restores the
 * video files along with their records. Construction starts reload(); adding, removing and undoing
 * take the list from currentRecords(), publish the changed list and then save it. The coroutines
 * may outlive the controller, so after a wait they check a QPointer before touching its members.
 */
#include "gallery_controller.h"

#include <QCoro/QCoroTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <chrono>
#include <utility>

namespace kav {

QVariantList GalleryState::records() const {
  QVariantList list;
  // Loading and failed states also give an empty list; isLoading and hasError tell them from an
  // empty library.
  if (!value.hasData()) return list;
  for (const LocalExportRecord& record : value.value()) list.append(QVariant::fromValue(record));
  return list;
}

GalleryController::GalleryController(LocalExportStoreHolder& stores, Trash* trash, QObject* parent)
    : QObject(parent), m_stores(stores), m_trash(trash) {
  // A QCoro task starts at once and runs on after its Task object is dropped, so nothing has to
  // hold it.
  reload();
}

void GalleryController::publish(GalleryRecords next) {
  if (next == m_state) return;
  m_state = std::move(next);
  emit stateChanged();
}

QCoro::Task<> GalleryController::ready() {
  // The loop below polls every millisecond and also ends when the controller is destroyed, so a
  // waiter does not hang on it.
  QPointer<GalleryController> self(this);
  while (self && !self->m_firstLoadDone) co_await QCoro::sleepFor(std::chrono::milliseconds(1));
}

QCoro::Task<QList<LocalExportRecord>> GalleryController::loadRecords() {
  LocalExportStore* store = co_await m_stores.store();
  const QList<LocalExportRecord> stored = co_await store->load();
  QList<LocalExportRecord> kept;
  kept.reserve(stored.size());
  for (const LocalExportRecord& record : stored) {
    // A file that vanished outside the app drops its record for good.
    if (QFileInfo::exists(record.outputPath)) kept.append(record);
  }
  sortNewestFirst(kept);
  // Comparing sizes is enough, because the loop only leaves records out; a changed order alone is
  // not written back.
  if (kept.size() != stored.size()) co_await store->saveAll(kept);
  co_return kept;
}

QCoro::Task<> GalleryController::reload() {
  QPointer<GalleryController> self(this);
  // Stays empty only when the load failed; a library without videos is an empty list instead.
  std::optional<QList<LocalExportRecord>> records;
  QString error;
  try {
    records = co_await loadRecords();
  } catch (const std::exception& failure) {
    error = QString::fromUtf8(failure.what());
  }
  if (!self) co_return;
  // Set after a failure too, so ready() ends either way.
  m_firstLoadDone = true;
  publish(records ? GalleryRecords::data(*records) : GalleryRecords::error(error));
}

QCoro::Task<QList<LocalExportRecord>> GalleryController::currentRecords() {
  if (m_state.hasData()) {
    // A named copy: GCC 12 moves from a member named in co_return.
    QList<LocalExportRecord> current = m_state.value();
    co_return current;
  }
  // Loaded like the first build; a failure reaches the caller.
  QPointer<GalleryController> self(this);
  // The state is not set here; publishing is left to the caller.
  const QList<LocalExportRecord> records = co_await loadRecords();
  if (self) m_firstLoadDone = true;
  co_return records;
}

QCoro::Task<> GalleryController::saveAll(QList<LocalExportRecord> records) {
  LocalExportStore* store = co_await m_stores.store();
  co_await store->saveAll(std::move(records));
}

QCoro::Task<> GalleryController::addRecord(LocalExportRecord record) {
  QPointer<GalleryController> self(this);
  const QList<LocalExportRecord> current = co_await currentRecords();
  if (!self) co_return;
  QList<LocalExportRecord> next{record};
  for (const LocalExportRecord& existing : current) {
    if (existing.outputPath != record.outputPath && existing.id != record.id) next.append(existing);
  }
  publish(GalleryRecords::data(next));
  co_await saveAll(next);
}

QCoro::Task<> GalleryController::removeRecord(QString id) {
  // Started before the co_await: GCC 12 mishandles temporaries inside a co_await expression.
  auto removing = removeWhere([id](const LocalExportRecord& record) { return record.id == id; });
  co_await std::move(removing);
}

QCoro::Task<> GalleryController::removeRecords(QSet<QString> ids) {
  if (ids.isEmpty()) co_return;
  auto removing = removeWhere([ids](const LocalExportRecord& record) { return ids.contains(record.id); });
  co_await std::move(removing);
}

QCoro::Task<> GalleryController::removeWhere(std::function<bool(const LocalExportRecord&)> isRemoved) {
  QPointer<GalleryController> self(this);
  const QList<LocalExportRecord> current = co_await currentRecords();
  if (!self) co_return;
  QList<LocalExportRecord> kept;
  QList<LocalExportRecord> removed;
  for (const LocalExportRecord& record : current) (isRemoved(record) ? removed : kept).append(record);
  publish(GalleryRecords::data(kept));
  // File errors are ignored: the record leaves the library regardless.
  QList<Trashed> trashed;
  for (const LocalExportRecord& record : removed) {
    // Without a Trash, or when it gives back no path, the file is deleted and undo cannot bring it
    // back.
    if (const auto inTrash = m_trash ? m_trash->moveToTrash(record.outputPath) : std::nullopt)
      trashed.append({record, *inTrash});
    else
      QFile::remove(record.outputPath);
  }
  // A removal that matched nothing keeps the earlier undo list. One that only deleted files
  // replaces it with an empty list, so undo does not reach back to an older removal.
  if (!removed.isEmpty()) m_lastRemoval = trashed;
  co_await saveAll(kept);
  // Uses the local list, since m_lastRemoval may have changed during the save.
  if (self && !trashed.isEmpty())
    emit removalUndoable(trashed.size() == 1 ? QStringLiteral("Moved to the Trash")
                                             : QStringLiteral("%1 videos moved to the Trash").arg(trashed.size()));
}

QCoro::Task<int> GalleryController::undoLastRemoval() {
  QPointer<GalleryController> self(this);
  // Taken out before the first wait, so a second undo started meanwhile finds nothing and returns
  // 0.
  const QList<Trashed> removal = std::exchange(m_lastRemoval, {});
  if (removal.isEmpty() || !m_trash) co_return 0;
  QList<LocalExportRecord> records = co_await currentRecords();
  if (!self) co_return 0;
  int restored = 0;
  for (const Trashed& entry : removal) {
    // Only a video that came back regains its record: with two of three restored, the result is 2.
    if (!m_trash->restore(entry.inTrash, entry.record.outputPath)) continue;
    records.append(entry.record);
    ++restored;
  }
  if (restored == 0) co_return 0;
  // Restored records were appended at the end and must return to their place by age.
  sortNewestFirst(records);
  publish(GalleryRecords::data(records));
  co_await saveAll(records);
  co_return restored;
}

}  // namespace kav

#include "moc_gallery_controller.cpp"
