/*
 * Moves the library database to another folder by copying, checking and renaming, and deletes the
 * original last. The row counts taken from the old database are compared with those of the copy,
 * whose integrity is checked as well. Each database is opened through a RelocationConnection in
 * its own block, so it is closed again before its files are renamed or removed. A failure before
 * the rename removes the partial copy and leaves the old database as the one to use.
 */
#include "core/storage/box_store_relocation.h"

#include "core/storage/box_store.h"
#include "core/storage/storage_log.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <map>

namespace kav {
namespace {

// A private connection, closed and removed when it goes out of scope.
class RelocationConnection {
 public:
  // A failed opening is only recorded, so callers must ask isOpen(). SQLite creates a missing file
  // when it is used, so the path should already exist.
  explicit RelocationConnection(const QString& path)
      : m_name(QStringLiteral("kavendum-relocation-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(path);
    m_open = db.open();
  }
  ~RelocationConnection() {
    {
      QSqlDatabase db = QSqlDatabase::database(m_name, false);
      db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
  }
  bool isOpen() const { return m_open; }
  QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

 private:
  QString m_name;
  bool m_open = false;
};

// Row count per table, or nothing when the database cannot be read.
std::optional<std::map<QString, qint64>> tableRowCounts(const QSqlDatabase& db) {
  QSqlQuery tables(db);
  if (!tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")))
    return std::nullopt;
  std::map<QString, qint64> counts;
  QStringList names;
  while (tables.next()) names << tables.value(0).toString();
  for (const QString& name : names) {
    QSqlQuery count(db);
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    // One unreadable table voids the whole result, so a partial count cannot pass for a complete
    // one.
    if (!count.exec(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(quoted)) || !count.next()) return std::nullopt;
    counts[name] = count.value(0).toLongLong();
  }
  return counts;
}

// SQLite answers a single row "ok" when it finds no problem and describes the problems otherwise,
// so the first row decides.
bool integrityOk(const QSqlDatabase& db) {
  QSqlQuery check(db);
  return check.exec(QStringLiteral("PRAGMA integrity_check")) && check.next() &&
         check.value(0).toString() == QStringLiteral("ok");
}

void removeDatabaseFiles(const QString& path) {
  // Files that do not exist are simply skipped, as the result of remove() is ignored.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(path + QLatin1String(suffix));
}

}  // namespace

BoxStoreRelocation relocateBoxStore(const QString& oldFolder, const QString& newFolder) {
  const QString oldPath = QDir(oldFolder).filePath(BoxStore::databaseFileName);
  const QString newPath = QDir(newFolder).filePath(BoxStore::databaseFileName);
  // Compares cleaned absolute paths, so "data/../lib" and "lib" count as the same folder.
  // Otherwise the database would be found at both places.
  if (QDir::cleanPath(QFileInfo(oldPath).absoluteFilePath()) == QDir::cleanPath(QFileInfo(newPath).absoluteFilePath()))
    return BoxStoreRelocation::nothingToMove;
  if (!QFile::exists(oldPath)) return BoxStoreRelocation::nothingToMove;
  if (QFile::exists(newPath)) {
    qCDebug(kavDatabase) << "A library exists at both" << oldPath << "and" << newPath << "; using the new one";
    return BoxStoreRelocation::keptNewer;
  }
  if (!QDir().mkpath(newFolder)) return BoxStoreRelocation::failed;

  // Lies in the target folder, so the final rename stays within one file system.
  const QString copyPath = newPath + QStringLiteral(".moving");
  // Clears what an interrupted move left behind; VACUUM INTO refuses a target file that already
  // has content.
  removeDatabaseFiles(copyPath);
  std::optional<std::map<QString, qint64>> before;
  {
    RelocationConnection old(oldPath);
    if (!old.isOpen()) return BoxStoreRelocation::failed;
    // Counted before copying: if another connection adds rows in between, the counts differ and
    // the old database stays.
    before = tableRowCounts(old.db());
    // VACUUM INTO writes one consistent file, including what still sits in the WAL.
    QSqlQuery copy(old.db());
    copy.prepare(QStringLiteral("VACUUM INTO ?"));
    copy.addBindValue(copyPath);
    if (!before || !copy.exec()) {
      qCDebug(kavDatabase) << "Could not copy the library:" << copy.lastError().text();
      removeDatabaseFiles(copyPath);
      return BoxStoreRelocation::failed;
    }
  }
  bool checked = false;
  {
    RelocationConnection copy(copyPath);
    // before holds a value here, so a copy whose tables cannot be read compares as different.
    checked = copy.isOpen() && integrityOk(copy.db()) && tableRowCounts(copy.db()) == before;
  }
  // Only a checked copy is renamed, and QFile::rename() does not overwrite a database that has
  // appeared at the target meanwhile.
  if (!checked || !QFile::rename(copyPath, newPath)) {
    qCDebug(kavDatabase) << "The copied library did not check out; keeping" << oldPath;
    removeDatabaseFiles(copyPath);
    return BoxStoreRelocation::failed;
  }
  // If the process ends just before this, both databases exist and the next run answers keptNewer.
  removeDatabaseFiles(oldPath);
  return BoxStoreRelocation::moved;
}

// With no database at the old place the answer is the new folder, where a fresh store can then be
// created.
QString boxStoreFolderAfterRelocation(const QString& oldFolder, const QString& newFolder) {
  return relocateBoxStore(oldFolder, newFolder) == BoxStoreRelocation::failed ? oldFolder : newFolder;
}

}  // namespace kav
