#pragma once

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <stdexcept>

namespace kav::server {

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TokenOwner {
  qint64 id = 0;
  QString name;  // the account's display name for a signed-in session
  // Set for sessions opened by signing in to an account.
  std::optional<qint64> accountId;
  QString email;

  friend bool operator==(const TokenOwner&, const TokenOwner&) = default;
};

struct TokenListing {
  QString name;
  QDateTime created;
};

struct StoredAccount {
  qint64 id = 0;
  QString email;
  QString displayName;
  QByteArray passwordHash;
  QDateTime created;
};

// The server's database: session tokens (only their SHA-256 is kept, so a copy of the database
// does not hand out sessions), export records and promotion counts. SQLite in a folder for one
// machine, or PostgreSQL shared by several nodes; both hold the same tables.
class ServerStore {
 public:
  // `location` is a postgresql:// URL, or a folder whose server.sqlite is opened or created.
  // Throws StoreError.
  explicit ServerStore(const QString& location);
  ~ServerStore();
  ServerStore(const ServerStore&) = delete;
  ServerStore& operator=(const ServerStore&) = delete;

  // A new random token for `name`; throws StoreError when the name is taken.
  QString addToken(const QString& name);
  QList<TokenListing> tokens();
  // False when no token has that name.
  bool revokeToken(const QString& name);
  // The owner of a presented token, if it is current.
  std::optional<TokenOwner> ownerOf(const QString& token);
  // Removes the owner's token and everything recorded for it; for a signed-in session, the
  // whole account with all its sessions.
  void deleteAccount(qint64 ownerId);

  // `email` in its normalized form. Throws StoreError when the address has an account already.
  qint64 addAccount(const QString& email, const QString& displayName, const QByteArray& passwordHash);
  QList<StoredAccount> accounts();
  std::optional<StoredAccount> accountByEmail(const QString& email);
  // False when no account has that address.
  bool removeAccount(const QString& email);
  // A new session token for a signed-in account.
  QString openSession(qint64 accountId);

  void recordExport(qint64 ownerId, const QString& presetId, qint64 durationSeconds);
  int exportCount(qint64 ownerId);

  void countPromotionEvent(const QString& promotionId, const QString& type);
  int promotionCount(const QString& promotionId, const QString& type);

 private:
  void openSqlite(const QString& folder);
  void openPostgres(const QString& url);
  void migrate();
  int schemaVersion();
  void setSchemaVersion(int version);
  QString newToken();

  QString m_connection;
  QSqlDatabase m_db;
  bool m_postgres = false;
};

bool isPostgresUrl(const QString& location);

}  // namespace kav::server
