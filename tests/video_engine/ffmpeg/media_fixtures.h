#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kav::test {

// Tiny media made once with the real ffmpeg and kept in the build tree, so each test process
// reuses it. Every call returns the absolute path of a ready file.
class MediaFixtures {
 public:
  // 64x112 picture (PNG) and its JPEG, HEIC and alpha-PNG twins.
  static QString photoPng();
  static QString photoJpeg();
  static QString photoHeic();
  static QString photoAlphaPng();
  // A JPEG stored sideways (112x64, its left half red, the rest blue) with an EXIF note to turn it
  // 90 degrees: upright it is 64x112 with the red half on top.
  static QString photoStoredSideways();
  // A 2-second 64x112 clip with a 440 Hz tone.
  static QString clipWithSound();
  // A 3-second tone (AAC in .m4a).
  static QString tone3s();
  // A 30-second tone.
  static QString tone30s();
  // A 10-second clip whose sound is silent from 4.0 to 6.0 s.
  // Ten minutes of "speech" (a quiet tone) in 6.5 s stretches with 1.8 s pauses between them; at
  // every whole second inside speech a loud beep starts and the picture flashes white. 32x32.
  static QString speechWithBeeps();
  static constexpr double speechPeriod = 8.3;
  static constexpr double speechStretch = 6.5;
  static QString talkWithGap();
  // 8 s, 64x112: tone with silences at 1.5-2.5 and 5-6.
  static QString talkWithTwoGaps();
  // 4 s: a click of two samples at 0 s, silence until 1.5 s, then a tone (PCM sound, so the
  // click stays two samples long and ffmpeg reports the silence as starting at 4.53515e-05).
  static QString clickThenTalk();
  // talkWithGap as a browser records it: VP9 and Opus in WebM, written to a pipe, so the file
  // does not say how long it is ("Duration: N/A").
  static QString streamedTalkWithGap();
  // A 1-second clip whose sound is a 0.2 s beep at its start, lasting `soundSeconds` (a phone's
  // sound often runs a little past its picture).
  static QString beepEverySecond(double soundSeconds = 1.0);
  // A clip of `seconds` (any fraction) at any size, odd sides too, with a tone.
  static QString clipOfLength(double seconds, int width, int height);
  // A 2-second clip without any sound track.
  static QString silentClip();
  // Silent 8 kHz WAV of exactly `seconds`.
  static QString silenceWav(double seconds);

 private:
  // Runs ffmpeg with `arguments` (the output last) unless the named file exists already.
  static QString make(const QString& name, const QStringList& arguments);
  // The same for a file ffmpeg writes to its standard output (`arguments` without the output).
  static QString makeStreamed(const QString& name, const QStringList& arguments);
};

// What ffprobe says about a file.
struct MediaInfo {
  double durationSeconds = 0.0;
  int width = 0;
  int height = 0;
  bool hasVideo = false;
  bool hasAudio = false;
  double audioSeconds = 0.0;
  double frameRate = 0.0;
};
std::optional<MediaInfo> probeMedia(const QString& path);

// Runs a program to the end (test code only); returns exit code and the error output.
struct ProgramRun {
  int exitCode = -1;
  QByteArray standardOutput;
  QByteArray errorOutput;
};
ProgramRun runProgram(const QString& program, const QStringList& arguments, const QStringList& environment = {});

// An executable shell script `name` in `folder` with `body` after the "#!/bin/sh" line: a tool
// that hangs, which no real install here does on its own.
QString writeScript(const QString& folder, const QString& name, const QString& body);

// framemd5 hashes of every decoded video frame, timestamps left out.
QStringList frameHashes(const QString& path);

}  // namespace kav::test
