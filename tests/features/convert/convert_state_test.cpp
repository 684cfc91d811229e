/*
 * Checks the immutable-style state of the convert screen: its defaults, how changed copies are
 * made, and the text belonging to each format.
 */
#include "features/convert/convert_state.h"

#include <gtest/gtest.h>

namespace kav {
namespace {

TEST(ConvertState, StartsEmptyAsJpegWithDefaultFolder) {
  const ConvertState state;
  EXPECT_TRUE(state.paths.isEmpty());
  EXPECT_FALSE(state.hasImages());
  EXPECT_EQ(state.format, ConvertFormat::jpeg);
  EXPECT_FALSE(state.outputDir.has_value());
  EXPECT_FALSE(state.outputDirName.has_value());
}

// Fields left out of the change set keep their value. An absent folder therefore cannot mean
// "remove it", which is why a separate clear flag exists.
TEST(ConvertState, CopyWithChangesOnlyNamedFieldsAndClearDropsBothFolderFields) {
  const ConvertState base;
  const ConvertState picked = base.copyWith({.paths = QStringList{QStringLiteral("/a.png")},
                                             .format = ConvertFormat::png,
                                             .outputDir = QStringLiteral("/out/x"),
                                             .outputDirName = QStringLiteral("x")});
  EXPECT_TRUE(picked.hasImages());
  EXPECT_EQ(picked.format, ConvertFormat::png);
  EXPECT_EQ(picked.outputDir, QStringLiteral("/out/x"));
  EXPECT_EQ(picked.outputDirName, QStringLiteral("x"));
  // An empty change set must give an equal copy, so callers can detect a real change by comparing
  // states.
  EXPECT_EQ(picked.copyWith({}), picked);

  const ConvertState cleared = picked.copyWith({.clearOutputDir = true});
  // Path and display name go together; a name left behind would label a folder that is no longer
  // chosen.
  EXPECT_FALSE(cleared.outputDir.has_value());
  EXPECT_FALSE(cleared.outputDirName.has_value());
  EXPECT_EQ(cleared.paths, picked.paths);
  EXPECT_EQ(cleared.format, ConvertFormat::png);
  EXPECT_NE(cleared, picked);
}

// The JPEG extension is the short "jpg" while the label has four letters, so neither can be
// derived from the other.
TEST(ConvertFormat, ExtensionsAndLabels) {
  EXPECT_EQ(extensionFor(ConvertFormat::jpeg), QStringLiteral("jpg"));
  EXPECT_EQ(extensionFor(ConvertFormat::png), QStringLiteral("png"));
  EXPECT_EQ(labelFor(ConvertFormat::jpeg), QStringLiteral("JPEG"));
  EXPECT_EQ(labelFor(ConvertFormat::png), QStringLiteral("PNG"));
}

}  // namespace
}  // namespace kav
