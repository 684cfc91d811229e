// The engine's operations end to end on the real ffmpeg with tiny generated media.
#include "engine_harness.h"
#include "ffmpeg_arguments.h"
#include "media_fixtures.h"
#include "qt_printers.h"
#include "video_engine/file_error.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QLockFile>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include "work_folders.h"
#include "core/platform/work_folder_lock.h"

namespace kav::test {
namespace {

// Documents in a folder whose name has a single quote and a backslash, so every work path
// carries both.
const QString oddDocumentsName = QStringLiteral("it's back\\slash docs");

// Passes everything but documents() on to ordinary temporary folders, so only the paths below the
// documents folder carry the awkward characters.
class QuotedDocuments final : public AppDirectories {
 public:
  // m_inner is built before this body runs, so its root already exists when the folder is made in
  // it.
  QuotedDocuments() { QDir(m_inner.root()).mkpath(oddDocumentsName); }
  QString documents() const override { return QDir(m_inner.root()).filePath(oddDocumentsName); }
  QString downloads() const override { return m_inner.downloads(); }
  QString temporary() const override { return m_inner.temporary(); }
  QString applicationSupport() const override { return m_inner.applicationSupport(); }
  QString videos() const override { return m_inner.videos(); }

 private:
  TempAppDirectories m_inner;
};

// Documents on a tmpfs of `kilobytes`, mounted for the test's lifetime (needs root; the test
// is skipped where mounting is not allowed).
class SmallDisk final : public AppDirectories {
 public:
  explicit SmallDisk(int kilobytes) {
    // A failed mount is only remembered here, not reported; the test asks mounted() and skips
    // itself. Without that check the documents would land on the normal disk below the mount point
    // and never run out of room.
    const ProgramRun run = runProgram(QStringLiteral("mount"), {"-t", "tmpfs", "-o", QStringLiteral("size=%1k").arg(kilobytes),
                                                                "tmpfs", m_mountPoint.path()});
    m_mounted = run.exitCode == 0;
  }
  // The body runs before the members are destroyed, so the tmpfs is gone by the time m_mountPoint
  // removes its directory.
  ~SmallDisk() override {
    if (m_mounted) runProgram(QStringLiteral("umount"), {m_mountPoint.path()});
  }
  bool mounted() const { return m_mounted; }
  QString documents() const override { return m_mountPoint.path(); }
  QString downloads() const override { return m_inner.downloads(); }
  QString temporary() const override { return m_inner.temporary(); }
  QString applicationSupport() const override { return m_inner.applicationSupport(); }
  QString videos() const override { return m_inner.videos(); }

