// The duration probe on the real ffprobe. The tool it finds is remembered for the process, so the
// test without ffprobe comes first.
#include "desktop_media_probe.h"
#include "core/platform/ffprobe_video_metadata.h"
#include "media_fixtures.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>

namespace kav::test {
namespace {

// Each call uses a new probe, so nothing kept in a probe object carries over from one check to the
// next.
std::optional<int> duration(const QString& path) {
  DesktopMediaProbe probe;
  return QCoro::waitFor(probe.durationSeconds(path));
}

TEST(MediaProbeTest, NoToolMeansNoDurationUntilOneIsInstalled) {
  // Made while PATH is still intact, since creating the fixture needs ffmpeg.
  const QString file = MediaFixtures::silenceWav(3);
  const QByteArray saved = qgetenv("PATH");
  {
    QTemporaryDir empty;
    qputenv("PATH", empty.path().toLocal8Bit());
    EXPECT_EQ(duration(file), std::nullopt);
    // Asked twice so that a failed search is also covered when repeated; the last check then
    // expects the tool to be found again.
    EXPECT_EQ(duration(file), std::nullopt);
  }
  qputenv("PATH", saved);
  EXPECT_EQ(duration(file), 3);
}

// Halves go up: 12.5 gives 13 and 12.49 gives 12. A length of 0 is a real answer, distinct from no
// duration.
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
    // exec puts sleep in the shell's place, so killing the started process ends the sleep itself
    // and leaves no child behind.
    writeScript(m_folder.path(), QStringLiteral("ffprobe"),
                QStringLiteral("[ \"$1\" = -version ] && exit 0\nexec %1 600").arg(sleep));
    qputenv("PATH", m_folder.path().toLocal8Bit());
  }
  // PATH is restored before the members are destroyed, so it no longer names the folder when that
  // is deleted.
  ~HangingProbe() { qputenv("PATH", m_saved); }

 private:
  QTemporaryDir m_folder;
  QByteArray m_saved;
};

TEST(MediaProbeTest, ACallThatHangsEndsAtItsLimitOrOnCancel) {
  // Both fixtures must exist before HangingProbe replaces PATH, as ffmpeg would not be found
  // afterwards.
  const QString file = MediaFixtures::silenceWav(3);
  const QString clip = MediaFixtures::clipWithSound();
  HangingProbe hanging;
  {
    DesktopMediaProbe probe(std::chrono::milliseconds(300));
    EXPECT_EQ(QCoro::waitFor(probe.durationSeconds(file)), std::nullopt);
  }
  {
    // Five minutes is far beyond the 300 ms timer, so here it is the cancel that has to end the
    // call. The timer fires because waitFor keeps the event loop running.
    DesktopMediaProbe probe(std::chrono::minutes(5));
    QTimer::singleShot(300, [&probe] { probe.cancelAll(); });
    EXPECT_EQ(QCoro::waitFor(probe.durationSeconds(file)), std::nullopt);
  }
  {
    FfprobeVideoMetadataReader reader(std::chrono::milliseconds(300));
    EXPECT_EQ(QCoro::waitFor(reader.read(clip)), std::nullopt);
  }
  {
    FfprobeVideoMetadataReader reader(std::chrono::minutes(5));
    QTimer::singleShot(300, [&reader] { reader.cancelAll(); });
    EXPECT_EQ(QCoro::waitFor(reader.read(clip)), std::nullopt);
  }
}

}  // namespace
}  // namespace kav::test
