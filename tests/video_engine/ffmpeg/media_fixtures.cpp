/*
 * Builds the sample photos, clips and sounds the engine tests work on, and reads back what a
 * produced file holds. Each sample is made on first use and then served from one cache folder,
 * where it is found by file name alone. Most recipes hand an argument list to a shared maker,
 * which runs ffmpeg or heif-enc, writes under a unique name and renames the result into place.
 * External tools go through one blocking runner, whose exit code decides whether a recipe throws
 * or a probe returns nothing. Some recipes use another sample as input, which makes that one first
 * if it is missing.
 */
#include "media_fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QUuid>
#include <stdexcept>

namespace kav::test {

// Blocks until the program ends, for at most 120 s. A program that cannot start or runs out of
// time gives back the ProgramRun as constructed, with no output read. A non-empty environment
// replaces the inherited one as a whole, so it has to carry PATH too if the program needs it.
ProgramRun runProgram(const QString& program, const QStringList& arguments, const QStringList& environment) {
  QProcess process;
  if (!environment.isEmpty()) process.setEnvironment(environment);
  process.start(program, arguments);
  ProgramRun run;
  if (!process.waitForFinished(120000)) return run;
  // The exit code means something only after a normal exit, so a crash is reported as -1.
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.standardOutput = process.readAllStandardOutput();
  run.errorOutput = process.readAllStandardError();
  return run;
}

// The last argument has to be the output name, since it is swapped for the temporary path. That
// path ends in the name, so ffmpeg still picks the container from the extension. A cached file is
// returned without comparing arguments: a changed recipe needs a new name, or the old file stays
// in use.
QString MediaFixtures::make(const QString& name, const QStringList& arguments) {
  const QString folder = QStringLiteral(KAV_ENGINE_MEDIA_CACHE);
  QDir().mkpath(folder);
  const QString target = QDir(folder).filePath(name);
  if (QFileInfo::exists(target)) return target;
  // Written under a unique name and renamed, so parallel test processes never see half a file.
  const QString partial = QDir(folder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('-') + name);
  QStringList args = arguments;
  args.replace(args.size() - 1, partial);
  // A leading "heif-enc" selects the program and is dropped from its arguments; other lists are
  // plain ffmpeg arguments.
  const bool viaHeifEncoder = arguments.first() == QLatin1String("heif-enc");
  const ProgramRun run = viaHeifEncoder ? runProgram(QStringLiteral("heif-enc"), args.mid(1))
                                        : runProgram(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y"} + args);
  if (run.exitCode != 0) throw std::runtime_error("fixture failed: " + name.toStdString() + " " + run.errorOutput.toStdString());
  // QFile::rename does not overwrite. If another process got there first it fails, the remove
  // below clears this copy, and the other file is used; after a successful rename there is nothing
  // left to remove.
  QFile::rename(partial, target);
  QFile::remove(partial);
  return target;
}

// Here the arguments carry no output name, as pipe:1 is appended. A pipe has no extension to go
// by, so they must name the format with -f.
QString MediaFixtures::makeStreamed(const QString& name, const QStringList& arguments) {
  const QString folder = QStringLiteral(KAV_ENGINE_MEDIA_CACHE);
  QDir().mkpath(folder);
  const QString target = QDir(folder).filePath(name);
  if (QFileInfo::exists(target)) return target;
  // Written to a pipe, the muxer cannot go back to note the length once it knows it.
  const ProgramRun run = runProgram(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y"} + arguments + QStringList{"pipe:1"});
  if (run.exitCode != 0) throw std::runtime_error("fixture failed: " + name.toStdString() + " " + run.errorOutput.toStdString());
  const QString partial = QDir(folder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('-') + name);
  QFile file(partial);
  if (!file.open(QIODevice::WriteOnly) || file.write(run.standardOutput) != run.standardOutput.size())
    throw std::runtime_error("fixture failed: " + name.toStdString());
  // Closed before the rename, so that buffered bytes are on disk when the file appears under its
  // final name.
  file.close();
  QFile::rename(partial, target);
  QFile::remove(partial);
  return target;
}

// The tone is muted from 4 s to 6 s. Without eval=frame the volume expression would be worked out
// once, and the gap would not appear.
QString MediaFixtures::streamedTalkWithGap() {
  return makeStreamed(QStringLiteral("streamed-talk-gap.webm"),
                      {"-f", "lavfi", "-i", "testsrc=size=64x112:rate=30:duration=10", "-f", "lavfi", "-i",
                       "sine=f=440:d=10,volume='if(between(t,4,6),0,1)':eval=frame", "-c:v", "libvpx-vp9", "-deadline",
                       "realtime", "-cpu-used", "8", "-b:v", "100k", "-c:a", "libopus", "-shortest", "-f", "webm"});
}

// One beep in the first 0.2 s. There is no -shortest, so the sound may outlast the 1 s picture:
// 1.5 gives half a second of sound past the last frame. The length is part of the name, so each
// one has its own cached file.
QString MediaFixtures::beepEverySecond(double soundSeconds) {
  const QString name = QStringLiteral("beep-1s-sound-%1s.mp4").arg(soundSeconds);
  return make(name, {"-f", "lavfi", "-i", "testsrc=size=64x112:rate=30:duration=1", "-f", "lavfi", "-i",
                     QStringLiteral("aevalsrc='sin(2*PI*1000*t)*lt(t,0.2)':s=48000:d=%1").arg(soundSeconds), "-c:v",
                     "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac", name});
}

QString MediaFixtures::clipOfLength(double seconds, int width, int height) {
  const QString name = QStringLiteral("clip-%1s-%2x%3.mp4").arg(seconds).arg(width).arg(height);
  // 4:4:4 takes odd sides, which the usual 4:2:0 cannot.
  return make(name, {"-f", "lavfi", "-i", QStringLiteral("testsrc=size=%1x%2:rate=10:duration=%3").arg(width).arg(height).arg(seconds),
                     "-f", "lavfi", "-i", QStringLiteral("sine=f=440:d=%1").arg(seconds), "-c:v", "libx264", "-preset",
                     "ultrafast", "-pix_fmt", "yuv444p", "-c:a", "aac", "-shortest", name});
}

QString MediaFixtures::photoPng() {
  return make(QStringLiteral("photo.png"), {"-f", "lavfi", "-i", "testsrc=size=96x80:rate=1", "-frames:v", "1", "photo.png"});
}

QString MediaFixtures::photoJpeg() {
  return make(QStringLiteral("photo.jpg"), {"-i", photoPng(), "photo.jpg"});
}

QString MediaFixtures::photoHeic() {
  return make(QStringLiteral("photo.heic"), {"heif-enc", "-q", "60", photoPng(), "-o", "photo.heic"});
}

// Alpha rises from 0 at the left edge to 190 at x = 95, so no pixel is fully opaque.
QString MediaFixtures::photoAlphaPng() {
  return make(QStringLiteral("photo-alpha.png"),
              {"-i", photoPng(), "-vf", "format=rgba,geq=r='r(X,Y)':g='g(X,Y)':b='b(X,Y)':a='X*2'", "photo-alpha.png"});
}

// Stored 112x64 with the left half red and the right half blue. The quarter turn clockwise makes
// it 64x112 when shown, with red on top, so a reader that ignores the orientation gets both size
// and colours wrong.
QString MediaFixtures::photoStoredSideways() {
  const QString folder = QStringLiteral(KAV_ENGINE_MEDIA_CACHE);
  QDir().mkpath(folder);
  const QString target = QDir(folder).filePath(QStringLiteral("photo-sideways.jpg"));
  if (QFileInfo::exists(target)) return target;
  QImage stored(112, 64, QImage::Format_RGB32);
  stored.fill(Qt::blue);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 56; ++x) stored.setPixel(x, y, qRgb(255, 0, 0));
  // Written under a unique name and renamed, as the tool-made fixtures are.
  const QString partial = QDir(folder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("-photo-sideways.jpg"));
  QImageWriter writer(partial, "jpeg");
  // For JPEG the turn is written as orientation metadata; the pixels stay as stored.
  writer.setTransformation(QImageIOHandler::TransformationRotate90);
  if (!writer.write(stored)) throw std::runtime_error("fixture failed: photo-sideways.jpg");
  QFile::rename(partial, target);
  QFile::remove(partial);
  return target;
}

QString MediaFixtures::clipWithSound() {
  return make(QStringLiteral("clip-2s.mp4"),
              {"-f", "lavfi", "-i", "testsrc=size=64x112:rate=30:duration=2", "-f", "lavfi", "-i", "sine=f=440:d=2",
               "-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", "clip-2s.mp4"});
}

QString MediaFixtures::tone3s() {
  return make(QStringLiteral("tone-3s.m4a"), {"-f", "lavfi", "-i", "sine=f=330:d=3", "-c:a", "aac", "tone-3s.m4a"});
}

QString MediaFixtures::tone30s() {
  return make(QStringLiteral("tone-30s.m4a"), {"-f", "lavfi", "-i", "sine=f=330:d=30", "-c:a", "aac", "tone-30s.m4a"});
}

// Ten minutes in periods of 8.3 s, each with a quiet tone for 6.5 s and then silence. Seconds 0 to
// 6 flash and beep, 7 and 8 do not, and 9 does again, as 9 - 8.3 = 0.7. These numbers must agree
// with speechPeriod and speechStretch, which the sync test counts with.
QString MediaFixtures::speechWithBeeps() {
  // The flash lasts 0.2 s so that a sped-up result still shows it; flash and beep both belong to
  // the whole second they start on. Frame times are n/30 read back
  // through a rounded time base: the small offset keeps each whole second on its own frame.
  const QString flash = QStringLiteral(
      "color=c=black:s=32x32:r=30:d=600,drawbox=x=0:y=0:w=32:h=32:color=white:t=fill:"
      "enable='lt(mod(t+0.001,1),0.2)*lt(mod(floor(t+0.001),8.3),6.5)'");
  // The tone at 0.1 stays below the sync test's loudness limit of 0.35 and the beep at 0.7 passes
  // it; together they reach at most 0.8, so nothing clips.
  const QString sound = QStringLiteral(
      "aevalsrc='if(lt(mod(t,8.3),6.5),0.1*sin(2*PI*300*t),0)+"
      "if(lt(mod(floor(t),8.3),6.5)*lt(mod(t,1),0.1),0.7*sin(2*PI*1000*t),0)':s=16000:d=600");
  return make(QStringLiteral("speech-beeps-flashes-2.mp4"),
              {"-f", "lavfi", "-i", flash, "-f", "lavfi", "-i", sound, "-c:v", "libx264", "-preset", "ultrafast",
               "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", "speech-beeps-flashes-2.mp4"});
}

QString MediaFixtures::talkWithGap() {
  return make(QStringLiteral("talk-gap.mp4"),
              {"-f", "lavfi", "-i", "testsrc=size=64x112:rate=30:duration=10", "-f", "lavfi", "-i",
               "sine=f=440:d=10,volume='if(between(t,4,6),0,1)':eval=frame", "-c:v", "libx264", "-pix_fmt", "yuv420p",
               "-c:a", "aac", "-shortest", "talk-gap.mp4"});
}

// The sum acts as an "or", as the two ranges do not overlap. Muting 1.5 to 2.5 s and 5 to 6 s
// leaves 6 of the 8 s audible.
QString MediaFixtures::talkWithTwoGaps() {
  return make(QStringLiteral("talk-two-gaps.mp4"),
              {"-f", "lavfi", "-i", "testsrc=size=64x112:rate=30:duration=8", "-f", "lavfi", "-i",
               "sine=f=440:d=8,volume='if(between(t,1.5,2.5)+between(t,5,6),0,1)':eval=frame", "-c:v", "libx264",
               "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", "talk-two-gaps.mp4"});
}

QString MediaFixtures::clickThenTalk() {
  return make(QStringLiteral("click-talk.mov"),
              {"-f", "lavfi", "-i", "testsrc=size=64x112:rate=30:duration=4", "-f", "lavfi", "-i",
               "aevalsrc='if(lt(n,2),0.9,0)+if(gt(t,1.5),sin(2*PI*440*t),0)':s=44100:d=4", "-c:v", "libx264", "-pix_fmt",
               "yuv420p", "-c:a", "pcm_s16le", "-shortest", "click-talk.mov"});
}

// Has no audio stream at all, unlike a clip whose sound track is silent.
QString MediaFixtures::silentClip() {
  return make(QStringLiteral("silent-2s.mp4"), {"-f", "lavfi", "-i", "testsrc=size=64x112:rate=30:duration=2", "-c:v",
                                                "libx264", "-pix_fmt", "yuv420p", "silent-2s.mp4"});
}

// The source never ends by itself; -t sets the length.
QString MediaFixtures::silenceWav(double seconds) {
  const QString name = QStringLiteral("silence-%1.wav").arg(seconds);
  return make(name, {"-f", "lavfi", "-i", "anullsrc=r=8000:cl=mono", "-t", QString::number(seconds), name});
}

// Gives nothing if ffprobe fails. With several streams of one kind, the last one's values stay.
std::optional<MediaInfo> probeMedia(const QString& path) {
  const ProgramRun run = runProgram(QStringLiteral("ffprobe"), {"-v", "error", "-print_format", "json", "-show_format",
                                                                "-show_streams", path});
  if (run.exitCode != 0) return std::nullopt;
  const QJsonObject report = QJsonDocument::fromJson(run.standardOutput).object();
  MediaInfo info;
  // ffprobe writes durations as JSON strings, so they are read as text first; a missing one
  // becomes 0.
  info.durationSeconds = report.value("format").toObject().value("duration").toString().toDouble();
  for (const QJsonValue& value : report.value("streams").toArray()) {
    const QJsonObject stream = value.toObject();
    if (stream.value("codec_type").toString() == QLatin1String("video")) {
      info.hasVideo = true;
      info.width = stream.value("width").toInt();
      info.height = stream.value("height").toInt();
      // The rate comes as a fraction: "30000/1001" gives about 29.97. For "0/0" the field keeps
      // its initial value.
      const QStringList rate = stream.value("avg_frame_rate").toString().split('/');
      if (rate.size() == 2 && rate[1].toDouble() > 0) info.frameRate = rate[0].toDouble() / rate[1].toDouble();
    } else if (stream.value("codec_type").toString() == QLatin1String("audio")) {
      info.hasAudio = true;
      info.audioSeconds = stream.value("duration").toString().toDouble();
    }
  }
  return info;
}

// Adds the shebang line, so the body is plain shell commands. The file is closed before it is
// handed out, because Linux refuses to run a file still open for writing.
QString writeScript(const QString& folder, const QString& name, const QString& body) {
  const QString path = QDir(folder).filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write " + path.toStdString());
  file.write("#!/bin/sh\n" + body.toUtf8() + "\n");
  file.close();
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

// One MD5 for each decoded frame of the first video stream. The exit code is not read, so an
// unreadable file gives an empty list; check for that before comparing two results.
QStringList frameHashes(const QString& path) {
  const ProgramRun run = runProgram(QStringLiteral("ffmpeg"), {"-v", "error", "-i", path, "-map", "0:v:0", "-f", "framemd5", "-"});
  QStringList hashes;
  for (const QByteArray& line : run.standardOutput.split('\n')) {
    if (line.isEmpty() || line.startsWith('#')) continue;
    // The hash is the last field; the times before it are dropped, so equal pictures match even
    // when their timestamps differ.
    hashes << QString::fromLatin1(line.split(',').last().trimmed());
  }
  return hashes;
}

}  // namespace kav::test
