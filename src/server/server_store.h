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
  QString name;

  friend bool operator==(const TokenOwner&, const TokenOwner&) = default;
};

struct TokenListing {
  QString name;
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
  // Removes the owner's token and everything recorded for it.
  void deleteAccount(qint64 ownerId);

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

  QString m_connection;
  QSqlDatabase m_db;
  bool m_postgres = false;
};

bool isPostgresUrl(const QString& location);

}  // namespace kav::server
