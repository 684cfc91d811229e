// The media probe on the real ffprobe and ffmpeg. Each test has a tool locator of its own, so
// what one test finds (or misses) is not remembered into another.
#include "desktop_media_probe.h"
#include "media_fixtures.h"
#include "tool_locator.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <chrono>
#include <gtest/gtest.h>

namespace kav::test {
namespace {

struct Probe {
  engine::ToolLocator locator;
  DesktopMediaProbe probe{locator, std::chrono::seconds(30)};
  std::optional<int> duration(const QString& path) { return QCoro::waitFor(probe.durationSeconds(path)); }
};

// The search path for the test's length, restored after.
class SearchPath {
 public:
  explicit SearchPath(const QString& path) : m_saved(qgetenv("PATH")) { qputenv("PATH", path.toLocal8Bit()); }
  ~SearchPath() { qputenv("PATH", m_saved); }

 private:
  QByteArray m_saved;
};

TEST(MediaProbeTest, NoToolMeansNoDurationUntilOneIsInstalled) {
  const QString file = MediaFixtures::silenceWav(3);
  Probe probe;
  {
    QTemporaryDir empty;
    SearchPath none(empty.path());
    EXPECT_EQ(probe.duration(file), std::nullopt);
    EXPECT_EQ(probe.duration(file), std::nullopt);
  }
  EXPECT_EQ(probe.duration(file), 3);
}

TEST(MediaProbeTest, RoundsToWholeSeconds) {
  Probe probe;
  EXPECT_EQ(probe.duration(MediaFixtures::silenceWav(12.5)), 13);
  EXPECT_EQ(probe.duration(MediaFixtures::silenceWav(12.49)), 12);
  EXPECT_EQ(probe.duration(MediaFixtures::silenceWav(0.4)), 0);
  EXPECT_EQ(probe.duration(MediaFixtures::clipWithSound()), 2);
}

TEST(MediaProbeTest, UnreadableFilesHaveNoDurationMetadataOrFrame) {
  QTemporaryDir scratch;
  const QString text = scratch.filePath(QStringLiteral("notes.txt"));
  QFile file(text);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("just some words\n");
  file.close();
  Probe probe;
  for (const QString& path : {text, scratch.filePath(QStringLiteral("missing.mp4"))}) {
    EXPECT_EQ(probe.duration(path), std::nullopt);
    EXPECT_EQ(QCoro::waitFor(probe.probe.videoMetadata(path)), std::nullopt);
    const QString frame = scratch.filePath(QStringLiteral("frame.jpg"));
    EXPECT_FALSE(QCoro::waitFor(probe.probe.writeFirstFrame(path, QSize(40, 30), frame)));
  }
  // A sound file is no video.
  EXPECT_EQ(QCoro::waitFor(probe.probe.videoMetadata(MediaFixtures::tone3s())), std::nullopt);
}

TEST(MediaProbeTest, ReadsAVideoAndDrawsItsFirstFrame) {
  QTemporaryDir scratch;
  Probe probe;
  EXPECT_EQ(QCoro::waitFor(probe.probe.videoMetadata(MediaFixtures::clipWithSound())),
            (VideoMetadata{.width = 64, .height = 112, .durationSeconds = 2.0, .hasAudio = true, .pictureSeconds = 2.0}));
  const QString frame = scratch.filePath(QStringLiteral("frame.jpg"));
  ASSERT_TRUE(QCoro::waitFor(probe.probe.writeFirstFrame(MediaFixtures::silentClip(), QSize(40, 30), frame)));
  EXPECT_EQ(QImage(frame).size(), QSize(40, 30));
}

TEST(ToolLocatorTest, TheDataFolderFirstThenTheSearchPathEachOnce) {
  QTemporaryDir folder;
  const QString onPath = writeScript(folder.path(), QStringLiteral("ffprobe"), QStringLiteral("exit 0"));
  writeScript(folder.path(), QStringLiteral("not-executable"), QString());
  QFile::setPermissions(folder.filePath(QStringLiteral("not-executable")), QFile::ReadOwner);
  SearchPath path(folder.path() + QStringLiteral(":") + folder.path());
  // The test binary's folder has no "data" folder: only the search path's tool, listed once.
  EXPECT_EQ(engine::toolCandidates(QStringLiteral("ffprobe")), QStringList{onPath});
  EXPECT_TRUE(engine::toolCandidates(QStringLiteral("not-executable")).isEmpty());
  EXPECT_TRUE(engine::toolCandidates(QStringLiteral("missing-tool")).isEmpty());
}

TEST(ToolLocatorTest, AToolFoundIsRememberedUntilItsFileIsGone) {
  engine::ToolLocator locator;
  auto folder = std::make_unique<QTemporaryDir>();
  const QString first = writeScript(folder->path(), QStringLiteral("ffprobe"), QStringLiteral("exit 0"));
  {
    SearchPath path(folder->path());
    EXPECT_EQ(QCoro::waitFor(locator.locate(QStringLiteral("ffprobe"))), first);
  }
  // Remembered: the search path no longer matters.
  EXPECT_EQ(QCoro::waitFor(locator.locate(QStringLiteral("ffprobe"))), first);
  folder.reset();
  // Uninstalled: looked for again, and found where the system has it.
  EXPECT_EQ(QCoro::waitFor(locator.locate(QStringLiteral("ffprobe"))), QStandardPaths::findExecutable(QStringLiteral("ffprobe")));
}

// An ffprobe and ffmpeg that answer their version check and then hang on every file.
class HangingTools {
 public:
  HangingTools() {
    // The sleep by its full path: the search path holds only this folder.
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    for (const QString tool : {QStringLiteral("ffprobe"), QStringLiteral("ffmpeg")})
      writeScript(m_folder.path(), tool, QStringLiteral("[ \"$1\" = -version ] && exit 0\nexec %1 600").arg(sleep));
  }
  QString folder() const { return m_folder.path(); }

 private:
  QTemporaryDir m_folder;
};

TEST(MediaProbeTest, ACallThatHangsEndsAtItsLimitOrOnCancel) {
  const QString clip = MediaFixtures::clipWithSound();
  QTemporaryDir scratch;
  const QString frame = scratch.filePath(QStringLiteral("frame.jpg"));
  HangingTools hanging;
  SearchPath path(hanging.folder());
  // Each call yields whether it gave something.
  using Call = std::function<QCoro::Task<bool>(DesktopMediaProbe&)>;
  const Call calls[] = {
      [&](DesktopMediaProbe& probe) -> QCoro::Task<bool> { co_return (co_await probe.durationSeconds(clip)).has_value(); },
      [&](DesktopMediaProbe& probe) -> QCoro::Task<bool> { co_return (co_await probe.videoMetadata(clip)).has_value(); },
      [&](DesktopMediaProbe& probe) -> QCoro::Task<bool> { co_return co_await probe.writeFirstFrame(clip, QSize(40, 30), frame); },
  };
  for (const Call& call : calls) {
    engine::ToolLocator locator;
    DesktopMediaProbe limited(locator, std::chrono::milliseconds(300));
    EXPECT_FALSE(QCoro::waitFor(call(limited)));
    // The hanging tool is known now, so the call has started its run when it returns.
    DesktopMediaProbe cancelled(locator, std::chrono::minutes(5));
    QCoro::Task<bool> pending = call(cancelled);
    cancelled.cancelAll();
    EXPECT_FALSE(QCoro::waitFor(std::move(pending)));
  }
}

}  // namespace
}  // namespace kav::test
