/*
 * Exercises the SQLite-backed box store through its own calls and, where a case needs it, through
 * a second connection to the same file. A store opens on a folder and hands out named boxes, which
 * map keys to QVariant values. Each test works in a temporary folder of its own, and several close
 * one store and open another there, so what they read back must come from the file. The rest
 * covers refused names and schema versions, the process-wide instance and waiting for a lock.
 */
#include "core/storage/box_store.h"
#include "support/fresh_process.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace kav {
namespace {

// Text and a number side by side, so a round trip covers both inside one map.
const QVariantMap kRecord{{QStringLiteral("id"), QStringLiteral("1")}, {QStringLiteral("width"), 1080}};

// Runs raw SQL on the database file behind a store, as another program (or an older or newer
// version of ours) would.
void rawSql(const QString& path, const QString& sql) {
  {
    // The connection and its query must be gone before removeDatabase() is called, because Qt
    // warns about a connection still in use and breaks its queries. The inner block sees to that.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
    db.setDatabaseName(path);
    ASSERT_TRUE(db.open());
    QSqlQuery query(db);
    ASSERT_TRUE(query.exec(sql)) << sql.toStdString();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("raw"));
}

TEST(BoxStore, EntriesSurviveAReopenInInsertionOrder) {
  QTemporaryDir folder;
  {
    BoxStore store(folder.path());
    Box box = store.openBox(QStringLiteral("things"));
    box.put(QStringLiteral("k2"), kRecord);
    box.put(QStringLiteral("k1"), QStringLiteral("{\"as\":\"text\"}"));
    box.put(QStringLiteral("it's \"quoted\"; DROP TABLE x"), 3);
    // Putting an existing key again moves it to the end: k2 went in first but is read back last,
    // after k1 and the quoted key.
    box.put(QStringLiteral("k2"), QStringLiteral("replaced"));
    box.remove(QStringLiteral("missing"));
  }
  BoxStore store(folder.path());
  Box box = store.openBox(QStringLiteral("things"));
  EXPECT_EQ(box.keys(), (QStringList{QStringLiteral("k1"), QStringLiteral("it's \"quoted\"; DROP TABLE x"), QStringLiteral("k2")}));
  EXPECT_EQ(box.values(), (QVariantList{QStringLiteral("{\"as\":\"text\"}"), 3, QStringLiteral("replaced")}));
  EXPECT_EQ(box.get(QStringLiteral("k1")), QVariant(QStringLiteral("{\"as\":\"text\"}")));
  // A missing key gives nullopt rather than an invalid QVariant.
  EXPECT_EQ(box.get(QStringLiteral("nope")), std::nullopt);
  box.remove(QStringLiteral("k1"));
  EXPECT_EQ(box.size(), 2);
  box.clear();
  EXPECT_TRUE(box.isEmpty());
}

TEST(BoxStore, BoxesAreSeparateAndNamesCannotReachTheSql) {
  QTemporaryDir folder;
  BoxStore store(folder.path());
  store.openBox(QStringLiteral("left")).put(QStringLiteral("k"), 1);
  EXPECT_TRUE(store.openBox(QStringLiteral("right")).isEmpty());
  // Opening a box is enough to create it: "right" is listed although nothing was put there.
  EXPECT_EQ(store.boxNames(), (QStringList{QStringLiteral("left"), QStringLiteral("right")}));

  // A box name becomes part of a table name, such as box_left, which SQL cannot take as a bound
  // value, so unfit names must be refused outright. These are an empty name, one with a space, one
  // carrying SQL, one with non-ASCII letters and one of 65 characters.
  for (const QString& name : {QString(), QStringLiteral("a b"), QStringLiteral("x\"; DROP TABLE box_left; --"),
                              QStringLiteral("ünïcode"), QString(65, QLatin1Char('a'))}) {
    EXPECT_THROW(store.openBox(name), BoxStoreError) << name.toStdString();
  }
  EXPECT_EQ(store.openBox(QStringLiteral("left")).size(), 1);
}

TEST(BoxStore, SaveAllReplacesEverythingAndLaterDuplicatesWin) {
  QTemporaryDir folder;
  BoxStore store(folder.path());
  Box box = store.openBox(QStringLiteral("b"));
  box.saveAll({{QStringLiteral("old"), 1}});
  // Within one list a repeated key keeps its first position and takes its last value, so x stays
  // ahead of y but reads 3. This differs from put(), which moves a replaced key to the end.
  box.saveAll({{QStringLiteral("x"), 1}, {QStringLiteral("y"), 2}, {QStringLiteral("x"), 3}});
  EXPECT_EQ(box.entries(), (Box::Entries{{QStringLiteral("x"), 3}, {QStringLiteral("y"), 2}}));
  box.saveAll({});
  EXPECT_TRUE(box.isEmpty());
}

TEST(BoxStore, DamagedValueReadsAsInvalidWithoutHidingTheRest) {
  QTemporaryDir folder;
  QString path;
  {
    BoxStore store(folder.path());
    store.openBox(QStringLiteral("b")).put(QStringLiteral("good"), kRecord);
    path = store.databasePath();
  }
  // Box "b" lives in table box_b. The damaged row goes in after the good one, so it is the second
  // entry below.
  rawSql(path, QStringLiteral("INSERT INTO box_b (key, value) VALUES ('bad', '{not json')"));
  BoxStore store(folder.path());
  const Box::Entries entries = store.openBox(QStringLiteral("b")).entries();
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[0].second, QVariant(kRecord));
  EXPECT_FALSE(entries[1].second.isValid());
}

