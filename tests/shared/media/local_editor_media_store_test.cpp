/*
 * Checks a store that copies picked files into the application's own folders, under names built
 * from a clock stamp and a cleaned-up file name. The naming and path rules are tested as tables,
 * without touching the disk. The other tests make real copies in a temporary folder with a clock
 * that moves only on request, so stored paths are known to the last digit. They also set two ways
 * of handling a missing file apart: one call leaves it out, while a pick fails as a whole and
 * takes its earlier copies back.
 */
#include "features/editor/await_failure.h"
#include "shared/media/local_editor_media_store.h"
#include "shared/media/original_names.h"
#include "support/fake_clock.h"
#include "support/temp_app_directories.h"
#include "video_engine/file_error.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace kav {
namespace {

// A stored name is the stamp, an underscore, the stem and the extension after the last dot. In the
// stem each run of other characters becomes one underscore, so "Summer trip (1)" turns into
// "Summer_trip_1_" and "ÆØÅ" into "_", while dots and dashes stay. An empty stem becomes "source".
// The extension is left alone, even "Ünï", and backslashes separate folders too.
TEST(LocalEditorMediaStore, StoredNamesUseASafeStemAndTheExtensionAsPicked) {
  const struct {
    const char* picked;
    const char* stored;
  } cases[] = {
      {"/home/me/Pictures/Summer trip (1).JPG", "42_Summer_trip_1_.JPG"},
      {"/x/ÆØÅ.png", "42__.png"},
      {"/x/.png", "42_source.png"},
      {"C:\\Users\\me\\my clip.final.MOV", "42_my_clip.final.MOV"},
      {"relative-name_ok", "42_relative-name_ok"},
      {"/x/a+++b---c.tar.gz", "42_a_b---c.tar.gz"},
      {"/x/café.Ünï", "42_caf_.Ünï"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LocalEditorMediaStore::storedFileName(42, QString::fromUtf8(c.picked)), QString::fromUtf8(c.stored)) << c.picked;
}

// A plain prefix test would not do: "/s/root2/x.png" begins with "/s/root" but lies outside it, so
// the match has to end at a separator. The folder counts as inside itself, and a separator at its
// end makes no difference.
TEST(LocalEditorMediaStore, InsideTestTreatsSeparatorsAlikeAndCaseExactly) {
  const struct {
    const char* path;
    const char* folder;
    bool inside;
  } cases[] = {
      {"/s/Kavendum Source Media/media/1_a.jpg", "/s/Kavendum Source Media", true},
      {"\\s\\Kavendum Source Media\\audio\\1_a.m4a", "/s/Kavendum Source Media/", true},
      {"C:\\s\\root\\x.png", "C:/s/root\\", true},
      {"/s/root", "/s/root/", true},
      {"/s/root2/x.png", "/s/root", false},
      {"/s/Root/x.png", "/s/root", false},
      {"/s/x.png", "/s/root", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LocalEditorMediaStore::isInsideDirectory(QString::fromUtf8(c.path), QString::fromUtf8(c.folder)), c.inside)
        << c.path << " in " << c.folder;
}

class LocalEditorMediaStoreFiles : public ::testing::Test {
 protected:
  // The file is closed when `file` goes out of scope, so the content is on disk before a test
  // copies it. Using a name again overwrites the earlier source.
  QString makeSource(const QString& name, const QByteArray& content = "pixels") {
    QDir(m_dirs.root()).mkpath(QStringLiteral("picked"));
    const QString path = m_dirs.root() + QStringLiteral("/picked/") + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
  }
  // Counts files only, not folders; a folder that does not exist yet counts as 0.
  qsizetype filesIn(EditorMediaStoreKind kind) const {
    return QDir(m_store.folderFor(kind)).entryList(QDir::Files).size();
  }

  test::TempAppDirectories m_dirs;
  // Stamps come from this clock: stored names begin with 1700000000123456 until a test advances
  // it. The store uses both members above it, so it has to be declared last.
  test::FakeClock m_clock{1'700'000'000'123'456};
  LocalEditorMediaStore m_store{m_dirs, m_clock};
};

TEST_F(LocalEditorMediaStoreFiles, CopiesIntoTheKindsFolderAndKeepsStoredFilesAsTheyAre) {
  const QString source = makeSource(QStringLiteral("Summer trip (1).JPG"), "jpeg bytes");
  const auto stored = QCoro::waitFor(m_store.materializePath(source, EditorMediaStoreKind::media));
  const QString expected = m_dirs.applicationSupport() + QStringLiteral("/Kavendum Source Media/media/1700000000123456_Summer_trip_1_.JPG");
  ASSERT_EQ(stored, expected);
  QFile copy(expected);
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), QByteArray("jpeg bytes"));
  // The user's own file is copied, not moved.
  EXPECT_TRUE(QFile::exists(source));

  // Already the application's copy: returned unchanged, nothing copied, whatever the kind.
  m_clock.advance(1);
  EXPECT_EQ(QCoro::waitFor(m_store.materializePath(expected, EditorMediaStoreKind::audio)), expected);
  // The clock has moved on, so a second copy would get a new name and raise one of these counts
  // instead of overwriting the first.
  EXPECT_EQ(filesIn(EditorMediaStoreKind::media), 1);
  EXPECT_EQ(filesIn(EditorMediaStoreKind::audio), 0);

  // The single advance above makes this stamp end in 457.
  const auto audio = QCoro::waitFor(m_store.materializeAudioPath(makeSource(QStringLiteral("song.mp3"))));
  EXPECT_EQ(audio, m_store.folderFor(EditorMediaStoreKind::audio) + QStringLiteral("/1700000000123457_song.mp3"));
}

TEST_F(LocalEditorMediaStoreFiles, MissingFilesAreLeftOutQuietlyInOrder) {
  const QString first = makeSource(QStringLiteral("a.png"));
  const QString second = makeSource(QStringLiteral("b.png"));
  const QString gone = m_dirs.root() + QStringLiteral("/picked/vanished.png");
  // The folder at the end of the list is left out just like the vanished file. The rest keep the
  // order of the pick, b before a, not the order in which they were made.
  const QStringList stored = QCoro::waitFor(m_store.materializeMediaPaths({second, gone, first, m_dirs.root()}));
  ASSERT_EQ(stored.size(), 2);
  EXPECT_TRUE(stored[0].endsWith(QStringLiteral("_b.png")));
  EXPECT_TRUE(stored[1].endsWith(QStringLiteral("_a.png")));
  // A single missing path gives nullopt instead of a failure, and so does having no path at all.
  EXPECT_EQ(QCoro::waitFor(m_store.materializePath(gone, EditorMediaStoreKind::audio)), std::nullopt);
  EXPECT_EQ(QCoro::waitFor(m_store.materializeAudioPath(std::nullopt)), std::nullopt);
}

TEST_F(LocalEditorMediaStoreFiles, CopyFailuresReachTheCaller) {
  // A file where the store's folder should be makes every copy impossible.
  QFile blocker(m_store.rootFolder());
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // The source exists and is readable, so the failure comes from copying and is not the quiet
  // skipping of a missing file.
  const auto failure = QCoro::waitFor(
      test::failureOf<FileError>(m_store.materializePath(makeSource(QStringLiteral("a.png")), EditorMediaStoreKind::media)));
  ASSERT_TRUE(failure.has_value());
  EXPECT_TRUE(failure->contains(m_store.rootFolder()));
}

// A pick is stored whole or not at all: the copies made before a failing file are removed, and
// the failure names the file for the user.
TEST_F(LocalEditorMediaStoreFiles, APickIsStoredWholeOrNotAtAll) {
  const QString first = makeSource(QStringLiteral("a.png"));
  const QString second = makeSource(QStringLiteral("b.png"));
  const QString gone = m_dirs.root() + QStringLiteral("/picked/vanished.png");
  const QString media = m_store.folderFor(EditorMediaStoreKind::media);
  // The second copy's name is taken by a folder, so writing it fails as a refused write would.
  ASSERT_TRUE(QDir().mkpath(media + QStringLiteral("/1700000000123456_b.png")));
  // Each row fails on its second file, so a.png comes before the failure both times. The first row
  // fails while writing, the second because the source is gone.
  const struct {
    QStringList picked;
    const char* message;
  } cases[] = {
      {{first, second}, "Could not copy \u201Cb.png\u201D. Nothing was added."},
      {{first, gone}, "Could not read \u201Cvanished.png\u201D. Nothing was added."},
  };
  for (const auto& c : cases) {
    const auto failure =
        QCoro::waitFor(test::failureOf<FileError>(m_store.materializePicked(c.picked, EditorMediaStoreKind::media)));
    // An empty optional differs from a string, so a pick that wrongly succeeded is caught here
    // too.
    EXPECT_EQ(failure, QString::fromUtf8(c.message));
    // Only the blocking folder is there: no copy of a.png, no partial file of b.png.
    EXPECT_EQ(QDir(media).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("1700000000123456_b.png")});
  }

  // The same sources can be stored after the failed attempts; the audio folder has no blocking
  // entry.
  m_clock.advance(1);
  const QStringList stored = QCoro::waitFor(m_store.materializePicked({second, first}, EditorMediaStoreKind::audio));
  ASSERT_EQ(stored.size(), 2);
  EXPECT_TRUE(stored[0].endsWith(QStringLiteral("_b.png")));
  EXPECT_TRUE(stored[1].endsWith(QStringLiteral("_a.png")));
}

// Copies keep the name they were picked under, beside their folder and across restarts; the
// copies of a failed pick leave no name behind.
TEST_F(LocalEditorMediaStoreFiles, CopiesKeepTheirOriginalNames) {
  // The stored name loses the spaces and the é, giving "brand_logo_.png", so the original cannot
  // be worked out from the copy's path and has to be kept separately.
  const QString logo = makeSource(QStringLiteral("brand logo é.png"));
  const QString song = makeSource(QStringLiteral("Song (live).mp3"));
  const QStringList media = QCoro::waitFor(m_store.materializePicked({logo}, EditorMediaStoreKind::media));
  m_clock.advance(1);
  const QStringList audio = QCoro::waitFor(m_store.materializePicked({song}, EditorMediaStoreKind::audio));
  ASSERT_EQ(media.size(), 1);
  ASSERT_EQ(audio.size(), 1);
  original_names::reset();  // as after a restart: read back from disk
  EXPECT_EQ(original_names::forPath(media[0]), QStringLiteral("brand logo é.png"));
  EXPECT_EQ(original_names::forPath(audio[0]), QStringLiteral("Song (live).mp3"));
  // A path that is not one of the copies answers with its own file name.
  EXPECT_EQ(original_names::forPath(logo), QStringLiteral("brand logo é.png"));
  // A copy made before names were kept shows its stem without the stamp.
  EXPECT_EQ(original_names::forPath(m_store.folderFor(EditorMediaStoreKind::media) + QStringLiteral("/1797339536494609_brand-logo.png")),
            QStringLiteral("brand-logo.png"));
  // The index sits beside the copies' folders, which hold only copies.
  EXPECT_TRUE(QFile::exists(m_store.rootFolder() + QLatin1Char('/') + original_names::kIndexFileName));
  EXPECT_EQ(QDir(m_store.folderFor(EditorMediaStoreKind::media)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 1);

  // A pick that fails after its first copy: that copy and its name go.
  m_clock.advance(1);
  const QString first = makeSource(QStringLiteral("first.png"));
  const QString gone = m_dirs.root() + QStringLiteral("/picked/vanished.png");
  EXPECT_TRUE(QCoro::waitFor(test::failureOf<FileError>(m_store.materializePicked({first, gone}, EditorMediaStoreKind::media))).has_value());
  // Two advances of 1 from …456 give …458. The path must be exact, since a wrong one would not
  // exist either and the check would prove nothing.
  const QString removedCopy = m_store.folderFor(EditorMediaStoreKind::media) + QStringLiteral("/1700000000123458_first.png");
  EXPECT_FALSE(QFile::exists(removedCopy));
  // Only the file on disk counts from here on, so a name removed from memory alone would still be
  // found below.
  original_names::reset();
  QFile index(m_store.rootFolder() + QLatin1Char('/') + original_names::kIndexFileName);
  ASSERT_TRUE(index.open(QIODevice::ReadOnly));
  EXPECT_FALSE(index.readAll().contains("first.png"));
}

}  // namespace
}  // namespace kav
