/*
 * Plays a short generated tone, and then a path with no file behind it, through the desktop
 * player, and expects the finished signal in both cases. The waits run the event loop, which lets
 * playback move on.
 */
#include "core/platform/desktop_audio_player.h"

#include "core/platform/paths.h"

#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QMediaDevices>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace kav {
namespace {

// Gives an empty string when ffmpeg cannot start, exits with an error or takes over 20 s, so
// callers check the path first.
QString makeTone(const QString& folder, double seconds) {
  const QString path = paths::join(folder, "tone.m4a");
  QProcess ffmpeg;
  ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                          QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), "-c:a", "aac", path});
  return ffmpeg.waitForFinished(20000) && ffmpeg.exitCode() == 0 ? path : QString();
}

TEST(DesktopAudioPlayer, PlaysATakeToItsEndAndPlaysItAgain) {
  if (QMediaDevices::audioOutputs().isEmpty()) GTEST_SKIP() << "No audio output; run inside scripts/test-env.sh";
  QTemporaryDir folder;
  const QString tone = makeTone(folder.path(), 0.4);
  ASSERT_FALSE(tone.isEmpty());

  DesktopAudioPlayer player;
  QSignalSpy finished(&player, &AudioPlayer::finished);
  player.play(tone);
  ASSERT_TRUE(finished.wait(10000));
  player.play(tone);
  // A wait counts only signals that arrive during it, so the first playback's signal cannot
  // satisfy this one.
  EXPECT_TRUE(finished.wait(10000)) << "a finished take plays again from the start";
}

TEST(DesktopAudioPlayer, UnplayableFileEndsPlaybackInsteadOfHanging) {
  QTemporaryDir folder;
  DesktopAudioPlayer player;
  QSignalSpy finished(&player, &AudioPlayer::finished);
  player.play(paths::join(folder.path(), "missing.m4a"));
  EXPECT_TRUE(finished.wait(10000));
}

}  // namespace
}  // namespace kav
