/*
 * Checks that joining paths leaves one separator between the parts, and that executable names
 * follow the platform.
 */
#include "core/platform/paths.h"

#include <gtest/gtest.h>

using kav::paths::join;

TEST(PathsTest, JoinUsesOneSeparator) {
  const QString sep = kav::paths::separator();
  struct Case { QString dir, name, expected; };
  // An empty part adds no separator, and a trailing "/" already counts as one, even where
  // separator() returns something else.
  const Case cases[] = {
      {"a", "b", "a" + sep + "b"},
      {"a" + sep, "b", "a" + sep + "b"},
      {"a", sep + "b", "a" + sep + "b"},
      {"a" + sep, sep + "b", "a" + sep + "b"},
      {"a/", "b", "a/b"},
      {"", "b", "b"},
      {"a", "", "a"},
  };
  for (const auto& c : cases) EXPECT_EQ(join(c.dir, c.name), c.expected) << c.dir.toStdString() << " + " << c.name.toStdString();
}

TEST(PathsTest, ExecutableNameFollowsPlatform) {
#ifdef Q_OS_WIN
  EXPECT_EQ(kav::paths::executableName("ffmpeg"), "ffmpeg.exe");
#else
  EXPECT_EQ(kav::paths::executableName("ffmpeg"), "ffmpeg");
#endif
}