TEST(BoxStore, RecordsItsSchemaVersionAndRefusesANewerOne) {
  QTemporaryDir folder;
  QString path;
  {
    BoxStore store(folder.path());
    path = store.databasePath();
    QSqlQuery query(store.database());
    ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA user_version")) && query.next());
    EXPECT_EQ(query.value(0).toInt(), BoxStore::schemaVersion);
    store.openBox(QStringLiteral("b")).put(QStringLiteral("k"), 1);
  }
  // Only the version number in the file changes, to one above what this code knows; the tables
  // keep their contents.
  rawSql(path, QStringLiteral("PRAGMA user_version = %1").arg(BoxStore::schemaVersion + 1));
  EXPECT_THROW(BoxStore{folder.path()}, BoxStoreError);

  // Refusing must not have damaged anything: going back to our version opens with the data.
  rawSql(path, QStringLiteral("PRAGMA user_version = %1").arg(BoxStore::schemaVersion));
  BoxStore store(folder.path());
  EXPECT_EQ(store.openBox(QStringLiteral("b")).get(QStringLiteral("k")), QVariant(1));
}

// In a process of its own: the process-wide store is set up once and stays.
TEST(BoxStore, ProcessWideStoreMustBeInitializedFirst) {
  test::expectInFreshProcess([] {
    EXPECT_FALSE(BoxStore::isInitialized());
    // Asking for the instance before any setup is a programming error, so it throws instead of
    // opening a store somewhere.
    EXPECT_THROW(BoxStore::instance(), std::logic_error);
    QTemporaryDir folder;
    BoxStore::initialize(folder.path());
    EXPECT_EQ(BoxStore::instance().openBox(QStringLiteral("b")).size(), 0);
  });
}

TEST(BoxStore, AFailedFirstUseOpeningIsRetriedByTheNextUse) {
  QTemporaryDir folder;
  const QString path = folder.filePath(BoxStore::databaseFileName);
  {
    QFile notADatabase(path);
    ASSERT_TRUE(notADatabase.open(QIODevice::WriteOnly));
    // SQLite files begin with a fixed header, so 4096 bytes of 'x' make the opening fail.
    notADatabase.write(QByteArray(4096, 'x'));
  }
  BoxStore::initializeOnFirstUse([&] { return folder.path(); });
  // The real cause, not a claim that nobody set the store up.
  EXPECT_THROW(BoxStore::instance(), BoxStoreError);
  // The second call must try again and meet the same cause. Once the bad file is removed, the
  // third call succeeds without a new setup call.
  EXPECT_THROW(BoxStore::instance(), BoxStoreError);
  ASSERT_TRUE(QFile::remove(path));
  EXPECT_EQ(BoxStore::instance().openBox(QStringLiteral("b")).size(), 0);
  // The callback refers to the local folder, so it must not stay registered after the test.
  BoxStore::initializeOnFirstUse(nullptr);
}

// Another instance holds the database while it sets it up: opening waits for it instead of
// failing at its first statement.
TEST(BoxStore, OpeningWaitsForAnotherInstancesLock) {
  QTemporaryDir folder;
  const QString path = folder.filePath(BoxStore::databaseFileName);
  std::promise<void> locked;
  std::thread otherInstance([&] {
    {
      // A Qt SQL connection may be used only in the thread that created it, so this thread opens
      // its own.
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
      db.setDatabaseName(path);
      db.open();
      QSqlQuery query(db);
      // EXCLUSIVE takes the lock at once instead of at the first write and holds it until COMMIT.
      query.exec(QStringLiteral("BEGIN EXCLUSIVE"));
      query.exec(QStringLiteral("CREATE TABLE held (x)"));
      locked.set_value();
      // Long enough for the store to meet the lock, well inside its busy time-out.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      query.exec(QStringLiteral("COMMIT"));
      db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
  });
  // The promise is set after the lock is taken, so the store below starts opening while it is
  // held.
  locked.get_future().wait();
  std::optional<BoxStore> store;
  EXPECT_NO_THROW(store.emplace(folder.path()));
  // Joined even if opening threw, since destroying a thread that is still joinable ends the
  // process.
  otherInstance.join();
  if (store) EXPECT_EQ(store->openBox(QStringLiteral("b")).size(), 0);
}

}  // namespace
}  // namespace kav
