/*
 * Exercises the SQLite-backed store through its public calls, each test in a temporary folder of
 * its own. Tokens, export records and promotion counters are written and read back. Two tests also
 * go to server.sqlite directly, one to read its bytes and one to change its version, and their
 * inner scopes destroy the first store before the file is touched and a new store opens it.
 */
#include "server/server_store.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kav::server {
namespace {

TEST(ServerStore, TokensAreRandomKeptOnlyAsHashesAndRevocable) {
  QTemporaryDir folder;
  QString anaToken;
  {
    ServerStore store(folder.path());
    anaToken = store.addToken(QStringLiteral("ana"));
    const QString benToken = store.addToken(QStringLiteral("ben"));
    EXPECT_TRUE(anaToken.startsWith(QLatin1String("kav_")));
    EXPECT_GE(anaToken.size(), 40);
    EXPECT_NE(anaToken, benToken);
    EXPECT_THROW(store.addToken(QStringLiteral("ana")), StoreError);
    ASSERT_EQ(store.tokens().size(), 2);
    EXPECT_EQ(store.tokens().first().name, QStringLiteral("ana"));
    EXPECT_EQ(store.ownerOf(anaToken)->name, QStringLiteral("ana"));
    EXPECT_FALSE(store.ownerOf(anaToken + "x"));
    EXPECT_FALSE(store.ownerOf(QString()));
    EXPECT_TRUE(store.revokeToken(QStringLiteral("ben")));
    // A second revocation finds nothing and reports false rather than throwing, unlike adding a
    // duplicate name.
    EXPECT_FALSE(store.revokeToken(QStringLiteral("ben")));
    EXPECT_FALSE(store.ownerOf(benToken));
  }
  QFile file(QDir(folder.path()).filePath(QStringLiteral("server.sqlite")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The token text handed out must not appear in the raw database bytes, although the reopened
  // store still recognises the token.
  EXPECT_FALSE(file.readAll().contains(anaToken.toUtf8()));
  ServerStore reopened(folder.path());
  EXPECT_EQ(reopened.ownerOf(anaToken)->name, QStringLiteral("ana"));
}

TEST(ServerStore, AccountDeletionTakesItsRecordsAndCountsAddUp) {
  QTemporaryDir folder;
  ServerStore store(folder.path());
  // This is a copy, so ana.id can still be used for the count after the account is deleted.
  const auto ana = *store.ownerOf(store.addToken(QStringLiteral("ana")));
  const auto ben = *store.ownerOf(store.addToken(QStringLiteral("ben")));
  store.recordExport(ana.id, QStringLiteral("reels"), 12);
  store.recordExport(ana.id, QStringLiteral("square"), 3);
  store.recordExport(ben.id, QStringLiteral("reels"), 5);
  EXPECT_EQ(store.exportCount(ana.id), 2);
  store.deleteAccount(ana.id);
  EXPECT_EQ(store.exportCount(ana.id), 0);
  EXPECT_EQ(store.exportCount(ben.id), 1);

  store.countPromotionEvent(QStringLiteral("p1"), QStringLiteral("impression"));
  store.countPromotionEvent(QStringLiteral("p1"), QStringLiteral("impression"));
  store.countPromotionEvent(QStringLiteral("p1"), QStringLiteral("click"));
  EXPECT_EQ(store.promotionCount(QStringLiteral("p1"), QStringLiteral("impression")), 2);
  EXPECT_EQ(store.promotionCount(QStringLiteral("p1"), QStringLiteral("click")), 1);
  EXPECT_EQ(store.promotionCount(QStringLiteral("p2"), QStringLiteral("click")), 0);
}

TEST(ServerStore, RefusesADatabaseFromANewerServer) {
  QTemporaryDir folder;
  { ServerStore store(folder.path()); }
  {
    // The separate connection name keeps this handle from becoming Qt's default connection.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
    db.setDatabaseName(QDir(folder.path()).filePath(QStringLiteral("server.sqlite")));
    ASSERT_TRUE(db.open());
    QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 99"));
    db.close();
  }
  // Qt wants a connection removed only once no QSqlDatabase object uses it, hence the scope that
  // ends db first.
  QSqlDatabase::removeDatabase(QStringLiteral("newer"));
  EXPECT_THROW(ServerStore store(folder.path()), StoreError);
}

}  // namespace
}  // namespace kav::server
