// The duration probe on the real ffprobe. A probe remembers the tool it finds; the cases that
// change the search path give theirs a memory of its own, so that no case sees another's tool.
#include "desktop_media_probe.h"
#include "core/platform/ffprobe_video_metadata.h"
#include "media_fixtures.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <chrono>
#include <memory>
#include <gtest/gtest.h>

namespace kav::test {
namespace {

std::optional<int> duration(const QString& path) {
  DesktopMediaProbe probe;
  return QCoro::waitFor(probe.durationSeconds(path));
}

TEST(MediaProbeTest, NoToolMeansNoDurationUntilOneIsInstalled) {
  const QString file = MediaFixtures::silenceWav(3);
  const auto memory = std::make_shared<ProbeToolMemory>();
  const auto durationWithOwnMemory = [&memory](const QString& path) {
    DesktopMediaProbe probe(std::chrono::seconds(30), memory);
    return QCoro::waitFor(probe.durationSeconds(path));
  };
  const QByteArray saved = qgetenv("PATH");
  {
    QTemporaryDir empty;
    qputenv("PATH", empty.path().toLocal8Bit());
    EXPECT_EQ(durationWithOwnMemory(file), std::nullopt);
    EXPECT_EQ(durationWithOwnMemory(file), std::nullopt);
    EXPECT_FALSE(memory->tool);
  }
  qputenv("PATH", saved);
  EXPECT_EQ(durationWithOwnMemory(file), 3);
  EXPECT_TRUE(memory->tool);
}

TEST(MediaProbeTest, RoundsToWholeSeconds) {
  EXPECT_EQ(duration(MediaFixtures::silenceWav(12.5)), 13);
  EXPECT_EQ(duration(MediaFixtures::silenceWav(12.49)), 12);
  EXPECT_EQ(duration(MediaFixtures::silenceWav(0.4)), 0);
  EXPECT_EQ(duration(MediaFixtures::clipWithSound()), 2);
}

TEST(MediaProbeTest, UnreadableFilesHaveNoDuration) {
  QTemporaryDir scratch;
  const QString text = scratch.filePath(QStringLiteral("notes.txt"));
  QFile file(text);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("just some words\n");
  file.close();
  EXPECT_EQ(duration(text), std::nullopt);
  EXPECT_EQ(duration(scratch.filePath(QStringLiteral("missing.mp4"))), std::nullopt);
}

// An ffprobe that answers its version check and then hangs on every file.
class HangingProbe {
 public:
  HangingProbe() : m_saved(qgetenv("PATH")) {
    // The sleep by its full path: the search path holds only this folder.
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    writeScript(m_folder.path(), QStringLiteral("ffprobe"),
                QStringLiteral("[ \"$1\" = -version ] && exit 0\nexec %1 600").arg(sleep));
    qputenv("PATH", m_folder.path().toLocal8Bit());
  }
  ~HangingProbe() { qputenv("PATH", m_saved); }

 private:
  QTemporaryDir m_folder;
  QByteArray m_saved;
};

TEST(MediaProbeTest, ACallThatHangsEndsAtItsLimitOrOnCancel) {
  const QString file = MediaFixtures::silenceWav(3);
  const QString clip = MediaFixtures::clipWithSound();
  HangingProbe hanging;
  // The first call finds the hanging tool and remembers it, so the second one's run has started
  // (the call begins at once) when the cancel comes.
  const auto memory = std::make_shared<ProbeToolMemory>();
  {
    DesktopMediaProbe probe(std::chrono::milliseconds(300), memory);
    EXPECT_EQ(QCoro::waitFor(probe.durationSeconds(file)), std::nullopt);
    ASSERT_TRUE(memory->tool);
  }
  {
    DesktopMediaProbe probe(std::chrono::minutes(5), memory);
    QCoro::Task<std::optional<int>> call = probe.durationSeconds(file);
    probe.cancelAll();
    EXPECT_EQ(QCoro::waitFor(std::move(call)), std::nullopt);
  }
  {
    FfprobeVideoMetadataReader reader(std::chrono::milliseconds(300));
    EXPECT_EQ(QCoro::waitFor(reader.read(clip)), std::nullopt);
  }
  {
    FfprobeVideoMetadataReader reader(std::chrono::minutes(5));
    QCoro::Task<std::optional<VideoMetadata>> call = reader.read(clip);
    reader.cancelAll();
    EXPECT_EQ(QCoro::waitFor(std::move(call)), std::nullopt);
  }
}

}  // namespace
}  // namespace kav::test
