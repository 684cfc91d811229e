#include "server/server_store.h"

#include "server/postgres_url.h"
#include "server/postgres_test_database.h"
#include "server/accounts/password_hash.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

namespace kav::server {
namespace {

enum class Engine { sqlite, postgresql };

// One empty database per test: a temporary folder for SQLite, a fresh database on the server
// scripts/with-postgres.sh started for PostgreSQL.
class ServerStoreTest : public testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    if (GetParam() == Engine::sqlite) {
      m_location = m_folder.path();
      return;
    }
    m_postgres.emplace();
    if (qEnvironmentVariableIsEmpty("KAV_TEST_POSTGRES_URL"))
      GTEST_SKIP() << "no PostgreSQL server: run through scripts/with-postgres.sh";
    m_location = m_postgres->url();
    ASSERT_FALSE(m_location.isEmpty());
  }

  void setStoredSchemaVersion(int version) {
    if (GetParam() == Engine::postgresql) {
      ASSERT_TRUE(runOnPostgres(m_location, QStringLiteral("UPDATE schema_version SET version = %1").arg(version)));
      return;
    }
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
      db.setDatabaseName(QDir(m_location).filePath(QStringLiteral("server.sqlite")));
      ASSERT_TRUE(db.open());
      EXPECT_TRUE(QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = %1").arg(version)));
      db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
  }

  QString m_location;

 private:
  QTemporaryDir m_folder;
  std::optional<TestPostgresDatabase> m_postgres;
};

TEST_P(ServerStoreTest, TokensAreRandomAndRevocableAndOutliveTheStore) {
  QString anaToken;
  {
    ServerStore store(m_location);
    anaToken = store.addToken(QStringLiteral("ana"));
    const QString benToken = store.addToken(QStringLiteral("ben"));
    EXPECT_TRUE(anaToken.startsWith(QLatin1String("kav_")));
    EXPECT_GE(anaToken.size(), 40);
    EXPECT_NE(anaToken, benToken);
    EXPECT_THROW(store.addToken(QStringLiteral("ana")), StoreError);
    ASSERT_EQ(store.tokens().size(), 2);
    EXPECT_EQ(store.tokens().first().name, QStringLiteral("ana"));
    EXPECT_LE(qAbs(store.tokens().first().created.secsTo(QDateTime::currentDateTimeUtc())), 60);
    EXPECT_EQ(store.ownerOf(anaToken)->name, QStringLiteral("ana"));
    EXPECT_FALSE(store.ownerOf(anaToken + "x"));
    EXPECT_FALSE(store.ownerOf(QString()));
    EXPECT_TRUE(store.revokeToken(QStringLiteral("ben")));
    EXPECT_FALSE(store.revokeToken(QStringLiteral("ben")));
    EXPECT_FALSE(store.ownerOf(benToken));
  }
  ServerStore reopened(m_location);
  EXPECT_EQ(reopened.ownerOf(anaToken)->name, QStringLiteral("ana"));
  EXPECT_EQ(reopened.tokens().size(), 1);
}

TEST_P(ServerStoreTest, AccountDeletionTakesItsRecordsAndCountsAddUp) {
  ServerStore store(m_location);
  const auto ana = *store.ownerOf(store.addToken(QStringLiteral("ana")));
  const auto ben = *store.ownerOf(store.addToken(QStringLiteral("ben")));
  store.recordExport(ana.id, QStringLiteral("reels"), 12);
  store.recordExport(ana.id, QStringLiteral("square"), 3);
  store.recordExport(ben.id, QStringLiteral("reels"), 5);
  EXPECT_EQ(store.exportCount(ana.id), 2);
  store.deleteAccount(ana.id);
  EXPECT_EQ(store.exportCount(ana.id), 0);
  EXPECT_EQ(store.exportCount(ben.id), 1);
  EXPECT_THROW(store.recordExport(ana.id, QStringLiteral("reels"), 1), StoreError);

  store.countPromotionEvent(QStringLiteral("p1"), QStringLiteral("impression"));
  store.countPromotionEvent(QStringLiteral("p1"), QStringLiteral("impression"));
  store.countPromotionEvent(QStringLiteral("p1"), QStringLiteral("click"));
  EXPECT_EQ(store.promotionCount(QStringLiteral("p1"), QStringLiteral("impression")), 2);
  EXPECT_EQ(store.promotionCount(QStringLiteral("p1"), QStringLiteral("click")), 1);
  EXPECT_EQ(store.promotionCount(QStringLiteral("p2"), QStringLiteral("click")), 0);
}

TEST_P(ServerStoreTest, TwoStoresOnOneDatabaseSeeEachOthersWrites) {
  ServerStore first(m_location);
  ServerStore second(m_location);
  const QString token = first.addToken(QStringLiteral("ana"));
  EXPECT_EQ(second.ownerOf(token)->name, QStringLiteral("ana"));
  EXPECT_THROW(second.addToken(QStringLiteral("ana")), StoreError);
  first.countPromotionEvent(QStringLiteral("p1"), QStringLiteral("click"));
  second.countPromotionEvent(QStringLiteral("p1"), QStringLiteral("click"));
  EXPECT_EQ(first.promotionCount(QStringLiteral("p1"), QStringLiteral("click")), 2);
}

// Nodes sharing a PostgreSQL database may all start at once: one migrates, the others wait.
TEST_P(ServerStoreTest, NodesStartingTogetherMigrateOnce) {
  if (GetParam() == Engine::sqlite) GTEST_SKIP() << "one SQLite file belongs to one server";
  std::atomic<int> failures = 0;
  std::vector<std::thread> nodes;
  for (int node = 0; node < 4; ++node)
    nodes.emplace_back([&] {
      try {
        ServerStore store(m_location);
        store.countPromotionEvent(QStringLiteral("p1"), QStringLiteral("click"));
      } catch (const StoreError& error) {
        ADD_FAILURE() << error.what();
        ++failures;
      }
    });
  for (std::thread& node : nodes) node.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(ServerStore(m_location).promotionCount(QStringLiteral("p1"), QStringLiteral("click")), 4);
}

TEST_P(ServerStoreTest, RefusesADatabaseFromANewerServer) {
  { ServerStore store(m_location); }
  setStoredSchemaVersion(99);
  EXPECT_THROW(ServerStore store(m_location), StoreError);
}

TEST_P(ServerStoreTest, KeepsAccountsWhoseSessionsAndRecordsGoWithThem) {
  ServerStore store(m_location);
  const qint64 ann = store.addAccount(QStringLiteral("ann@example.com"), QStringLiteral("Ann"), hashPassword(QStringLiteral("password1")));
  EXPECT_THROW(store.addAccount(QStringLiteral("ann@example.com"), QStringLiteral("Other"), "x"), StoreError);
  const QString operatorToken = store.addToken(QStringLiteral("ops"));
  const QString session = store.openSession(ann);
  const QString secondSession = store.openSession(ann);

  const auto owner = store.ownerOf(session);
  ASSERT_TRUE(owner);
  EXPECT_EQ(owner->accountId, ann);
  EXPECT_EQ(owner->name, QStringLiteral("Ann"));
  EXPECT_EQ(owner->email, QStringLiteral("ann@example.com"));
  EXPECT_FALSE(store.ownerOf(operatorToken)->accountId);
  // Sessions are not the operator's named tokens.
  ASSERT_EQ(store.tokens().size(), 1);
  EXPECT_FALSE(store.revokeToken(QStringLiteral("session:") + session));

  store.recordExport(owner->id, QStringLiteral("p"), 3);
  store.deleteAccount(owner->id);
  EXPECT_FALSE(store.accountByEmail(QStringLiteral("ann@example.com")));
  EXPECT_FALSE(store.ownerOf(session));
  EXPECT_FALSE(store.ownerOf(secondSession));
  EXPECT_EQ(store.exportCount(owner->id), 0);
  EXPECT_TRUE(store.ownerOf(operatorToken));

  store.addAccount(QStringLiteral("ben@example.com"), QStringLiteral("Ben"), "h");
  const QString benSession = store.openSession(store.accountByEmail(QStringLiteral("ben@example.com"))->id);
  EXPECT_EQ(store.accounts().size(), 1);
  EXPECT_TRUE(store.removeAccount(QStringLiteral("ben@example.com")));
  EXPECT_FALSE(store.removeAccount(QStringLiteral("ben@example.com")));
  EXPECT_FALSE(store.ownerOf(benSession));
}

INSTANTIATE_TEST_SUITE_P(Engines, ServerStoreTest, testing::Values(Engine::sqlite, Engine::postgresql),
                         [](const auto& info) {
                           return info.param == Engine::sqlite ? std::string("SQLite") : std::string("PostgreSQL");
                         });

TEST(ServerStore, TheSqliteFileHoldsNoToken) {
  QTemporaryDir folder;
  QString token;
  {
    ServerStore store(folder.path());
    token = store.addToken(QStringLiteral("ana"));
  }
  QFile file(QDir(folder.path()).filePath(QStringLiteral("server.sqlite")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_FALSE(file.readAll().contains(token.toUtf8()));
}

TEST(ServerStore, AnUnreachableOrMalformedPostgresUrlIsAClearErrorWithoutThePassword) {
  QTemporaryDir folder;
  const QString unreachable =
      QStringLiteral("postgresql://ana:s3cret@localhost/kav?host=%1&connect_timeout=5").arg(folder.path());
  try {
    ServerStore store(unreachable);
    FAIL() << "opened a database with no server";
  } catch (const StoreError& error) {
    EXPECT_NE(std::string(error.what()).find("cannot open the database"), std::string::npos) << error.what();
    EXPECT_EQ(std::string(error.what()).find("s3cret"), std::string::npos) << error.what();
  }
  for (const QString& url : {QStringLiteral("postgresql://localhost/"), QStringLiteral("postgresql://localhost/a/b"),
                             QStringLiteral("postgresql://localhost/kav?sslmode=require;password=x"),
                             QStringLiteral("postgresql://localhost/kav?options=-c%20x=y")}) {
    EXPECT_FALSE(parsePostgresUrl(url).error.isEmpty()) << url.toStdString();
    EXPECT_THROW(ServerStore store(url), StoreError) << url.toStdString();
  }
  const PostgresConnection parsed =
      parsePostgresUrl(QStringLiteral("postgresql://ana:p%40ss@db.example:6543/kav?sslmode=require"));
  EXPECT_TRUE(parsed.error.isEmpty());
  EXPECT_EQ(parsed.host, QStringLiteral("db.example"));
  EXPECT_EQ(parsed.port, 6543);
  EXPECT_EQ(parsed.user, QStringLiteral("ana"));
  EXPECT_EQ(parsed.password, QStringLiteral("p@ss"));
  EXPECT_EQ(parsed.database, QStringLiteral("kav"));
  EXPECT_EQ(parsed.options, QStringLiteral("sslmode=require"));
  EXPECT_FALSE(parsed.shownUrl.contains(QLatin1String("p@ss")));
}

}  // namespace
}  // namespace kav::server
