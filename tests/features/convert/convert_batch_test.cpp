/*
 * Runs whole conversion jobs on real image files and checks the tallies, the files written and the
 * outcome text. Sources are made in one temporary folder, while results land below the downloads
 * folder of a separate temporary directory set, so listing the output never picks up an input. The
 * clock handed to the job decides the file names: the ticking one gives every reading its own
 * stamp, and a fixed one makes names predictable or forces them to collide. The later tests block
 * folders by putting a plain file where a directory is needed, and follow the fallback from chosen
 * folder to downloads to documents.
 */
#include "features/convert/convert_batch.h"
#include "features/convert/convert_result.h"
#include "image_fixtures.h"
#include "support/fake_clock.h"
#include "support/temp_app_directories.h"

#include <QCryptographicHash>
#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kav {
namespace {

using test::FakeClock;
using test::TempAppDirectories;

// Clock that moves one microsecond per reading, like a real one on a fast machine.
class TickingClock final : public Clock {
 public:
  // The post-increment hands out the current value first, so two readings in a row differ by
  // exactly one and names built from them cannot clash.
  qint64 nowMicroseconds() const override { return m_next++; }

 private:
  // Mutable because the clock interface makes reading const, yet every reading has to advance the
  // value.
  mutable qint64 m_next = 1'700'000'000'000'000;
};

// An unreadable path hashes as empty bytes, because readBytes returns an empty array for it. A
// missing source therefore has a stable fingerprint too and can stay in the before and after
// comparison.
QByteArray fingerprint(const QString& path) {
  return QCryptographicHash::hash(test::readBytes(path), QCryptographicHash::Sha256);
}

// Sorted by name so that tests can compare with a literal list. A folder that does not exist gives
// an empty list.
QStringList filesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files, QDir::Name);
}

class ConvertBatch : public ::testing::Test {
 protected:
  // Uses EXPECT because the ASSERT macros return without a value and do not compile here. If
  // writing fails, the test is marked failed and goes on with an empty path.
  QString source(const QString& name, const char* format, QSize size = {64, 48}) {
    const QString path = test::writeImageFile(m_sources.path(), name, test::patternImage(size.width(), size.height()), format);
    EXPECT_FALSE(path.isEmpty()) << name.toStdString();
    return path;
  }
  // Only builds the path and creates nothing, so a test can also use it to check that the folder
  // is absent.
  QString defaultFolder() const { return QDir(m_dirs.downloads()).filePath(QStringLiteral("Kavendum Converted")); }

  QTemporaryDir m_sources;
  TempAppDirectories m_dirs;
  TickingClock m_clock;
};

TEST_F(ConvertBatch, MixedBatchConvertsReadableImagesCountsTheRestAndLeavesSourcesAlone) {
  const QString heic = test::writeHeicFile(m_sources.path(), QStringLiteral("phone.heic"), test::patternImage(64, 48));
  ASSERT_FALSE(heic.isEmpty());
  // Six entries are readable: a.png, phone.heic, b.webp, c.tiff, d.bmp and e.gif. The other four
  // fail for different reasons: wrong content, no content, too many pixels and no file. Bad
  // entries sit between good ones, so a job that stopped at its first failure would convert only
  // two.
  const QStringList paths = {
      source(QStringLiteral("a.png"), "png"),
      heic,
      test::writeBytes(m_sources.path(), QStringLiteral("broken.jpg"), "not really a jpeg"),
      source(QStringLiteral("b.webp"), "webp"),
      test::writeBytes(m_sources.path(), QStringLiteral("empty.png"), {}),
      source(QStringLiteral("c.tiff"), "tiff"),
      source(QStringLiteral("d.bmp"), "bmp"),
      source(QStringLiteral("e.gif"), "gif"),
      test::writeBytes(m_sources.path(), QStringLiteral("huge.png"), test::hugePngBytes()),
      m_sources.filePath(QStringLiteral("missing.jpg")),
  };
  std::vector<QByteArray> before;
  for (const QString& p : paths) before.push_back(fingerprint(p));

  const ConvertResult result = runConvertJob({.paths = paths, .format = ConvertFormat::jpeg}, m_dirs, m_clock);

  EXPECT_EQ(result, (ConvertResult{.converted = 6, .failed = 4, .outputDir = defaultFolder()}));
  const QStringList written = filesIn(result.outputDir);
  ASSERT_EQ(written.size(), 6);
  // Every readable source is 64x48, so one size check fits all six outputs.
  for (const QString& name : written) {
    EXPECT_TRUE(name.endsWith(QStringLiteral(".jpg"))) << name.toStdString();
    QImageReader reader(QDir(result.outputDir).filePath(name));
    EXPECT_EQ(reader.format(), "jpeg") << name.toStdString();
    EXPECT_EQ(reader.size(), QSize(64, 48)) << name.toStdString();
  }
  for (qsizetype i = 0; i < paths.size(); ++i) EXPECT_EQ(fingerprint(paths[i]), before[size_t(i)]) << paths[i].toStdString();
}

