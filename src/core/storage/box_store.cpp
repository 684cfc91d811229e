/*
 * Keeps named key-value boxes in one SQLite file, each box a table of JSON texts. Opening a
 * BoxStore sets up a named Qt connection and runs the pending migrations; openBox() then creates
 * and registers the table and hands out a Box, which looks the connection up through its store
 * when it needs it. Failed statements go through fail(), which logs and throws BoxStoreError.
 * Rowids carry the insertion order that the listing methods sort by. The process-wide store is
 * opened by initialize(), or by the first instance() call after initializeOnFirstUse().
 */
#include "box_store.h"

#include "core/platform/paths.h"
#include "json_text.h"
#include "storage_log.h"

#include <QAtomicInteger>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>

namespace kav {
namespace {

[[noreturn]] void fail(const QString& what, const QSqlError& error) {
  qCWarning(kavDatabase) << what << error.text();
  throw BoxStoreError(what + QStringLiteral(": ") + error.text());
}

// For SQL without bound values. The returned query stands before its first row, so callers must
// call next() before reading.
QSqlQuery run(const QSqlDatabase& db, const QString& sql) {
  QSqlQuery query(db);
  if (!query.exec(sql)) fail(QStringLiteral("Box store statement failed"), query.lastError());
  return query;
}

QSqlQuery prepared(const QSqlDatabase& db, const QString& sql) {
  QSqlQuery query(db);
  query.setForwardOnly(true);
  if (!query.prepare(sql)) fail(QStringLiteral("Box store statement failed"), query.lastError());
  return query;
}

void execute(QSqlQuery& query) {
  if (!query.exec()) fail(QStringLiteral("Box store statement failed"), query.lastError());
}

// Runs body inside one transaction; any failure rolls everything back.
void inTransaction(QSqlDatabase db, const std::function<void()>& body) {
  // The body must not start a transaction of its own, since SQLite refuses a BEGIN inside another
  // one. That rules out put(), saveAll() and openBox() there.
  if (!db.transaction()) fail(QStringLiteral("Cannot start a box store transaction"), db.lastError());
  try {
    body();
  } catch (...) {
    db.rollback();
    throw;
  }
  if (!db.commit()) {
    // Saved before the rollback, which could replace the connection's last error.
    const QSqlError error = db.lastError();
    db.rollback();
    fail(QStringLiteral("Cannot commit to the box store"), error);
  }
}

// Identifiers cannot be bound as parameters, so they are quoted instead: a"b becomes "a""b".
QString quotedIdentifier(const QString& identifier) {
  QString escaped = identifier;
  escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + escaped + QLatin1Char('"');
}

bool isValidBoxName(const QString& name) {
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
  return pattern.match(name).hasMatch();
}

QString encodeValue(const QVariant& value) { return QString::fromUtf8(json::write(value)); }

// Unreadable text gives an invalid QVariant instead of an exception, so one damaged row does not
// stop the reading of a whole box.
QVariant decodeValue(const QString& text) {
  const auto value = json::readValue(text.toUtf8());
  return value ? *value : QVariant();
}

// Each step moves the schema from version (index) to version (index + 1).
const std::function<void(const QSqlDatabase&)> kMigrations[] = {
    [](const QSqlDatabase& db) {
      run(db, QStringLiteral("CREATE TABLE box_registry (name TEXT PRIMARY KEY NOT NULL)"));
    },
};
// A new migration must come with a raised schemaVersion, or the build stops here.
static_assert(std::size(kMigrations) == BoxStore::schemaVersion);

// Never destroyed: the process simply ends, and the database is consistent at every commit.
BoxStore*& processStore() {
  static BoxStore* store = nullptr;
  return store;
}

// Where a store set up by initializeOnFirstUse opens, until it has.
std::function<QString()>& pendingStoreFolder() {
  static std::function<QString()> folder;
  return folder;
}

}  // namespace

BoxStore::BoxStore(const QString& folder) {
  // Qt finds connections by name, so each store in the process needs its own: kavendum_boxes_0,
  // then kavendum_boxes_1.
  static QAtomicInteger<int> counter = 0;
  m_connectionName = QStringLiteral("kavendum_boxes_%1").arg(counter.fetchAndAddRelaxed(1));
  if (!QDir().mkpath(folder)) throw BoxStoreError(QStringLiteral("Cannot create the folder ") + folder);
  m_path = paths::join(folder, databaseFileName);

  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
  db.setDatabaseName(m_path);
  try {
    if (!db.open()) fail(QStringLiteral("Cannot open the box store ") + m_path, db.lastError());
    // First: every later statement, the switch to WAL included, may meet another instance's lock.
    run(db, QStringLiteral("PRAGMA busy_timeout=5000"));
    run(db, QStringLiteral("PRAGMA journal_mode=WAL"));
    // In WAL mode NORMAL can lose the latest commits on a power cut but does not corrupt the
    // database.
    run(db, QStringLiteral("PRAGMA synchronous=NORMAL"));
    migrate();
  } catch (...) {
    // The destructor does not run when a constructor throws, so the connection is taken down here.
    // The local handle must be emptied first, because removeDatabase() expects that no handle
    // still uses the connection.
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
    throw;
  }
}

BoxStore::~BoxStore() {
  {
    // The inner block ends this handle before removeDatabase() runs; false keeps the lookup from
    // reopening the connection.
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    db.close();
  }
  QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase BoxStore::database() const { return QSqlDatabase::database(m_connectionName, false); }

void BoxStore::migrate() {
  QSqlDatabase db = database();
  QSqlQuery versionQuery = run(db, QStringLiteral("PRAGMA user_version"));
  const int version = versionQuery.next() ? versionQuery.value(0).toInt() : 0;
  // Ends the read, so that no active SELECT remains when a migration starts its transaction.
  versionQuery.finish();
  if (version > schemaVersion)
    throw BoxStoreError(QStringLiteral("The box store %1 has schema version %2, newer than the %3 this version understands")
                            .arg(m_path)
                            .arg(version)
                            .arg(schemaVersion));
  if (version < schemaVersion)
    qCDebug(kavDatabase) << "migrating" << m_path << "from" << version << "to" << schemaVersion;
  // A new file reports version 0, so step 0 runs and sets 1; a file already at 1 skips the loop.
  for (int step = version; step < schemaVersion; ++step) {
    // SQLite rolls user_version back with the rest, so a failed step leaves both schema and number
    // as they were. Steps commit one by one, and a later opening resumes at the first one not
    // done.
    inTransaction(db, [&] {
      kMigrations[step](db);
      // PRAGMA takes no bound parameters; step is our own integer.
      run(db, QStringLiteral("PRAGMA user_version = %1").arg(step + 1));
    });
  }
}

void BoxStore::initialize(const QString& folder) {
  // Opened before the old store is deleted: if this throws, the current store stays in place.
  auto* store = new BoxStore(folder);
  // Only once it opened: a first use that failed leaves the next use to try again.
  pendingStoreFolder() = nullptr;
  // Box handles from the replaced store dangle from here on.
  delete processStore();
  processStore() = store;
}

// Closes the current store at once, but calls the folder function only when instance() needs it.
void BoxStore::initializeOnFirstUse(std::function<QString()> folder) {
  delete processStore();
  processStore() = nullptr;
  pendingStoreFolder() = std::move(folder);
}

// Also true while an opening is only pending, so it does not prove that the database can be
// opened.
bool BoxStore::isInitialized() { return processStore() != nullptr || pendingStoreFolder() != nullptr; }

// The first caller may open the database here, and Qt ties a SQL connection to the thread that
// created it.
BoxStore& BoxStore::instance() {
  if (!processStore() && pendingStoreFolder()) {
    const std::function<QString()> folder = pendingStoreFolder();
    initialize(folder());
  }
  if (!processStore()) throw std::logic_error("The box store must be initialized at startup.");
  return *processStore();
}

Box BoxStore::openBox(const QString& name) {
  if (!isValidBoxName(name)) throw BoxStoreError(QStringLiteral("Invalid box name: ") + name);
  const QString table = quotedIdentifier(QStringLiteral("box_") + name);
  QSqlDatabase db = database();
  // Table and registry row appear together or not at all. Both statements do nothing when the box
  // exists, so reopening it keeps its content.
  inTransaction(db, [&] {
    run(db, QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)").arg(table));
    QSqlQuery registry = prepared(db, QStringLiteral("INSERT OR IGNORE INTO box_registry (name) VALUES (?)"));
    registry.addBindValue(name);
    execute(registry);
  });
  return Box(this, name, table);
}

// Lists boxes that were ever opened, empty ones included, because clear() leaves the table and its
// registry row.
QStringList BoxStore::boxNames() const {
  QSqlQuery query = run(database(), QStringLiteral("SELECT name FROM box_registry ORDER BY name"));
  QStringList names;
  while (query.next()) names.append(query.value(0).toString());
  return names;
}

// Nothing means the key is absent; an invalid QVariant inside the optional means that the row
// exists but its text does not parse.
std::optional<QVariant> Box::get(const QString& key) const {
  QSqlQuery query = prepared(m_store->database(), QStringLiteral("SELECT value FROM %1 WHERE key = ?").arg(m_table));
  query.addBindValue(key);
  execute(query);
  if (!query.next()) return std::nullopt;
  return decodeValue(query.value(0).toString());
}

void Box::put(const QString& key, const QVariant& value) {
  // Delete first so a rewritten key moves to the end, as a fresh insertion would.
  QSqlDatabase db = m_store->database();
  // One transaction, so a failed insert brings the deleted value back. With a at rowid 1 and b at
  // 2, rewriting a inserts it at 3, and keys() then gives b, a.
  inTransaction(db, [&] {
    QSqlQuery removal = prepared(db, QStringLiteral("DELETE FROM %1 WHERE key = ?").arg(m_table));
    removal.addBindValue(key);
    execute(removal);
    QSqlQuery insert = prepared(db, QStringLiteral("INSERT INTO %1 (key, value) VALUES (?, ?)").arg(m_table));
    insert.addBindValue(key);
    insert.addBindValue(encodeValue(value));
    execute(insert);
  });
}

// A missing key deletes no row and is not an error.
void Box::remove(const QString& key) {
  QSqlQuery query = prepared(m_store->database(), QStringLiteral("DELETE FROM %1 WHERE key = ?").arg(m_table));
  query.addBindValue(key);
  execute(query);
}

void Box::clear() { run(m_store->database(), QStringLiteral("DELETE FROM %1").arg(m_table)); }

QStringList Box::keys() const {
  QSqlQuery query = run(m_store->database(), QStringLiteral("SELECT key FROM %1 ORDER BY rowid").arg(m_table));
  QStringList keys;
  while (query.next()) keys.append(query.value(0).toString());
  return keys;
}

// Damaged entries stay in the list as invalid values, so positions still match those of keys().
QVariantList Box::values() const {
  QVariantList values;
  for (const auto& entry : entries()) values.append(entry.second);
  return values;
}

// Runs its own query because forward-only mode must be set before exec(), and so that the error
// can name the box.
Box::Entries Box::entries() const {
  QSqlQuery query(m_store->database());
  query.setForwardOnly(true);
  if (!query.exec(QStringLiteral("SELECT key, value FROM %1 ORDER BY rowid").arg(m_table)))
    fail(QStringLiteral("Cannot read the box ") + m_name, query.lastError());
  Entries entries;
  while (query.next()) entries.append({query.value(0).toString(), decodeValue(query.value(1).toString())});
  return entries;
}

qsizetype Box::size() const {
  QSqlQuery query = run(m_store->database(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(m_table));
  return query.next() ? query.value(0).toLongLong() : 0;
}

// Duplicates are merged before any SQL, since a second insert of one key would break the primary
// key and undo the whole save. The entries a=1, b=2, a=3 are stored as a=3, b=2; unlike put(), the
// repeated key does not move to the end.
void Box::saveAll(const Entries& entries) {
  // A later duplicate key replaces the earlier value and keeps its place, like a map would.
  Entries unique;
  unique.reserve(entries.size());
  QHash<QString, qsizetype> positions;
  for (const auto& entry : entries) {
    const auto found = positions.constFind(entry.first);
    if (found != positions.cend()) {
      unique[*found].second = entry.second;
    } else {
      positions.insert(entry.first, unique.size());
      unique.append(entry);
    }
  }
  QSqlDatabase db = m_store->database();
  inTransaction(db, [&] {
    run(db, QStringLiteral("DELETE FROM %1").arg(m_table));
    QSqlQuery insert = prepared(db, QStringLiteral("INSERT INTO %1 (key, value) VALUES (?, ?)").arg(m_table));
    // Inserting in list order into the emptied table gives rising rowids, which is the order that
    // entries() reads back.
    for (const auto& [key, value] : unique) {
      insert.bindValue(0, key);
      insert.bindValue(1, encodeValue(value));
      execute(insert);
    }
  });
}

}  // namespace kav