 private:
  TempAppDirectories m_inner;
  QTemporaryDir m_mountPoint;
  bool m_mounted = false;
};

// A failed probe is recorded as a test failure and an empty MediaInfo is returned, so the caller's
// own checks go on without reading an empty optional.
MediaInfo probe(const QString& path) {
  const std::optional<MediaInfo> info = probeMedia(path);
  EXPECT_TRUE(info) << path.toStdString();
  return info.value_or(MediaInfo{});
}

TEST(SlideshowExportTest, PerItemDurationsProgressAndCleanUp) {
  EngineHarness harness;
  ExportVideoOptions options;
  options.mediaPaths = {MediaFixtures::photoPng(), MediaFixtures::photoJpeg(), MediaFixtures::photoAlphaPng()};
  options.clipDurations = {0, 2, 5};
  // One length per item is given, so these decide and the 99 is ignored. The length 0 counts as 1
  // second: 1 + 2 + 5 = 8.
  const ExportResult result = awaitTask(harness.engine.exportVideo(options.mediaPaths[0], 99, 64, 112, ResizeMode::fill, options));

  EXPECT_EQ(result, (ExportResult{harness.expectedOutput(QStringLiteral("kavendum-")), 64, 112, 8}));
  const MediaInfo info = probe(result.outputPath);
  EXPECT_NEAR(info.durationSeconds, 8.0, 0.05);
  EXPECT_EQ(info.width, 64);
  EXPECT_EQ(info.height, 112);
  EXPECT_NEAR(info.frameRate, 30.0, 0.01);
  EXPECT_FALSE(info.hasAudio);
  EXPECT_TRUE(harness.workFolders().isEmpty());
  // The exact list fixes the order too: the clip messages count upwards even if the clips are
  // rendered side by side.
  EXPECT_EQ(harness.messages(), (QStringList{"Preparing desktop export", "Rendered clip 1 of 3", "Rendered clip 2 of 3",
                                             "Rendered clip 3 of 3", "Saving video", "Export complete"}));
  // Index 3 is "Rendered clip 3 of 3": rendering takes the progress up to 0.70 and the rest is
  // left for joining and saving.
  EXPECT_NEAR(harness.steps()[3].progress, 0.70, 1e-9);
  EXPECT_EQ(harness.steps()[4].stage, ExportStage::savingVideo);
}

TEST(SlideshowExportTest, SharedTotalLoopsAShortClip) {
  EngineHarness harness;
  ExportVideoOptions options;
  // The 2-second clip gets 4 seconds (10 over 3 items) and is looped to fill them.
  options.mediaPaths = {MediaFixtures::clipWithSound(), MediaFixtures::photoPng(), MediaFixtures::photoJpeg()};
  // Two lengths for three items do not match up, so the list is set aside and the total of 10 is
  // shared out. 10 / 3 leaves a remainder, which gives the first item 4 seconds and leaves 6 for
  // the two photos.
  options.clipDurations = {5, 5};
  const ExportResult result = awaitTask(harness.engine.exportVideo({}, 10, 64, 112, ResizeMode::fit, options));
  EXPECT_EQ(result.durationSeconds, 10);
  const MediaInfo info = probe(result.outputPath);
  EXPECT_NEAR(info.durationSeconds, 10.0, 0.05);
  // The clip's sound loops with its picture; the photos after it are silent.
  EXPECT_TRUE(info.hasAudio);
  // The sound track must run as long as the picture, with silence filled in under the photos,
  // although the clip accounts for just 4 of the 10 seconds.
  EXPECT_NEAR(info.audioSeconds, 10.0, 0.05);
}

// With neither a list of items nor a total, the path argument is the only item and its length of 0
// is raised to 1 second.
TEST(SlideshowExportTest, SingleImageWithoutLengthLastsOneSecond) {
  EngineHarness harness;
  const ExportResult result = awaitTask(harness.engine.exportVideo(MediaFixtures::photoPng(), 0, 64, 112, ResizeMode::fit));
  EXPECT_EQ(result.durationSeconds, 1);
  EXPECT_NEAR(probe(result.outputPath).durationSeconds, 1.0, 0.05);
}

// A camera that stores a photo sideways and notes the turn in EXIF: the export shows it the way
// the image views do (Qt's reader with its stored transformation applied).
TEST(SlideshowExportTest, TurnedPhotoExportsAsImageViewsShowIt) {
  QTemporaryDir scratch;
  const QString turned = MediaFixtures::photoStoredSideways();

  QImageReader reader(turned);
  // QImageReader ignores the stored turn unless told otherwise. The size check below would then
  // see 112x64, so it also proves that the fixture really is stored sideways.
  reader.setAutoTransform(true);
  const QImage shown = reader.read();
  ASSERT_EQ(shown.size(), QSize(64, 112));

  EngineHarness harness;
  const ExportResult result = awaitTask(harness.engine.exportVideo(turned, 1, 64, 112, ResizeMode::fit));
  const QString still = scratch.filePath(QStringLiteral("frame.png"));
  // Takes just the first frame, as a PNG, so that no second lossy step is added to the colours
  // compared below.
  ASSERT_EQ(runProgram(QStringLiteral("ffmpeg"), {"-y", "-loglevel", "error", "-i", result.outputPath, "-frames:v", "1", still}).exitCode, 0);
  const QImage frame(still);
  ASSERT_EQ(frame.size(), QSize(64, 112));
  // Compares channel by channel with a wide margin, because lossy video encoding shifts colours a
  // little. Red 255 against 200 differs by 55 and passes, while red against blue differs by 255
  // and does not.
  const auto near = [](QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) < 64 && std::abs(qGreen(a) - qGreen(b)) < 64 && std::abs(qBlue(a) - qBlue(b)) < 64;
  };
  // Upright the red half is on top: the whole frame is the photo, without bars.
  for (const QPoint point : {QPoint(32, 6), QPoint(8, 40), QPoint(56, 40), QPoint(32, 105), QPoint(8, 75), QPoint(56, 75)}) {
    EXPECT_TRUE(near(frame.pixel(point), shown.pixel(point)))
        << point.x() << "," << point.y() << " export " << std::hex << frame.pixel(point) << " view " << shown.pixel(point);
  }
  // Fixed colours as well as the comparison with the view: red on top and blue below must hold
  // even if the export and the reader were wrong in the same way.
  EXPECT_TRUE(near(frame.pixel(32, 20), qRgb(255, 0, 0)));
  EXPECT_TRUE(near(frame.pixel(32, 92), qRgb(0, 0, 255)));
}

TEST(SlideshowExportTest, ShortSoundtrackRepeatsUnderTheWholeVideo) {
  EngineHarness harness;
  ExportVideoOptions options;
  options.mediaPaths = {MediaFixtures::photoPng(), MediaFixtures::photoJpeg()};
  options.audioPath = MediaFixtures::tone3s();
  // The 3-second tone has to be repeated to cover 10 seconds: three whole passes and 1 second of a
  // fourth.
  const ExportResult result = awaitTask(harness.engine.exportVideo({}, 10, 64, 112, ResizeMode::fit, options));
  const MediaInfo info = probe(result.outputPath);
  EXPECT_TRUE(info.hasAudio);
  EXPECT_NEAR(info.audioSeconds, 10.0, 0.1);
  EXPECT_NEAR(info.durationSeconds, 10.0, 0.1);
  // With a soundtrack, "Merging audio" takes the place of the "Saving video" step that an export
  // without one reports.
  EXPECT_TRUE(harness.messages().contains(QStringLiteral("Merging audio")));
  EXPECT_FALSE(harness.messages().contains(QStringLiteral("Saving video")));
}

// The first channel of the first sound track, as samples at 8 kHz (a downmix would add gain).
QList<float> soundSamples(const QString& path) {
  // The samples come back on standard output as raw 32-bit little-endian floats without a header,
  // so -v error matters less for the data than for keeping errorOutput short enough to print on
  // failure. The pan filter takes channel 0 unchanged.
  const ProgramRun run = runProgram(QStringLiteral("ffmpeg"), {"-v", "error", "-i", path, "-map", "0:a:0", "-af",
                                                               "pan=mono|c0=c0", "-ar", "8000", "-f", "f32le", "-"});
  EXPECT_EQ(run.exitCode, 0) << run.errorOutput.toStdString();
  // Whole samples only: the integer division drops any trailing bytes that do not make up a float,
  // and the copy below uses the same count.
  QList<float> samples(run.standardOutput.size() / qsizetype(sizeof(float)));
  // Copied instead of cast, because a byte buffer may not be read through a float pointer. The
  // byte order fits on little-endian machines.
  std::memcpy(samples.data(), run.standardOutput.constData(), size_t(samples.size()) * sizeof(float));
  return samples;
}

// Root mean square over [from, to) seconds of 8 kHz samples.
double rms(const QList<float>& samples, double from, double to) {
  // Seconds become sample positions: 0.2 to 1.8 is 1600 to 14400. The end is cut to what was
  // decoded, so a recording that is too short is never read past its end.
  const qsizetype begin = qsizetype(from * 8000), end = std::min(samples.size(), qsizetype(to * 8000));
  double sum = 0.0;
  for (qsizetype i = begin; i < end; ++i) sum += double(samples[i]) * samples[i];
  // An empty range gives 0.0 instead of a division by zero.
  return end > begin ? std::sqrt(sum / double(end - begin)) : 0.0;
}

// The largest distance from zero, on a scale where 1.0 is full scale; negative swings count like
// positive ones.
double peak(const QList<float>& samples) {
  double highest = 0.0;
  for (float sample : samples) highest = std::max(highest, double(std::abs(sample)));
  return highest;
}

// Exports with a length and a volume for each item. The total is passed as 0 because the lengths
// decide, and items must not be empty since front() is read.
ExportResult exportItems(EngineHarness& harness, const QStringList& items, const QList<int>& seconds,
                         const QList<double>& volumes, std::optional<QString> soundtrack = std::nullopt) {
  // Designated initialisers have to follow the order of the struct's members, which is why the
  // empty imagePaths is written out between the others.
  ExportVideoOptions options{.mediaPaths = items, .imagePaths = {}, .clipDurations = seconds,
                             .clipVolumes = volumes, .audioPath = soundtrack};
  return awaitTask(harness.engine.exportVideo(items.front(), 0, 64, 112, ResizeMode::fit, options));
}

TEST(ClipSoundTest, EachClipPlaysAtItsOwnVolume) {
  EngineHarness harness;
  const QString clip = MediaFixtures::clipWithSound();
  const QList<float> full = soundSamples(exportItems(harness, {clip}, {2}, {1.0}).outputPath);
  // The fake clock does not move by itself, so it is moved on between exports that share a
  // harness; otherwise both would carry the same time.
  harness.clock.advance(1);
  const QList<float> half = soundSamples(exportItems(harness, {clip}, {2}, {0.5}).outputPath);
  // The first and last 0.2 seconds are left out, so the edges of the sound do not weigh on the
  // level.
  const double fullLevel = rms(full, 0.2, 1.8), halfLevel = rms(half, 0.2, 1.8);
  // A silent reference would make the ratio below meaningless, so the test stops here in that
  // case.
  ASSERT_GT(fullLevel, 0.01);
  // Half the amplitude is 20 * log10(0.5) = -6.02 dB. The margin of 0.3 dB leaves room for the
  // lossy sound encoding.
  EXPECT_NEAR(20 * std::log10(halfLevel / fullLevel), -6.02, 0.3);

  // Muted and without a soundtrack: nothing to hear, so no sound track at all, as for photos.
  harness.clock.advance(1);
  // The photo's volume of 1.0 must not count as something to hear; only the clip could sound, and
  // it is at 0.
  const ExportResult muted = exportItems(harness, {clip, MediaFixtures::photoPng()}, {2, 1}, {0.0, 1.0});
  EXPECT_FALSE(probe(muted.outputPath).hasAudio);
}

// Puts a sounding clip between two photos to show that the silence before it is exactly as long as
// the first photo. The clip covers second 1 to second 3 of the 4.
TEST(ClipSoundTest, PhotosAroundAClipKeepSoundAndPictureInStep) {
  EngineHarness harness;
  const ExportResult result =
      exportItems(harness, {MediaFixtures::photoPng(), MediaFixtures::clipWithSound(), MediaFixtures::photoJpeg()},
                  {1, 2, 1}, {1.0, 1.0, 1.0});
  const MediaInfo info = probe(result.outputPath);
  EXPECT_NEAR(info.durationSeconds, 4.0, 0.05);
  EXPECT_NEAR(info.audioSeconds, 4.0, 0.05);
  // The measured windows stay 0.05 seconds clear of the joins at 1 and 3 seconds. A tone that
  // began at 0.8 would already raise the level of the first, silent window.
  const QList<float> samples = soundSamples(result.outputPath);
  // Silent under the photos, the tone exactly under the clip.
  EXPECT_LT(rms(samples, 0.05, 0.95), 0.001);
  EXPECT_GT(rms(samples, 1.05, 2.95), 0.05);
  EXPECT_LT(rms(samples, 3.05, 3.95), 0.001);
}

TEST(ClipSoundTest, SoundlessAndSoundingClipsMixUnderALoudSoundtrackWithoutClipping) {
  QTemporaryDir scratch;
  // Both near full scale, so a plain sum would clip.
  const QString loudClip = scratch.filePath(QStringLiteral("loud.mp4"));
  const QString loudTrack = scratch.filePath(QStringLiteral("track.m4a"));
  // A picture with a 440 Hz tone; the soundtrack made next has 660 Hz at the same strength. Two
  // different pitches neither cancel out nor simply double, so the level of the mix can be
  // predicted.
  ASSERT_EQ(runProgram(QStringLiteral("ffmpeg"), {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=64x112:rate=30:duration=2",
                                                  "-f", "lavfi", "-i", "aevalsrc=0.6*sin(2*PI*440*t):s=48000:d=2", "-c:v",
                                                  "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", loudClip})
                .exitCode,
            0);
  ASSERT_EQ(runProgram(QStringLiteral("ffmpeg"), {"-v", "error", "-f", "lavfi", "-i",
                                                  "aevalsrc=0.6*sin(2*PI*660*t):s=48000:d=4", "-c:a", "aac", loudTrack})
                .exitCode,
            0);

  EngineHarness harness;
  // The first two seconds have a clip without a sound track, the last two have the loud one, and
  // the soundtrack runs under both. That gives one stretch with the soundtrack alone to measure
  // the mix against.
  const ExportResult result =
      exportItems(harness, {MediaFixtures::silentClip(), loudClip}, {2, 2}, {1.0, 1.0}, loudTrack);
  const MediaInfo info = probe(result.outputPath);
  EXPECT_NEAR(info.durationSeconds, 4.0, 0.05);
  EXPECT_NEAR(info.audioSeconds, 4.0, 0.05);
  const QList<float> samples = soundSamples(result.outputPath);
  // The soundtrack alone under the soundless clip, at its own level (0.6 / sqrt 2).
  EXPECT_NEAR(rms(samples, 0.2, 1.8), 0.6 / std::sqrt(2.0), 0.05);
  // Both together: louder than either alone, yet no sample beyond full scale.
  EXPECT_GT(rms(samples, 2.2, 3.8), rms(samples, 0.2, 1.8) * 1.1);
  // Added plainly, the two tones of 0.6 could reach 1.2. Decoding to floats keeps values above 1.0
  // visible, where integer samples would have been cut off and hidden the overshoot.
  EXPECT_LE(peak(samples), 1.0);
}

// A file chosen as soundtrack that has no sound is an error, not a silent export, and the work
// folder must go even though the failure comes in the middle of the operation.
TEST(SlideshowExportTest, SoundtrackWithoutSoundFailsAndCleansUp) {
  EngineHarness harness;
  ExportVideoOptions options;
  options.audioPath = MediaFixtures::silentClip();
  const std::optional<EngineError> error =
      awaitFailure(harness.engine.exportVideo(MediaFixtures::photoPng(), 1, 64, 112, ResizeMode::fit, options));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), EngineError::ffmpegFailed);
  EXPECT_TRUE(harness.workFolders().isEmpty());
}

