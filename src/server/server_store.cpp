#include "server/server_store.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace kav::server {

namespace {

// Raise this together with a new step in migrate(); a file already at this number skips the steps.
constexpr int storeSchemaVersion = 2;

// Only the hash is stored. It has no salt, so the same token gives the same bytes each time and
// ownerOf can find the row by equality.
QByteArray tokenHash(const QString& token) {
  return QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256);
}

// Values are bound by position, in the order of the question marks. The returned query stands
// before its first row, so a caller has to call next() before reading.
QSqlQuery run(QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
  QSqlQuery query(db);
  if (!query.prepare(sql)) throw StoreError(("database: " + query.lastError().text()).toStdString());
  for (const QVariant& value : values) query.addBindValue(value);
  if (!query.exec()) throw StoreError(("database: " + query.lastError().text()).toStdString());
  return query;
}

}  // namespace

// The random part keeps connection names apart: Qt replaces an existing connection when a second
// one is added under the same name.
ServerStore::ServerStore(const QString& folder)
    : m_connection(QStringLiteral("kavendum-server-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
  if (!QDir().mkpath(folder)) throw StoreError(("cannot create the data folder " + folder).toStdString());
  // Token names and hashes are for this account only. SQLite gives its -wal and -shm files the
  // mode of the database file, so that is made before SQLite opens it.
  constexpr auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
  // The owner needs the execute bit as well, or the files inside the folder could not be reached.
  QFile::setPermissions(folder, ownerOnly | QFile::ExeOwner);
  const QString path = QDir(folder).filePath(QStringLiteral("server.sqlite"));
  // The empty suffix is the database itself, which opening for read and write creates if needed.
  // The other two are only restricted when an earlier run left them behind.
  for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
    QFile file(path + suffix);
    if (!suffix.isEmpty() && !file.exists()) continue;
    if (!file.open(QIODevice::ReadWrite) || !file.setPermissions(ownerOnly))
      throw StoreError(("cannot make the database file " + path + suffix + " private").toStdString());
  }
  m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
  m_db.setDatabaseName(path);
  if (!m_db.open()) throw StoreError(("cannot open the database: " + m_db.lastError().text()).toStdString());
  run(m_db, QStringLiteral("PRAGMA journal_mode=WAL"));
  // SQLite keeps this setting per connection, so it is needed at every open; without it the
  // cascades would not run. It has no effect inside a transaction, so it comes before migrate().
  run(m_db, QStringLiteral("PRAGMA foreign_keys=ON"));
  migrate();
}

ServerStore::~ServerStore() {
  m_db.close();
  // The member has to let go of the connection before removeDatabase, or Qt warns that it is still
  // in use.
  m_db = QSqlDatabase();
  QSqlDatabase::removeDatabase(m_connection);
}

// A new file reports version 0 and runs both steps; a file at version 1 runs only the second. The
// version is written in the same transaction as the tables, so a failed step leaves the old schema
// with its old number.
void ServerStore::migrate() {
  QSqlQuery version = run(m_db, QStringLiteral("PRAGMA user_version"));
  const int current = version.next() ? version.value(0).toInt() : 0;
  if (current > storeSchemaVersion)
    throw StoreError("the database was written by a newer kavendum-server; refusing to open it");
  if (current == storeSchemaVersion) return;
  m_db.transaction();
  try {
    if (current < 1) {
      run(m_db, QStringLiteral("CREATE TABLE tokens (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, "
                               "token_hash BLOB NOT NULL UNIQUE, created_at INTEGER NOT NULL)"));
      run(m_db, QStringLiteral("CREATE TABLE export_records (id INTEGER PRIMARY KEY, "
                               "owner_id INTEGER NOT NULL REFERENCES tokens(id) ON DELETE CASCADE, "
                               "preset_id TEXT NOT NULL, duration INTEGER NOT NULL, created_at INTEGER NOT NULL)"));
      run(m_db, QStringLiteral("CREATE TABLE promotion_counts (promotion_id TEXT NOT NULL, type TEXT NOT NULL, "
                               "count INTEGER NOT NULL, PRIMARY KEY (promotion_id, type))"));
    }
    if (current < 2) {
      // Accounts people sign in to; their sessions are tokens that belong to them.
      run(m_db, QStringLiteral("CREATE TABLE accounts (id INTEGER PRIMARY KEY, email TEXT NOT NULL UNIQUE, "
                               "display_name TEXT NOT NULL, password_hash TEXT NOT NULL, created_at INTEGER NOT NULL)"));
      // Tokens that exist already get NULL here and so remain operator tokens.
      run(m_db, QStringLiteral("ALTER TABLE tokens ADD COLUMN account_id INTEGER REFERENCES accounts(id) ON DELETE CASCADE"));
    }
    run(m_db, QStringLiteral("PRAGMA user_version = %1").arg(storeSchemaVersion));
    m_db.commit();
  } catch (...) {
    m_db.rollback();
    throw;
  }
}