// The job asks the stop callback between images and reports progress after each one. Setting the
// flag during report 2 lets that image count as converted and keeps the third from starting.
TEST_F(ConvertBatch, CancelStopsBetweenImagesKeepingTheConvertedOnes) {
  const QStringList paths = {source(QStringLiteral("a.png"), "png"), source(QStringLiteral("b.png"), "png"),
                             source(QStringLiteral("c.png"), "png"), source(QStringLiteral("d.png"), "png")};
  QList<std::pair<int, int>> ended;
  bool stop = false;
  const ConvertResult result = runConvertJob(
      {.paths = paths, .format = ConvertFormat::png}, m_dirs, m_clock, [&stop] { return stop; },
      [&](int done, int total) {
        ended.append({done, total});
        stop = done == 2;  // the user presses Cancel while the second image converts
      });

  EXPECT_EQ(ended, (QList<std::pair<int, int>>{{1, 4}, {2, 4}}));
  EXPECT_EQ(result.converted, 2);
  EXPECT_EQ(result.failed, 0);
  // The images not done are c.png and d.png, in their original order.
  EXPECT_EQ(result.notDonePaths, paths.mid(2));
  EXPECT_EQ(filesIn(result.outputDir).size(), 2);
  EXPECT_EQ(convertOutcomeMessage(result),
            QStringLiteral("Converted 2 \u2192 %1 \u00B7 2 not done").arg(result.outputDir));

  // Cancelled before the first image: nothing written, everything not done.
  const ConvertResult none =
      runConvertJob({.paths = paths, .format = ConvertFormat::png}, m_dirs, m_clock, [] { return true; });
  EXPECT_EQ(none.converted, 0);
  EXPECT_EQ(none.notDonePaths, paths);
  EXPECT_EQ(convertOutcomeMessage(none), QStringLiteral("Conversion cancelled \u00B7 4 not done"));
  // The two files come from the first run; the cancelled one added none.
  EXPECT_EQ(filesIn(result.outputDir).size(), 2);
}

