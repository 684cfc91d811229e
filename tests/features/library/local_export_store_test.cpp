/*
 * Exercises the box-backed export store over a real box store and preferences file in a temporary
 * folder: saving, loading newest first, dropping unreadable entries, taking over records from the
 * legacy preferences key, and the holder that opens a store on demand. Several cases open another
 * store over the same folder, so what they check has passed through the files' owners and not just
 * one store object.
 */
#include "core/storage/preference_keys.h"
#include "features/editor/await_failure.h"
#include "gallery_fixtures.h"

#include <QCoro/QCoroTask>
#include <gtest/gtest.h>

namespace kav {
namespace {

using test::exportRecord;

class LocalExportStoreTest : public ::testing::Test {
 protected:
  // Each call builds a new store over the same boxes and preferences, so the legacy key is looked
  // at again each time.
  std::unique_ptr<BoxLocalExportStore> open() { return BoxLocalExportStore::open(m_library.boxes(), m_library.preferences()); }

  test::LibraryFolder m_library;
};

TEST_F(LocalExportStoreTest, SavesAndLoadsNewestFirstWithoutNullMembers) {
  auto store = open();
  const auto older = exportRecord(100, QStringLiteral("/v/a.mp4"));
  const auto newer = exportRecord(300, QStringLiteral("/v/b.mp4"));
  auto withThumbnail = exportRecord(200, QStringLiteral("/v/c.mp4"));
  withThumbnail.thumbnailPath = QStringLiteral("/v/c.jpg");
  // Shares its id with the older record and comes later in the saved list, so it wins: the load
  // returns 300, 200 and then this one for 100.
  auto replacement = older;
  replacement.preset = QStringLiteral("Square Post");
  QCoro::waitFor(store->saveAll({older, newer, withThumbnail, replacement}));

  EXPECT_EQ(QCoro::waitFor(open()->load()), (QList<LocalExportRecord>{newer, withThumbnail, replacement}));
  // Entries are keyed by record id. The box is read directly because a loaded record would not
  // show whether the thumbnail was left out or stored as null.
  const QVariantMap stored = m_library.libraryBox().get(QStringLiteral("300"))->toMap();
  EXPECT_FALSE(stored.contains(QStringLiteral("thumbnailPath")));
  EXPECT_EQ(stored.value(QStringLiteral("width")), QVariant(1080));
  EXPECT_EQ(m_library.libraryBox().get(QStringLiteral("200"))->toMap().value(QStringLiteral("thumbnailPath")),
            QVariant(QStringLiteral("/v/c.jpg")));
}

TEST_F(LocalExportStoreTest, UnreadableEntriesAreDroppedAndRemovedTextEntriesAreRead) {
  auto store = open();
  Box box = m_library.libraryBox();
  const auto good = exportRecord(100, QStringLiteral("/v/a.mp4"));
  const auto asText = exportRecord(200, QStringLiteral("/v/b.mp4"));
  // Right in all but one member: a width stored as text makes the whole entry unreadable.
  QVariantMap widthAsText = exportRecord(300, QStringLiteral("/v/c.mp4")).toStorageValue().toMap();
  widthAsText.insert(QStringLiteral("width"), QStringLiteral("1080"));
  box.put(good.id, QVariant::fromValue(good.toStorageValue()));
  // JSON text instead of a map is the other stored form that load() accepts.
  box.put(asText.id, QString::fromUtf8(json::write(QVariant::fromValue(asText.toJson()))));
  box.put(QStringLiteral("300"), widthAsText);
  box.put(QStringLiteral("400"), 42);
  box.put(QStringLiteral("500"), QStringLiteral("{not json"));
  box.put(QStringLiteral("600"), QStringLiteral("[1,2]"));

  EXPECT_EQ(QCoro::waitFor(store->load()), (QList<LocalExportRecord>{asText, good}));
  // Loading has also rewritten the box: the four unreadable entries are gone and the keys stand
  // newest first.
  EXPECT_EQ(box.keys(), (QStringList{QStringLiteral("200"), QStringLiteral("100")}));
  // The rewrite stores maps, so the text entry is now an ordinary one.
  EXPECT_EQ(box.get(QStringLiteral("200"))->typeId(), QMetaType::QVariantMap);
}

TEST_F(LocalExportStoreTest, LegacyRecordsMoveIntoTheBoxOnce) {
  const auto a = exportRecord(100, QStringLiteral("/v/a.mp4"));
  const auto b = exportRecord(200, QStringLiteral("/v/b.mp4"));
  QVariantMap broken = a.toJson().toMap();
  broken.insert(QStringLiteral("durationSeconds"), QStringLiteral("10"));
  // Two good records surround three kinds of unreadable entry: text that is not JSON, JSON that is
  // not an object, and an object with a wrongly typed member. The bad ones must not stop the good
  // ones from moving.
  const QStringList legacy{QString::fromUtf8(json::write(QVariant::fromValue(a.toJson()))), QStringLiteral("not json"),
                           QStringLiteral("[]"), QString::fromUtf8(json::write(broken)),
                           QString::fromUtf8(json::write(QVariant::fromValue(b.toJson())))};
  m_library.preferences().setValue(preference_keys::legacyExports, legacy);

  EXPECT_EQ(QCoro::waitFor(open()->load()), (QList<LocalExportRecord>{b, a}));
  EXPECT_FALSE(m_library.preferences().contains(preference_keys::legacyExports));

  // The box holds records now: a key appearing again is not read or removed.
  m_library.preferences().setValue(preference_keys::legacyExports, QStringList{legacy[0]});
  open();
  EXPECT_TRUE(m_library.preferences().contains(preference_keys::legacyExports));
  EXPECT_EQ(m_library.libraryBox().size(), 2);
}

TEST_F(LocalExportStoreTest, LegacyKeyWithNothingReadableIsRemovedButAnEmptyListStays) {
  m_library.preferences().setValue(preference_keys::legacyExports, QStringList{});
  open();
  EXPECT_TRUE(m_library.preferences().contains(preference_keys::legacyExports));

  // An object without members is valid JSON but no record, so the list has an entry and still
  // nothing to move.
  m_library.preferences().setValue(preference_keys::legacyExports, QStringList{QStringLiteral("{}")});
  // Opening alone deals with the key; it is gone after this call without any load().
  open();
  EXPECT_FALSE(m_library.preferences().contains(preference_keys::legacyExports));
  EXPECT_TRUE(m_library.libraryBox().isEmpty());
}

TEST(LocalExportStoreHolder, OpensOnceAndRetriesAfterAFailedOpening) {
  // Declared before the holder, so the boxes and preferences outlast the store that the holder
  // owns.
  test::LibraryFolder library;
  int openings = 0;
  LocalExportStoreHolder holder([&]() -> std::unique_ptr<LocalExportStore> {
    if (++openings == 1) throw BoxStoreError(QStringLiteral("disk unavailable"));
    return BoxLocalExportStore::open(library.boxes(), library.preferences());
  });
  // The opener's exception comes out of the awaited task. The holder does not keep the failure, so
  // the next call runs the opener again.
  EXPECT_EQ(QCoro::waitFor(test::failureOf<BoxStoreError>(holder.store())), QStringLiteral("disk unavailable"));
  LocalExportStore* first = QCoro::waitFor(holder.store());
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(QCoro::waitFor(holder.store()), first);
  // One failed and one successful opening; the last store() call returned the same pointer without
  // a third.
  EXPECT_EQ(openings, 2);
}

}  // namespace
}  // namespace kav
