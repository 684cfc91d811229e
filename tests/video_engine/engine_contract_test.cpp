/*
 * Pins the small value types that callers of the video engine depend on: progress clamping,
 * comparison of result and layer values, error codes with their texts, and the silence removal
 * defaults. The tests run no export and share no state. Fixed error messages are compared in full,
 * so a change of wording fails here.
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
  // 1.3 is published as 1.0 and -0.2 as 0.0, while both ends and 0.7 pass unchanged. Stage and
  // message must come through the clamping untouched.
  for (const auto& c : cases) {
    const ExportProgress event = ExportProgress::clamped(ExportStage::generatingVideo, c.given, QStringLiteral("m"));
    EXPECT_DOUBLE_EQ(event.progress, c.published) << c.given;
    EXPECT_EQ(event.stage, ExportStage::generatingVideo);
    EXPECT_EQ(event.message, QStringLiteral("m"));
  }
}

TEST(ExportValuesTest, ComparedByAllFields) {
  EXPECT_EQ((ExportResult{QStringLiteral("/a.mp4"), 1080, 1920, 8}), (ExportResult{QStringLiteral("/a.mp4"), 1080, 1920, 8}));
  // Each unequal pair differs in one field only, so a comparison that left that field out would
  // fail.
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
  // Cancelling between segments has its own shorter message, so callers should recognise it by the
  // code.
  EXPECT_EQ(EngineError::cancelledBetweenSegments().message(), QStringLiteral("Cancelled."));
  EXPECT_EQ(EngineError::cancelledBetweenSegments().code(), QStringLiteral("export_cancelled"));

  const EngineError failed = EngineError::failed(QStringLiteral("bad input"));
  EXPECT_EQ(failed.code(), QStringLiteral("ffmpeg_failed"));
  // Both text forms must carry the detail given to failed(), so logging either one shows the
  // cause.
  EXPECT_TRUE(failed.toString().contains(QStringLiteral("ffmpeg_failed")));
  EXPECT_TRUE(failed.toString().contains(QStringLiteral("bad input")));
  EXPECT_TRUE(QString::fromUtf8(failed.what()).contains(QStringLiteral("bad input")));
}

TEST(RemoveSilenceOptionsTest, DefaultsAreTheToolDefaults) {
  const RemoveSilenceOptions defaults;
  EXPECT_EQ(defaults.minSilenceMs, 400);
  EXPECT_EQ(defaults.paddingMs, 100);
}

}  // namespace
}  // namespace kav
