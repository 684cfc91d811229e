/*
 * Pins down the engine's value types, error texts and option defaults without running FFmpeg or
 * touching a file. Progress events are built through their clamping factory, results and layer
 * specs are compared with near copies of themselves, and errors are made through their factories
 * and read back in three forms: code, message and user text. The exact wording is part of the
 * contract, so rewording a message in the engine means changing it here too. No test shares state
 * with another, so they can run in any order.
 */
#include "video_engine/engine_error.h"
#include "video_engine/export_types.h"
#include "video_engine/kavendum_video_engine.h"

#include <gtest/gtest.h>

namespace kav {
namespace {

TEST(ExportProgressTest, FractionIsClampedIntoUnitRange) {
  const struct {
    double given;
    double published;
  } cases[] = {{1.3, 1.0}, {-0.2, 0.0}, {0.0, 0.0}, {0.7, 0.7}, {1.0, 1.0}};
  // Values outside 0 to 1 are pulled to the nearer end, 1.3 to 1.0 and -0.2 to 0.0, while both
  // ends and 0.7 pass through unchanged. Stage and message must survive the clamping.
  for (const auto& c : cases) {
    const ExportProgress event = ExportProgress::clamped(ExportStage::generatingVideo, c.given, QStringLiteral("m"));
    EXPECT_DOUBLE_EQ(event.progress, c.published) << c.given;
    EXPECT_EQ(event.stage, ExportStage::generatingVideo);
    EXPECT_EQ(event.message, QStringLiteral("m"));
  }
}

TEST(ExportValuesTest, ComparedByAllFields) {
  // The extra parentheses keep the commas inside the braces from being read as separators of macro
  // arguments.
  EXPECT_EQ((ExportResult{QStringLiteral("/a.mp4"), 1080, 1920, 8}), (ExportResult{QStringLiteral("/a.mp4"), 1080, 1920, 8}));
  // Each unequal pair differs in a single field, here the last one, 8 against 9, so a comparison
  // that skipped that field would be caught.
  EXPECT_NE((ExportResult{QStringLiteral("/a.mp4"), 1080, 1920, 8}), (ExportResult{QStringLiteral("/a.mp4"), 1080, 1920, 9}));
  EXPECT_NE((ReelLayerSpec{QStringLiteral("a"), true, 0, 0, 1}), (ReelLayerSpec{QStringLiteral("a"), false, 0, 0, 1}));
  EXPECT_NE((WatermarkLayerSpec{QStringLiteral("a"), true, 0, 0, 1, 0, 2}),
            (WatermarkLayerSpec{QStringLiteral("a"), true, 0, 0, 1, 0, 3}));
}

TEST(EngineErrorTest, CodesMessagesAndTextForm) {
  const EngineError missing = EngineError::missing();
  EXPECT_EQ(missing.code(), QStringLiteral("ffmpeg_missing"));
  EXPECT_EQ(missing.message(), QStringLiteral("Windows and Linux desktop export require FFmpeg, but Kavendum could not "
                                              "find the bundled FFmpeg tool or a PATH install."));
  EXPECT_EQ(EngineError::cancelled().message(), QStringLiteral("Desktop export was cancelled."));
  // Cancelling between segments has a shorter message than the general cancellation, so the two
  // factories are not interchangeable.
  EXPECT_EQ(EngineError::cancelledBetweenSegments().message(), QStringLiteral("Cancelled."));
  EXPECT_EQ(EngineError::cancelledBetweenSegments().code(), QStringLiteral("export_cancelled"));

  const EngineError failed = EngineError::failed(QStringLiteral("bad input"));
  EXPECT_EQ(failed.code(), QStringLiteral("ffmpeg_failed"));
  EXPECT_TRUE(failed.toString().contains(QStringLiteral("ffmpeg_failed")));
  EXPECT_TRUE(failed.toString().contains(QStringLiteral("bad input")));
  // what() is what a handler that knows only std::exception gets, so it too must carry the
  // message, as UTF-8.
  EXPECT_TRUE(QString::fromUtf8(failed.what()).contains(QStringLiteral("bad input")));
}

TEST(EngineErrorTest, AUserSeesPlainWordsNeverTheCodeOrTheToolsOutput) {
  struct Case {
    EngineError error;
    QString shown;
  };
  // failed() carries words meant for the user and passes them through. toolFailed() carries raw
  // tool output, which is replaced by a general sentence, or by the disk space one when the output
  // says no space is left. An error without a message gets its own fallback.
  const Case cases[] = {
      {EngineError::failed(QStringLiteral("The video has no sound to look for silence in.")),
       QStringLiteral("The video has no sound to look for silence in.")},
      {EngineError::toolFailed(QStringLiteral("/tmp/work/x.mp4: Invalid data found when processing input")),
       QStringLiteral("FFmpeg could not process this video.")},
      {EngineError::toolFailed(QStringLiteral("av_interleaved_write_frame(): No space left on device")),
       QStringLiteral("There is not enough free disk space to finish the video.")},
      {EngineError::cancelled(), QStringLiteral("Desktop export was cancelled.")},
      {EngineError(EngineError::ffmpegFailed, std::nullopt), QStringLiteral("The video could not be made.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error.toString().toStdString());
    EXPECT_EQ(c.error.userText(), c.shown);
    EXPECT_TRUE(c.error.toString().contains(c.error.code())) << "the logs keep the code";
  }
}

TEST(RemoveSilenceOptionsTest, DefaultsAreTheToolDefaults) {
  // A changed default would alter the cuts of each caller that leaves these fields alone.
  const RemoveSilenceOptions defaults;
  EXPECT_EQ(defaults.minSilenceMs, 400);
  EXPECT_EQ(defaults.paddingMs, 100);
}

}  // namespace
}  // namespace kav