TEST(SlideshowExportTest, PathsWithQuotesBackslashesAndHeicPhotosJoin) {
  QuotedDocuments directories;
  FakeClock clock;
  // Built by hand, because the directories have to be the ones with the odd name. The engine takes
  // both helpers as arguments and they are declared before it, so they outlive it.
  DesktopFfmpegVideoEngine engine(directories, clock);
  ExportVideoOptions options;
  options.mediaPaths = {MediaFixtures::photoHeic(), MediaFixtures::photoPng()};
  options.clipDurations = {1, 1};
  const ExportResult result = awaitTask(engine.exportVideo({}, 2, 64, 112, ResizeMode::fit, options));
  // Makes sure the odd folder was really used, without which the rest of the test would prove
  // nothing. Quotes and backslashes have a special meaning in ffmpeg's concat lists and filter
  // strings.
  EXPECT_TRUE(result.outputPath.contains(oddDocumentsName));
  EXPECT_NEAR(probe(result.outputPath).durationSeconds, 2.0, 0.05);
  EXPECT_TRUE(QDir(engine.exportsFolder()).entryList({QStringLiteral("work-*")}, QDir::Dirs).isEmpty());
}

// A copy of `source` named `name` in `folder`.
QString copiedAs(const QString& source, const QTemporaryDir& folder, const QString& name) {
  // QFile::copy does not overwrite, so a name can be used once in a folder; a second use fails the
  // check below.
  const QString target = folder.filePath(name);
  EXPECT_TRUE(QFile::copy(source, target)) << name.toStdString();
  return target;
}