QString ServerStore::newToken() {
  // 32 bytes fill exactly eight quint32 values, as generate() writes whole ones. They become 43
  // base64 characters without padding, 47 with the prefix.
  QByteArray random(32, Qt::Uninitialized);
  QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(random.data()),
                                       reinterpret_cast<quint32*>(random.data() + random.size()));
  return QStringLiteral("kav_") +
         QString::fromLatin1(random.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The returned text is the only copy of the token, since the table gets its hash. The lookup gives
// a readable message for a taken name; the UNIQUE column still holds if another process inserts in
// between.
QString ServerStore::addToken(const QString& name) {
  const QString token = newToken();
  QSqlQuery taken = run(m_db, QStringLiteral("SELECT 1 FROM tokens WHERE name = ?"), {name});
  if (taken.next()) throw StoreError(("a token named \"" + name + "\" exists already").toStdString());
  run(m_db, QStringLiteral("INSERT INTO tokens (name, token_hash, created_at) VALUES (?, ?, ?)"),
      {name, tokenHash(token), QDateTime::currentSecsSinceEpoch()});
  return token;
}

// Sessions have an account_id and are left out.
QList<TokenListing> ServerStore::tokens() {
  QSqlQuery query = run(m_db, QStringLiteral("SELECT name, created_at FROM tokens WHERE account_id IS NULL ORDER BY name"));
  QList<TokenListing> list;
  while (query.next())
    list.append({query.value(0).toString(), QDateTime::fromSecsSinceEpoch(query.value(1).toLongLong(), Qt::UTC)});
  return list;
}

// Returns false when no operator token has this name. Sessions cannot be revoked this way, even by
// their full name.
bool ServerStore::revokeToken(const QString& name) {
  return run(m_db, QStringLiteral("DELETE FROM tokens WHERE name = ? AND account_id IS NULL"), {name}).numRowsAffected() > 0;
}

std::optional<TokenOwner> ServerStore::ownerOf(const QString& token) {
  if (token.isEmpty()) return std::nullopt;
  // The left join keeps tokens without an account, whose account columns are then null. Those are
  // shown under the token's name, sessions under the account's display name. The id is the token
  // row's in both cases, and that is what the ownerId parameters expect.
  QSqlQuery query = run(m_db, QStringLiteral("SELECT t.id, t.name, a.id, a.email, a.display_name FROM tokens t "
                                             "LEFT JOIN accounts a ON a.id = t.account_id WHERE t.token_hash = ?"),
                        {tokenHash(token)});
  if (!query.next()) return std::nullopt;
  if (query.value(2).isNull()) return TokenOwner{query.value(0).toLongLong(), query.value(1).toString(), std::nullopt, {}};
  return TokenOwner{query.value(0).toLongLong(), query.value(4).toString(), query.value(2).toLongLong(),
                    query.value(3).toString()};
}

void ServerStore::deleteAccount(qint64 ownerId) {
  m_db.transaction();
  try {
    // The account goes first because it is found through the token row. For a session the cascade
    // then removes that row and the account's other sessions. For an operator token the subquery
    // yields NULL and matches nothing, so the second statement does the work.
    run(m_db, QStringLiteral("DELETE FROM accounts WHERE id = (SELECT account_id FROM tokens WHERE id = ?)"), {ownerId});
    run(m_db, QStringLiteral("DELETE FROM tokens WHERE id = ?"), {ownerId});
    m_db.commit();
  } catch (...) {
    m_db.rollback();
    throw;
  }
}

// The email is compared and stored exactly as given, so upper and lower case count as different.
qint64 ServerStore::addAccount(const QString& email, const QString& displayName, const QByteArray& passwordHash) {
  QSqlQuery taken = run(m_db, QStringLiteral("SELECT 1 FROM accounts WHERE email = ?"), {email});
  if (taken.next()) throw StoreError(("an account for " + email + " exists already").toStdString());
  run(m_db, QStringLiteral("INSERT INTO accounts (email, display_name, password_hash, created_at) VALUES (?, ?, ?, ?)"),
      {email, displayName, QString::fromLatin1(passwordHash), QDateTime::currentSecsSinceEpoch()});
  const auto added = accountByEmail(email);
  if (!added) throw StoreError("the new account could not be read back");
  return added->id;
}

namespace {

// Reads columns by position, so both SELECTs that use it must keep the order id, email,
// display_name, password_hash, created_at.
StoredAccount accountFrom(const QSqlQuery& query) {
  return StoredAccount{query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                       query.value(3).toString().toLatin1(),
                       QDateTime::fromSecsSinceEpoch(query.value(4).toLongLong(), Qt::UTC)};
}

}  // namespace

QList<StoredAccount> ServerStore::accounts() {
  QSqlQuery query = run(m_db, QStringLiteral("SELECT id, email, display_name, password_hash, created_at FROM accounts "
                                             "ORDER BY email"));
  QList<StoredAccount> list;
  while (query.next()) list.append(accountFrom(query));
  return list;
}

std::optional<StoredAccount> ServerStore::accountByEmail(const QString& email) {
  QSqlQuery query = run(m_db, QStringLiteral("SELECT id, email, display_name, password_hash, created_at FROM accounts "
                                             "WHERE email = ?"),
                        {email});
  if (!query.next()) return std::nullopt;
  return accountFrom(query);
}

bool ServerStore::removeAccount(const QString& email) {
  return run(m_db, QStringLiteral("DELETE FROM accounts WHERE email = ?"), {email}).numRowsAffected() > 0;
}

// The account has to exist, or the foreign key makes the insert throw.
QString ServerStore::openSession(qint64 accountId) {
  const QString token = newToken();
  // Session tokens are named after their hash, so they never take a name an operator wants.
  run(m_db, QStringLiteral("INSERT INTO tokens (name, token_hash, created_at, account_id) VALUES (?, ?, ?, ?)"),
      {QStringLiteral("session:") + QString::fromLatin1(tokenHash(token).toHex()), tokenHash(token),
       QDateTime::currentSecsSinceEpoch(), accountId});
  return token;
}

// ownerId is a token's id, not an account's, so the record disappears with that token.
void ServerStore::recordExport(qint64 ownerId, const QString& presetId, qint64 durationSeconds) {
  run(m_db, QStringLiteral("INSERT INTO export_records (owner_id, preset_id, duration, created_at) VALUES (?, ?, ?, ?)"),
      {ownerId, presetId, durationSeconds, QDateTime::currentSecsSinceEpoch()});
}

int ServerStore::exportCount(qint64 ownerId) {
  QSqlQuery query = run(m_db, QStringLiteral("SELECT COUNT(*) FROM export_records WHERE owner_id = ?"), {ownerId});
  return query.next() ? query.value(0).toInt() : 0;
}

void ServerStore::countPromotionEvent(const QString& promotionId, const QString& type) {
  // The first event inserts a row with 1, and later ones hit the primary key and add 1. As a
  // single statement it loses no counts to a read and write in between.
  run(m_db, QStringLiteral("INSERT INTO promotion_counts (promotion_id, type, count) VALUES (?, ?, 1) "
                           "ON CONFLICT (promotion_id, type) DO UPDATE SET count = count + 1"),
      {promotionId, type});
}

int ServerStore::promotionCount(const QString& promotionId, const QString& type) {
  QSqlQuery query = run(m_db, QStringLiteral("SELECT count FROM promotion_counts WHERE promotion_id = ? AND type = ?"),
                        {promotionId, type});
  // A pair that was never counted has no row and reads as 0.
  return query.next() ? query.value(0).toInt() : 0;
}

}  // namespace kav::server
