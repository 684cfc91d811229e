/*
 * Pins down what the silence tool derives from its state: the wording and noise threshold that
 * follow from the sensitivity, the output size that follows from source and quality, and the
 * estimated file size. Variants are built with copyWith from a default or earlier state, so the
 * expectations show which values a copy keeps and which it recomputes. The last two tests leave
 * the state aside and check the shared text and metadata helpers and the message queue, whose
 * pushes and steps depend on their order.
 */
#include "shared/media/editor_format.h"
#include "shared/media/video_preset.h"
#include "features/silence/silence_state.h"
#include "shared/video_tools/video_tool_support.h"

#include <gtest/gtest.h>

namespace kav {
namespace {

// The threshold rises in a straight line from -35 dB at 0 to -15 dB at 1, so 0.34 gives -35 + 20 *
// 0.34 = -28.2. The pairs 0.33/0.34 and 0.66/0.67 sit on either side of the points where the
// wording changes.
TEST(SilenceState, WordingAndThresholdFollowTheSensitivityBands) {
  struct Case {
    double sensitivity;
    const char* wording;
    double noiseDb;
  };
  const Case cases[] = {
      {0.0, "Gentle \u2014 only clear silence is cut", -35.0},
      {0.33, "Gentle \u2014 only clear silence is cut", -28.4},
      {0.34, "Balanced", -28.2},
      {0.5, "Balanced", -25.0},
      {0.66, "Balanced", -21.8},
      {0.67, "Aggressive \u2014 trims quiet pauses too", -21.6},
      {1.0, "Aggressive \u2014 trims quiet pauses too", -15.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sensitivity);
    EXPECT_EQ(sensitivityWording(c.sensitivity), QString::fromUtf8(c.wording));
    EXPECT_NEAR(SilenceState{}.copyWith({.sensitivity = c.sensitivity}).noiseDb(), c.noiseDb, 1e-9);
  }
}

TEST(SilenceState, CopyWithKeepsWhatIsNotGivenAndClearsAudioOnlyOnRequest) {
  const SilenceState initial;
  EXPECT_FALSE(initial.hasVideo());
  EXPECT_EQ(initial.quality, ExportQuality::fhd1080);
  EXPECT_EQ(initial.sensitivity, 0.5);
  EXPECT_EQ(initial.speed, 1);

  const SilenceState picked = initial.copyWith({.videoPath = QStringLiteral("/m/a.mp4"),
                                                .videoName = QStringLiteral("a.mp4"),
                                                .newAudioPath = QStringLiteral("/m/song.mp3"),
                                                .newAudioName = QStringLiteral("song.mp3")});
  // Only the speed is named, so the paths and names picked above have to carry over.
  const SilenceState moved = picked.copyWith({.speed = 3});
  EXPECT_EQ(moved.videoPath, picked.videoPath);
  EXPECT_EQ(moved.newAudioName, picked.newAudioName);
  EXPECT_EQ(moved.speed, 3);

  // Clearing wins over a replacement given in the same call.
  const SilenceState cleared =
      moved.copyWith({.newAudioPath = QStringLiteral("/m/other.mp3"), .clearNewAudio = true});
  EXPECT_FALSE(cleared.newAudioPath.has_value());
  // The name goes together with the path, so no label is left for a sound that is gone.
  EXPECT_FALSE(cleared.newAudioName.has_value());
  EXPECT_EQ(cleared.videoPath, picked.videoPath);
}

TEST(SilenceState, OutputSizeFallsBackToTheDefaultPresetWhileTheSourceIsUnknown) {
  for (ExportQuality quality : allExportQualities()) {
    SCOPED_TRACE(exportQualityName(quality).toStdString());
    const SilenceState unknown = SilenceState{}.copyWith({.quality = quality});
    EXPECT_EQ(unknown.outputResolution(), scaledResolution(defaultVideoPreset(), quality));
    const SilenceState landscape = unknown.copyWith({.sourceWidth = 1920, .sourceHeight = 1080});
    EXPECT_EQ(landscape.outputResolution(), scaleDimensionsToQuality(1920, 1080, quality));
  }
  // The default preset is portrait, so 720 becomes the width here, while the landscape source
  // below gets it as its height.
  EXPECT_EQ(SilenceState{}.copyWith({.quality = ExportQuality::hd720}).outputResolution(), QSize(720, 1280));
  EXPECT_EQ(SilenceState{}.copyWith({.sourceWidth = 1920, .sourceHeight = 1080, .quality = ExportQuality::hd720})
                .outputResolution(),
            QSize(1280, 720));
}

TEST(SilenceState, EstimateUsesTenSecondsWhileTheDurationIsUnknownAndIgnoresSpeed) {
  const SilenceState unknown;
  const QSize size = unknown.outputResolution();
  EXPECT_EQ(unknown.estimatedBytes(), estimateExportBytes(10, true, true, size.width(), size.height()));
  // At 4x the 41 seconds would shrink to about 11, yet the estimate stays at 41 and still counts
  // sound despite the mute.
  const SilenceState known = unknown.copyWith({.sourceDurationSeconds = 41, .speed = 4, .muteAudio = true});
  EXPECT_EQ(known.estimatedBytes(), estimateExportBytes(41, true, true, size.width(), size.height()));
  EXPECT_EQ(videoToolEstimateLine(size, known.estimatedBytes(), ExportQuality::fhd1080),
            QStringLiteral("%1 \u00d7 %2  \u00b7  \u2264 %3  \u00b7  %4")
                .arg(size.width())
                .arg(size.height())
                .arg(formatFileSize(known.estimatedBytes()), exportQualityCaption(ExportQuality::fhd1080)));
}

TEST(VideoToolSupport, NamesMetadataAndMessages) {
  EXPECT_EQ(lastPathSegment(QStringLiteral("C:\\media\\clip.mp4")), QStringLiteral("clip.mp4"));
  EXPECT_EQ(lastPathSegment(QStringLiteral("/a/b\\c.mov")), QStringLiteral("c.mov"));
  EXPECT_EQ(lastPathSegment(QStringLiteral("plain.mp4")), QStringLiteral("plain.mp4"));

  // Fractions round to the nearest whole number, with 12.5 going up to 13. In the next case 0.4 s
  // would round to 0 but is raised to 1.
  EXPECT_EQ(sourceFactsOf({.width = 1919.6, .height = 1080.4, .durationSeconds = 12.5}),
            (VideoSourceFacts{1920, 1080, 13}));
  EXPECT_EQ(sourceFactsOf({.width = 64, .height = 112, .durationSeconds = 0.4}), (VideoSourceFacts{64, 112, 1}));

  EXPECT_EQ(savedToLibraryMessage({.outputPath = {}, .width = 1080, .height = 1920, .durationSeconds = 41}),
            QStringLiteral("Saved to Library \u00b7 41s (1080\u00d71920)"));
  EXPECT_EQ(videoToolSourceLine(12, 1920, 1080), QStringLiteral("12s \u00b7 1920\u00d71080"));
}

TEST(VideoToolSupport, MessagesWaitForTheShownOne) {
  MessageQueue queue;
  // True means the message is on show at once; the second push returns false because it has to
  // wait behind the first.
  EXPECT_TRUE(queue.push(QStringLiteral("first")));
  EXPECT_FALSE(queue.push(QStringLiteral("second")));
  EXPECT_EQ(queue.current(), QStringLiteral("first"));
  EXPECT_TRUE(queue.next());
  EXPECT_EQ(queue.current(), QStringLiteral("second"));
  // False says nothing is left to show, and the queue is then empty.
  EXPECT_FALSE(queue.next());
  EXPECT_TRUE(queue.isEmpty());
}

}  // namespace
}  // namespace kav
