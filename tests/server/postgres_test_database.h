#pragma once

#include "server/postgres_url.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>
#include <gtest/gtest.h>

namespace kav::server {

// Runs one statement on the PostgreSQL database `url` names, outside the store.
inline bool runOnPostgres(const QString& url, const QString& sql) {
  const PostgresConnection connection = parsePostgresUrl(url);
  bool done = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("test-admin"));
    db.setHostName(connection.host);
    db.setUserName(connection.user);
    db.setDatabaseName(connection.database);
    done = db.open() && QSqlQuery(db).exec(sql);
    if (!done) ADD_FAILURE() << sql.toStdString() << ": " << db.lastError().text().toStdString();
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("test-admin"));
  return done;
}

// A fresh, empty database on the server scripts/with-postgres.sh started, dropped again at the
// end. `url()` is empty when no server was started.
class TestPostgresDatabase {
 public:
  TestPostgresDatabase() : m_server(qEnvironmentVariable("KAV_TEST_POSTGRES_URL")) {
    if (m_server.isEmpty()) return;
    const QString name = QStringLiteral("store_") + QUuid::createUuid().toString(QUuid::Id128);
    if (!runOnPostgres(m_server, QStringLiteral("CREATE DATABASE %1").arg(name))) return;
    m_name = name;
    QUrl url(m_server);
    url.setPath(QLatin1Char('/') + m_name);
    m_url = url.toString();
  }
  ~TestPostgresDatabase() {
    if (!m_name.isEmpty()) runOnPostgres(m_server, QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(m_name));
  }
  TestPostgresDatabase(const TestPostgresDatabase&) = delete;
  TestPostgresDatabase& operator=(const TestPostgresDatabase&) = delete;

  const QString& url() const { return m_url; }

 private:
  QString m_server;
  QString m_name;
  QString m_url;
};

}  // namespace kav::server