TEST_F(ConvertBatch, PngRunKeepsTransparencyAndTheSanitisedName) {
  // With a fixed clock the whole name is known: "My photo (1)" becomes "My_photo_1_", then an
  // underscore and the stamp follow, which gives the double underscore.
  FakeClock clock(1'700'000'000'123'456);
  const QString path = source(QStringLiteral("My photo (1).PNG"), "png", {20, 10});
  const ConvertResult result = runConvertJob({.paths = {path}, .format = ConvertFormat::png}, m_dirs, clock);
  ASSERT_EQ(result.converted, 1);
  EXPECT_EQ(filesIn(result.outputDir), QStringList{QStringLiteral("My_photo_1__1700000000123456.png")});
  const QImage back(QDir(result.outputDir).filePath(QStringLiteral("My_photo_1__1700000000123456.png")));
  // The top left 5x2 pixels of this 20x10 pattern are fully transparent but still carry colours,
  // and the comparison covers those too. Both sides need the same pixel format, since images in
  // different formats do not compare equal.
  EXPECT_EQ(back.convertToFormat(QImage::Format_RGBA8888), test::patternImage(20, 10));
}

TEST_F(ConvertBatch, SameNameInTheSameMicrosecondGetsACounterInsteadOfReplacing) {
  // Both sources have the stem "photo" and the clock stands at 777, so both ask for photo_777.jpg,
  // which is already taken.
  FakeClock clock(777);
  const QString heic = test::writeHeicFile(m_sources.path(), QStringLiteral("photo.heic"), test::patternImage(64, 48));
  ASSERT_FALSE(heic.isEmpty());
  const QString png = source(QStringLiteral("photo.png"), "png", {30, 30});
  // A file from an earlier run already holds the plain name.
  QDir().mkpath(defaultFolder());
  const QString earlier = test::writeBytes(defaultFolder(), QStringLiteral("photo_777.jpg"), "earlier result");

  const ConvertResult result = runConvertJob({.paths = {heic, png}, .format = ConvertFormat::jpeg}, m_dirs, clock);

  EXPECT_EQ(result.converted, 2);
  // The plain name comes last because '-' sorts before '.'.
  EXPECT_EQ(filesIn(result.outputDir),
            (QStringList{QStringLiteral("photo_777-1.jpg"), QStringLiteral("photo_777-2.jpg"), QStringLiteral("photo_777.jpg")}));
  EXPECT_EQ(test::readBytes(earlier), QByteArray("earlier result"));
  // The different picture sizes show which source got which counter: the HEIC came first and took
  // 1, the PNG took 2.
  EXPECT_EQ(QImageReader(QDir(result.outputDir).filePath(QStringLiteral("photo_777-1.jpg"))).size(), QSize(64, 48));
  EXPECT_EQ(QImageReader(QDir(result.outputDir).filePath(QStringLiteral("photo_777-2.jpg"))).size(), QSize(30, 30));
}

TEST_F(ConvertBatch, OutputFolderIsChosenOrDefaultWithFallbacks) {
  QTemporaryDir scratch;
  const QString aFile = test::writeBytes(scratch.path(), QStringLiteral("plain-file"), "x");
  const QString nested = QDir(scratch.path()).filePath(QStringLiteral("new/deeper/out"));

  // Three missing levels have to be created here, not just the last one.
  EXPECT_EQ(resolveConvertOutputDir(nested, m_dirs), nested);
  EXPECT_TRUE(QFileInfo(nested).isDir());
  // A folder that cannot exist (its parent is a file) falls back to Downloads.
  EXPECT_EQ(resolveConvertOutputDir(QDir(aFile).filePath(QStringLiteral("sub")), m_dirs), defaultFolder());
  EXPECT_EQ(resolveConvertOutputDir(std::nullopt, m_dirs), defaultFolder());
  EXPECT_TRUE(QFileInfo(defaultFolder()).isDir());
}

// Directories whose downloads folder is unknown or unusable.
class BrokenDownloads final : public AppDirectories {
 public:
  // Only downloads and documents matter to the folder fallback; the other locations return empty
  // strings.
  BrokenDownloads(QString downloads, QString documents) : m_downloads(std::move(downloads)), m_documents(std::move(documents)) {}
  QString documents() const override { return m_documents; }
  QString downloads() const override { return m_downloads; }
  QString temporary() const override { return {}; }
  QString applicationSupport() const override { return {}; }
  QString videos() const override { return {}; }

 private:
  QString m_downloads, m_documents;
};

// Covers both ways downloads can fail: an empty path, and a path occupied by a plain file. The
// Docs folder does not exist beforehand either, so the fallback has to create it along with the
// subfolder.
TEST_F(ConvertBatch, DefaultFolderFallsBackToDocuments) {
  QTemporaryDir scratch;
  const QString documents = QDir(scratch.path()).filePath(QStringLiteral("Docs"));
  const QString expected = QDir(documents).filePath(QStringLiteral("Kavendum Converted"));
  const QString aFile = test::writeBytes(scratch.path(), QStringLiteral("Downloads"), "a file where a folder should be");

  EXPECT_EQ(defaultConvertOutputDir(BrokenDownloads(QString(), documents)), expected);
  EXPECT_EQ(defaultConvertOutputDir(BrokenDownloads(aFile, documents)), expected);
  EXPECT_TRUE(QFileInfo(expected).isDir());
}

TEST_F(ConvertBatch, NoWritableFolderFailsEveryImageWithoutStopping) {
  QTemporaryDir scratch;
  const QString aFile = test::writeBytes(scratch.path(), QStringLiteral("blocker"), "x");
  // Chosen folder, downloads and documents all lie below the same plain file, so none of them can
  // be created. The result still names the documents folder, the last fallback.
  const BrokenDownloads nowhere(QDir(aFile).filePath(QStringLiteral("dl")), QDir(aFile).filePath(QStringLiteral("docs")));
  const QStringList paths = {source(QStringLiteral("a.png"), "png"), source(QStringLiteral("b.png"), "png")};

  const ConvertResult result =
      runConvertJob({.paths = paths, .format = ConvertFormat::png, .outputDir = QDir(aFile).filePath(QStringLiteral("o"))},
                    nowhere, m_clock);

  EXPECT_EQ(result.converted, 0);
  EXPECT_EQ(result.failed, 2);
  EXPECT_EQ(result.outputDir, QDir(aFile).filePath(QStringLiteral("docs/Kavendum Converted")));
}

// Without paths the result equals a default one, and the output folder must not be created as a
// side effect.
TEST_F(ConvertBatch, EmptyJobTouchesNothing) {
  EXPECT_EQ(runConvertJob({}, m_dirs, m_clock), ConvertResult{});
  EXPECT_FALSE(QFileInfo::exists(defaultFolder()));
}

}  // namespace
}  // namespace kav