// Makes a one-frame GIF from the PNG fixture. The format is named outright, so the content is GIF
// however the name ends or is written, such as in capitals.
QString gifPhoto(const QTemporaryDir& folder, const QString& name) {
  const QString target = folder.filePath(name);
  EXPECT_EQ(runProgram(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-i", MediaFixtures::photoPng(), "-f", "gif", target}).exitCode, 0);
  return target;
}

TEST(SlideshowExportTest, PhotosNamedLikePatternsAndGifPhotosExport) {
  QTemporaryDir photos;
  EngineHarness harness;
  ExportVideoOptions options;
  // ffmpeg's image reader takes %d and %03d in a name as the number of a picture in a sequence.
  // Unless that is turned off, it would look for names such as "shot001.png" instead of the file
  // that is really there.
  options.mediaPaths = {copiedAs(MediaFixtures::photoJpeg(), photos, QStringLiteral("50%d off.jpg")),
                        copiedAs(MediaFixtures::photoPng(), photos, QStringLiteral("shot%03d.png")),
                        gifPhoto(photos, QStringLiteral("still.gif")), gifPhoto(photos, QStringLiteral("100%% %s.GIF"))};
  options.clipDurations = {1, 1, 1, 1};
  const ExportResult result = awaitTask(harness.engine.exportVideo({}, 4, 64, 112, ResizeMode::fit, options));
  const MediaInfo info = probe(result.outputPath);
  EXPECT_NEAR(info.durationSeconds, 4.0, 0.05);
  EXPECT_EQ(info.width, 64);

  // A single GIF photo, as the loop-images tool asks for it.
  harness.clock.advance(1);
  // No options here, so the path argument goes in as the single item, and a GIF must be held for 2
  // seconds as other photos are.
  const ExportResult single = awaitTask(harness.engine.exportVideo(options.mediaPaths[2], 2, 64, 112, ResizeMode::fill));
  EXPECT_NEAR(probe(single.outputPath).durationSeconds, 2.0, 0.05);

  // The same photos as layers over a video.
  harness.clock.advance(1);
  // The layers go through other code than the slideshow's items, so the awkward names are tried
  // again as inputs of a watermark and then of a reel.
  const QList<WatermarkLayerSpec> layers{{options.mediaPaths[0], true, 0, 0, 0.5, 0, 2},
                                         {options.mediaPaths[3], true, 0.5, 0.5, 0.5, 0, 2}};
  const ExportResult marked = awaitTask(harness.engine.exportWatermark(MediaFixtures::clipWithSound(), 2, layers, 64, 112));
  EXPECT_NEAR(probe(marked.outputPath).durationSeconds, 2.0, 0.1);
  const QList<ReelLayerSpec> reelLayers{{options.mediaPaths[1], true, 0, 0, 1}, {options.mediaPaths[2], true, 0, 0.5, 1}};
  harness.clock.advance(1);
  // No sound, no effect and no transition, just the two photo layers: one with a pattern in its
  // name and one GIF.
  const ExportResult reel = awaitTask(harness.engine.exportReel({}, 1, {}, {}, reelLayers, 64, 112));
  EXPECT_TRUE(probe(reel.outputPath).hasVideo);
}

// The looped form decodes the photo again for each frame and serves as the reference; the form
// that reads it once must give the same picture. A change to either set of arguments has to keep
// them equal.
TEST(PhotoSegmentFormTest, ReadOnceFormGivesTheSameFramesAsTheLoopedForm) {
  QTemporaryDir scratch;
  // The same filter text goes into both forms, so any difference comes from how the photo is read.
  const QString filter = engine::scaleFilter(ResizeMode::fit, 64, 112);
  for (const QString& photo : {MediaFixtures::photoPng(), MediaFixtures::photoJpeg(), MediaFixtures::photoAlphaPng()}) {
    const QString looped = scratch.filePath(QStringLiteral("looped.mp4"));
    const QString once = scratch.filePath(QStringLiteral("once.mp4"));
    ASSERT_EQ(runProgram(QStringLiteral("ffmpeg"), engine::loopedPhotoSegmentArguments(photo, 2, filter, looped)).exitCode, 0);
    ASSERT_EQ(runProgram(QStringLiteral("ffmpeg"), engine::photoSegmentArguments(photo, 2, filter, once)).exitCode, 0);
    const QStringList expected = frameHashes(looped);
    // 2 seconds at 30 frames per second make 60. The count also keeps two empty lists from passing
    // as equal.
    EXPECT_EQ(expected.size(), 60) << photo.toStdString();
    // Hashes of the frames are compared, so a single differing pixel or a missing frame is enough
    // to fail.
    EXPECT_EQ(frameHashes(once), expected) << photo.toStdString();
  }
}

// Picks the silence marks out of ffmpeg's log in their order, such as "silence_start: 1.5", and
// drops the rest, which differs between runs. The marks stay text, so two lists are equal only if
// the times were printed alike.
QStringList silenceList(const QString& analysis) {
  static const QRegularExpression pattern(QStringLiteral("silence_(start|end): *[0-9.]+"));
  QStringList found;
  for (auto it = pattern.globalMatch(analysis); it.hasNext();) found << it.next().captured(0);
  return found;
}

TEST(SilenceAnalysisFormTest, SkippingThePictureFindsTheSameSilences) {
  // The engine's own arguments with just -vn taken out, so the two runs differ in nothing but
  // whether the picture is decoded.
  QStringList withPicture = engine::silenceAnalysisArguments(MediaFixtures::talkWithTwoGaps(), -35.0, 400);
  withPicture.removeAll(QStringLiteral("-vn"));
  const ProgramRun full = runProgram(QStringLiteral("ffmpeg"), withPicture);
  const ProgramRun soundOnly =
      runProgram(QStringLiteral("ffmpeg"), engine::silenceAnalysisArguments(MediaFixtures::talkWithTwoGaps(), -35.0, 400));
  const QStringList expected = silenceList(QString::fromUtf8(full.errorOutput));
  // Two gaps with a start and an end each give 4 marks; this also rules out that both analyses
  // simply found nothing.
  EXPECT_EQ(expected.size(), 4);
  EXPECT_EQ(silenceList(QString::fromUtf8(soundOnly.errorOutput)), expected);
  // Skipping the picture must not lose the file's length, which ffmpeg prints in its header on the
  // error stream.
  EXPECT_TRUE(soundOnly.errorOutput.contains("Duration: 00:00:08"));
}

TEST(RemoveSilenceTest, CutsTheGapOut) {
  EngineHarness harness;
  const ExportResult result =
      awaitTask(harness.engine.removeSilence(MediaFixtures::talkWithGap(), -35.0, 1, false, std::nullopt, 64, 112));
  // The result carries whole seconds, so a file of about 8.2 seconds is reported as 8; the real
  // length is checked on the file.
  EXPECT_EQ(result, (ExportResult{harness.expectedOutput(QStringLiteral("kavendum-")), 64, 112, 8}));
  const MediaInfo info = probe(result.outputPath);
  // The margin is wide because the cuts depend on where the analysis places the edges of the gap.
  EXPECT_NEAR(info.durationSeconds, 8.2, 0.3);
  EXPECT_TRUE(info.hasAudio);
  EXPECT_EQ(harness.messages(), (QStringList{"Analyzing audio", "Cutting silence", "Done"}));
  EXPECT_TRUE(harness.workFolders().isEmpty());
}

// ffmpeg prints a very small time in exponent form. Read only up to the "e", 4.5e-05 would become
// 4.5 and put the start of the silence after its end at 1.5, so part of the talk would be kept
// twice.
TEST(RemoveSilenceTest, AClickAtTheStartDoesNotRepeatTheTalk) {
  EngineHarness harness;
  // Silence from 4.5e-05 s to 1.5 s: one kept range, 1.4 to 4 s with the padding.
  const ExportResult result =
      awaitTask(harness.engine.removeSilence(MediaFixtures::clickThenTalk(), -35.0, 1, false, std::nullopt, 64, 112));
  // 4 - 1.4 leaves 2.6 seconds, reported as 3: lengths are rounded to the nearest second, not cut
  // down.
  EXPECT_EQ(result.durationSeconds, 3);
  EXPECT_NEAR(probe(result.outputPath).durationSeconds, 2.6, 0.1);
}

// Unusable input must fail with a message that says why, and must do so both at normal speed and
// when sped up. The last case is readable media, refused because it holds sound alone.
TEST(RemoveSilenceTest, InputsThatAreNotVideosAreRefused) {
  EngineHarness harness;
  const QString text = QDir(harness.directories.root()).filePath(QStringLiteral("not-a-video.mp4"));
  QFile file(text);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("plain words, no media\n");
  file.close();
  const struct {
    QString input;
    int speed;
    const char* said;
  } cases[] = {
      {text, 1, "Invalid data found"},
      {text, 2, "Invalid data found"},
      {QDir(harness.directories.root()).filePath(QStringLiteral("gone.mp4")), 1, "No such file or directory"},
      {MediaFixtures::tone3s(), 2, "no picture"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input.toStdString());
    const std::optional<EngineError> error =
        awaitFailure(harness.engine.removeSilence(c.input, -35.0, c.speed, false, std::nullopt, 64, 112));
    // Stops before error is read below, since it is empty when the operation did not fail.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), EngineError::ffmpegFailed);
    EXPECT_TRUE(error->message()->contains(QLatin1String(c.said))) << error->message()->toStdString();
    // Files are listed as well as folders, so neither a half-written video nor a work folder may
    // remain.
    EXPECT_TRUE(QDir(harness.exportsFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
  }
}

TEST(SpeedChangeTest, SpeedsUpWithAndWithoutSound) {
  // seconds is the rounded length in the result; the real length is worked out from inputSeconds
  // and speed in the loop.
  const struct {
    QString input;
    double inputSeconds;
    double speed;
    bool mute;
    int seconds;
    bool sound;
  } cases[] = {
      {MediaFixtures::talkWithGap(), 10, 2, false, 5, true},
      {MediaFixtures::talkWithGap(), 10, 2, true, 5, false},
      {MediaFixtures::talkWithGap(), 10, 3, false, 3, true},
      {MediaFixtures::talkWithGap(), 10, 1.25, false, 8, true},
      {MediaFixtures::talkWithGap(), 10, 2.5, false, 4, true},
      // No sound track to keep: the picture is sped up and the result is silent.
      {MediaFixtures::silentClip(), 2, 2, false, 1, false},
      {MediaFixtures::silentClip(), 2, 4, false, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input.toStdString() + " x" + std::to_string(c.speed));
    EngineHarness harness;
    // With a level of -80 and a minimum of 3600000 no silence qualifies, so nothing is cut and the
    // length depends on the speed alone.
    RemoveSilenceOptions keepAll{3600000, 0};
    const ExportResult result =
        awaitTask(harness.engine.removeSilence(c.input, -80.0, c.speed, c.mute, std::nullopt, 64, 112, keepAll));
    // Rounded to whole seconds: 10 / 3 = 3.33 gives 3, and 2 / 4 = 0.5 gives 1, not 0.
    EXPECT_EQ(result.durationSeconds, c.seconds);
    const MediaInfo info = probe(result.outputPath);
    // Measured on the file without rounding, so the case at speed 3 has to come out near 3.33
    // seconds.
    EXPECT_NEAR(info.durationSeconds, c.inputSeconds / c.speed, 0.15);
    EXPECT_EQ(info.hasAudio, c.sound);
    // The number appears without padding zeros: 2 becomes "2x" and 1.25 becomes "1.25x".
    EXPECT_TRUE(harness.messages().contains(QStringLiteral("Speeding up %1x").arg(c.speed)));
  }
}

// The new sound decides the length: the 10-second talk has to play three times to fill the 30
// seconds of the tone.
TEST(SpeedChangeTest, LongerNewSoundLoopsTheVideo) {
  EngineHarness harness;
  RemoveSilenceOptions keepAll{3600000, 0};
  const ExportResult result = awaitTask(harness.engine.removeSilence(MediaFixtures::talkWithGap(), -80.0, 1, false,
                                                                     MediaFixtures::tone30s(), 64, 112, keepAll));
  EXPECT_EQ(result.durationSeconds, 30);
  const MediaInfo info = probe(result.outputPath);
  EXPECT_NEAR(info.durationSeconds, 30.0, 0.2);
  EXPECT_TRUE(info.hasVideo && info.hasAudio);
  EXPECT_TRUE(harness.messages().contains(QStringLiteral("Adding new audio")));
}

// A path that does not exist is passed over instead of failing the export: the clip keeps its own
// sound, and the step that would add the new one is not reported.
TEST(SpeedChangeTest, MissingNewSoundKeepsTheOriginal) {
  EngineHarness harness;
  RemoveSilenceOptions keepAll{3600000, 0};
  const QString missing = QDir(harness.directories.root()).filePath(QStringLiteral("gone.m4a"));
  const ExportResult result = awaitTask(
      harness.engine.removeSilence(MediaFixtures::clipWithSound(), -80.0, 1, false, missing, 64, 112, keepAll));
  EXPECT_EQ(result.durationSeconds, 2);
  EXPECT_TRUE(probe(result.outputPath).hasAudio);
  EXPECT_FALSE(harness.messages().contains(QStringLiteral("Adding new audio")));
}

// Runs one reel with sound, effect and transition, and one with none of them, over the same video
// and photo layers.
TEST(ReelExportTest, LayersWithGlowAndFade) {
  EngineHarness harness;
  const QList<ReelLayerSpec> layers{{MediaFixtures::clipWithSound(), false, 0.0, 0.0, 1.0},
                                    {MediaFixtures::photoPng(), true, 0.25, 0.5, 0.5}};
  // The 2-second clip lies in a reel of 3 seconds; the length asked for counts, not that of the
  // layer or its sound.
  const ExportResult withSound = awaitTask(harness.engine.exportReel(MediaFixtures::tone3s(), 3, QStringLiteral("glow"),
                                                                     QStringLiteral("fade"), layers, 64, 112));
  EXPECT_EQ(withSound, (ExportResult{harness.expectedOutput(QStringLiteral("kavendum-reel-")), 64, 112, 3}));
  MediaInfo info = probe(withSound.outputPath);
  EXPECT_NEAR(info.durationSeconds, 3.0, 0.1);
  EXPECT_EQ(info.width, 64);
  EXPECT_TRUE(info.hasAudio);

  // A sound source without a sound track gives a silent reel instead of a failure.
  harness.clock.advance(1);
  const ExportResult silent = awaitTask(harness.engine.exportReel(MediaFixtures::silentClip(), 0, {}, {}, layers, 64, 112));
  // A length of 0 is raised to 1 second, as for a slideshow.
  EXPECT_EQ(silent.durationSeconds, 1);
  info = probe(silent.outputPath);
  EXPECT_TRUE(info.hasVideo);
  EXPECT_FALSE(info.hasAudio);
}

TEST(WatermarkExportTest, KeepsTheBaseSizeAndItsSound) {
  EngineHarness harness;
  const QList<WatermarkLayerSpec> layers{{MediaFixtures::photoPng(), true, 0.1, 0.1, 301.0 / 1080, 3, 2},
                                         {MediaFixtures::silentClip(), false, 0.5, 0.5, 0.3, 0, 1}};
  const ExportResult result =
      awaitTask(harness.engine.exportWatermark(MediaFixtures::clipWithSound(), 2, layers, 1080, 1920));
  // The result repeats the size that was asked for, 1080x1920, while the file itself keeps the
  // base video's 64x112, as the probe below shows. Code that needs the real size must not take it
  // from the result.
  EXPECT_EQ(result, (ExportResult{harness.expectedOutput(QStringLiteral("kavendum-watermark-")), 1080, 1920, 2}));
  const MediaInfo info = probe(result.outputPath);
  EXPECT_EQ(info.width, 64);
  EXPECT_EQ(info.height, 112);
  EXPECT_TRUE(info.hasAudio);
  EXPECT_NEAR(info.durationSeconds, 2.0, 0.1);
  EXPECT_EQ(harness.messages(), (QStringList{"Preparing watermark", "Compositing watermark", "Watermark export complete"}));
}

// Runs two operations on a disk that is much too small for them. Each must fail with the reason
// ffmpeg gave, and what was partly written must be removed even though the disk is full.
TEST(DiskFullTest, TheErrorNamesTheFullDiskAndNothingIsLeft) {
  using Start = std::function<QCoro::Task<ExportResult>(KavendumVideoEngine&)>;
  ExportVideoOptions twoPhotos;
  twoPhotos.mediaPaths = {MediaFixtures::photoPng(), MediaFixtures::photoJpeg()};
  twoPhotos.clipDurations = {1, 1};
  // The slideshow's lambda refers to twoPhotos instead of copying it, so the options have to be
  // declared first and outlive the loop.
  const QList<std::pair<const char*, Start>> operations{
      {"slideshow", [&](KavendumVideoEngine& e) { return e.exportVideo({}, 2, 1080, 1920, ResizeMode::fill, twoPhotos); }},
      {"speed", [](KavendumVideoEngine& e) {
         return e.removeSilence(MediaFixtures::clipWithSound(), -80.0, 2, false, std::nullopt, 1080, 1920, {3600000, 0});
       }},
  };
  for (const auto& [name, start] : operations) {
    SCOPED_TRACE(name);
    // A fresh tmpfs of 16 kilobytes for each operation, so one cannot fail because of what the
    // other left. Video at 1080x1920 cannot fit in it.
    SmallDisk disk(16);
    // GTEST_SKIP returns from the test, so the remaining operations are not tried either.
    if (!disk.mounted()) GTEST_SKIP() << "mounting a tmpfs is not allowed here";
    FakeClock clock;
    // Declared after the disk and so destroyed before it: the engine is gone when the tmpfs is
    // unmounted, which would fail while files on it are open.
    DesktopFfmpegVideoEngine engine(disk, clock);
    const std::optional<EngineError> error = awaitFailure(start(engine));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), EngineError::ffmpegFailed);
    // The system's own wording for a full disk has to survive into the message; the error code
    // alone is the same as for any other ffmpeg failure.
    EXPECT_TRUE(error->message()->contains(QStringLiteral("No space left on device"))) << error->message()->toStdString();
    EXPECT_TRUE(QDir(engine.exportsFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
  }
}

// Sets up one folder for each rule and sweeps once: old, recent, wrongly named, held by a running
// process, and left with an unfinished lock.
TEST(WorkFolderTest, OnlyOldFoldersNoRunningProcessHoldsAreRemoved) {
  QTemporaryDir exports;
  const QDateTime now = QDateTime::currentDateTime();
  // Makes a work folder with one file in it and sets its age. The file comes first, because
  // creating it would set the folder's modification time back to the present.
  const auto makeFolder = [&](const QString& name, int ageMinutes) {
    const QString path = exports.filePath(name);
    QDir().mkpath(path);
    QFile file(QDir(path).filePath(QStringLiteral("segment-0.mp4")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    std::filesystem::last_write_time(path.toStdString(),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::minutes(ageMinutes));
    return path;
  };
  // 61 and 59 minutes lie just on either side of the limit of one hour.
  const QString abandoned = makeFolder(QStringLiteral("work-1"), 61);
  const QString recent = makeFolder(QStringLiteral("work-2"), 59);
  // Ten hours old, yet it must stay, because its name does not begin with "work-".
  const QString other = makeFolder(QStringLiteral("keep-me"), 600);
  // Held by this process, which is running: in use however old it looks.
  const QString busy = exports.filePath(QStringLiteral("work-3"));
  // Claiming creates the folder along with its lock, so makeFolder is not used for it. The
  // returned pointer has to stay alive to the end of the test, since letting go of it would give
  // up the lock.
  const std::shared_ptr<QLockFile> held = engine::claimWorkFolder(busy);
  std::filesystem::last_write_time(busy.toStdString(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(5));
  // A lock its owner never finished writing.
  const QString orphan = makeFolder(QStringLiteral("work-4"), 0);
  // An empty lock names no owner that could still be running, so it must not protect the folder
  // for good; only its age counts.
  QFile emptyLock(QDir(orphan).filePath(workFolderLockName()));
  ASSERT_TRUE(emptyLock.open(QIODevice::WriteOnly));
  emptyLock.close();
  // The age is set after the lock is written, because adding that file made the folder look new
  // again.
  std::filesystem::last_write_time(orphan.toStdString(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));

  // The two are the abandoned folder and the one with the empty lock; the checks below name which
  // ones went and which stayed.
  EXPECT_EQ(engine::removeStaleWorkFolders(exports.path(), now), 2);
  EXPECT_FALSE(QFileInfo::exists(abandoned));
  EXPECT_FALSE(QFileInfo::exists(orphan));
  EXPECT_TRUE(QFileInfo::exists(recent));
  EXPECT_TRUE(QFileInfo::exists(other));
  EXPECT_TRUE(QFileInfo::exists(busy));
  // An exports folder that does not exist yet counts as nothing to remove and is not an error.
  EXPECT_EQ(engine::removeStaleWorkFolders(exports.filePath(QStringLiteral("missing")), now), 0);
}

}  // namespace
}  // namespace kav::test
