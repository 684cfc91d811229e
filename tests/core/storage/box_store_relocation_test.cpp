#include "core/storage/box_store_relocation.h"

#include "core/storage/box_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kav {
namespace {

class BoxStoreRelocationTest : public ::testing::Test {
 protected:
  QString oldFolder() const { return m_root.filePath(QStringLiteral("Documents")); }
  QString newFolder() const { return m_root.filePath(QStringLiteral("data/Kavendum")); }
  QString oldDatabase() const { return QDir(oldFolder()).filePath(BoxStore::databaseFileName); }
  QString newDatabase() const { return QDir(newFolder()).filePath(BoxStore::databaseFileName); }

  // A library written by this version: two boxes, a few hundred records.
  void writeLibrary(const QString& folder, int records) {
    QDir().mkpath(folder);
    BoxStore store(folder);
    Box exports = store.openBox(QStringLiteral("kavendum_library_exports"));
    for (int i = 0; i < records; ++i) exports.put(QString::number(i), QStringLiteral("{\"id\":%1}").arg(i));
    store.openBox(QStringLiteral("other")).put(QStringLiteral("k"), QStringLiteral("seven"));
  }

  QTemporaryDir m_root;
};

TEST_F(BoxStoreRelocationTest, MovesEveryRecordAndThenRemovesTheOldFiles) {
  writeLibrary(oldFolder(), 300);
  EXPECT_EQ(relocateBoxStore(oldFolder(), newFolder()), BoxStoreRelocation::moved);
  for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_FALSE(QFile::exists(oldDatabase() + suffix)) << suffix;
  EXPECT_FALSE(QFile::exists(newDatabase() + ".moving"));

  BoxStore moved(newFolder());
  Box exports = moved.openBox(QStringLiteral("kavendum_library_exports"));
  EXPECT_EQ(exports.size(), 300);
  EXPECT_EQ(exports.get(QStringLiteral("299")), QVariant(QStringLiteral("{\"id\":299}")));
  EXPECT_EQ(moved.openBox(QStringLiteral("other")).get(QStringLiteral("k")), QVariant(QStringLiteral("seven")));

  // A second start finds nothing left to move.
  EXPECT_EQ(relocateBoxStore(oldFolder(), newFolder()), BoxStoreRelocation::nothingToMove);
}

TEST_F(BoxStoreRelocationTest, NeverOverwritesOrLosesALibrary) {
  // Both places hold one: the new one is used and the old one is left alone.
  writeLibrary(oldFolder(), 3);
  writeLibrary(newFolder(), 5);
  EXPECT_EQ(relocateBoxStore(oldFolder(), newFolder()), BoxStoreRelocation::keptNewer);
  EXPECT_TRUE(QFile::exists(oldDatabase()));
  EXPECT_EQ(BoxStore(newFolder()).openBox(QStringLiteral("kavendum_library_exports")).size(), 5);

  // A file that is no database cannot be copied: it stays, and stays in use.
  QTemporaryDir other;
  const QString broken = other.filePath(QStringLiteral("old"));
  QDir().mkpath(broken);
  QFile file(QDir(broken).filePath(BoxStore::databaseFileName));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(4096, 'x'));
  file.close();
  const QString target = other.filePath(QStringLiteral("new"));
  EXPECT_EQ(boxStoreFolderAfterRelocation(broken, target), broken);
  EXPECT_TRUE(QFile::exists(file.fileName()));
  EXPECT_FALSE(QFile::exists(QDir(target).filePath(BoxStore::databaseFileName)));
  EXPECT_FALSE(QFile::exists(QDir(target).filePath(BoxStore::databaseFileName) + ".moving"));

  // Nothing at the old place, or the same place twice: nothing to do.
  EXPECT_EQ(relocateBoxStore(other.filePath(QStringLiteral("none")), target), BoxStoreRelocation::nothingToMove);
  EXPECT_EQ(relocateBoxStore(newFolder(), newFolder()), BoxStoreRelocation::nothingToMove);
}

}  // namespace
}  // namespace kav
