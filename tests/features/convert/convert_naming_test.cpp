/*
 * Checks the text rules of the converter: how a source path becomes an output name, how a folder
 * is shown, and how a result turns into a message. The functions work on strings alone, so the
 * paths need not exist, and Windows and Unix forms are tested side by side on any platform.
 */
#include "features/convert/convert_naming.h"
#include "features/convert/convert_result.h"

#include <gtest/gtest.h>

namespace kav {
namespace {

// Only the last extension is cut, then each run of other characters becomes one underscore. In
// "Été à Paris" the "É" gives "_", "t" stays and "é à " gives a single "_", hence "_t_Paris". A
// name such as ".hidden" is all extension, so its stem is empty.
TEST(ConvertNaming, StemKeepsSafeCharactersAndCollapsesEveryOtherRun) {
  const struct {
    const char* source;
    const char* stem;
  } cases[] = {
      {"/photos/My photo (1).HEIC", "My_photo_1_"},
      {"/photos/archive.tar.gz.png", "archive.tar.gz"},
      {"C:\\Users\\Ana\\Pictures\\Été à Paris.webp", "_t_Paris"},
      {"C:\\mixed/dir\\back.slash.jpg", "back.slash"},
      {"/photos/no_extension", "no_extension"},
      {"/photos/.hidden", ""},
      {"/photos/keep-these_chars.0.tiff", "keep-these_chars.0"},
      {"/photos/a  +  b!!.gif", "a_b_"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(convertedNameStem(QString::fromUtf8(c.source)), QString::fromUtf8(c.stem)) << c.source;
}

TEST(ConvertNaming, FileNameAddsStampThenCounterBeforeTheExtension) {
  EXPECT_EQ(convertedFileName(QStringLiteral("/p/My photo (1).HEIC"), 1700000000123456, ConvertFormat::jpeg),
            QStringLiteral("My_photo_1__1700000000123456.jpg"));
  EXPECT_EQ(convertedFileName(QStringLiteral("/p/photo.heic"), 42, ConvertFormat::png), QStringLiteral("photo_42.png"));
  // Without the last argument no counter is added; with 2 it follows the stamp after a hyphen.
  EXPECT_EQ(convertedFileName(QStringLiteral("/p/photo.heic"), 42, ConvertFormat::png, 2),
            QStringLiteral("photo_42-2.png"));
}

TEST(ConvertNaming, FolderDisplayNameIsLastSegmentOrWholePath) {
  EXPECT_EQ(folderDisplayName(QStringLiteral("/home/ana/Exports")), QStringLiteral("Exports"));
  EXPECT_EQ(folderDisplayName(QStringLiteral("D:\\Photos\\Out")), QStringLiteral("Out"));
  // A path ending in a separator has no last segment, so it is shown whole instead of as an empty
  // name.
  EXPECT_EQ(folderDisplayName(QStringLiteral("/home/ana/Exports/")), QStringLiteral("/home/ana/Exports/"));
  EXPECT_EQ(folderDisplayName(QStringLiteral("D:\\")), QStringLiteral("D:\\"));
}

TEST(ConvertOutcomeMessage, NamesCountsFolderAndFailures) {
  EXPECT_EQ(convertOutcomeMessage({.converted = 2, .failed = 1, .outputDir = QStringLiteral("/d/Kavendum Converted")}),
            QString::fromUtf8("Converted 2 → /d/Kavendum Converted · 1 failed"));
  EXPECT_EQ(convertOutcomeMessage({.converted = 3, .failed = 0, .outputDir = QStringLiteral("/out")}),
            QString::fromUtf8("Converted 3 → /out"));
  // Zero converted takes precedence: the four failures and the folder are left out.
  EXPECT_EQ(convertOutcomeMessage({.converted = 0, .failed = 4, .outputDir = QStringLiteral("/out")}),
            QStringLiteral("Nothing converted."));
  EXPECT_EQ(convertOutcomeMessage({}), QStringLiteral("Nothing converted."));
}

}  // namespace
}  // namespace kav
