#pragma once

#include <QString>

namespace kav::server {

// A postgresql://user:password@host:port/database?key=value URL taken apart for Qt's QPSQL
// driver. `host` may also come as ?host=/socket/folder, as libpq allows; other keys (sslmode,
// connect_timeout, ...) go to libpq as they are. Without a password in the URL libpq reads
// PGPASSWORD or ~/.pgpass, which keeps it off the command line.
struct PostgresConnection {
  QString host;
  int port = 0;
  QString user;
  QString password;
  QString database;
  QString options;   // QPSQL's connect options: "key=value;key=value"
  QString shownUrl;  // the URL without its password, for messages
  QString error;     // set when the URL cannot be used
};

PostgresConnection parsePostgresUrl(const QString& url);

}  // namespace kav::server
