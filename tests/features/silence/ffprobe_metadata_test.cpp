/*
 * Feeds ffprobe JSON reports to the metadata reader as text, so no video or ffprobe run is needed.
 * The expected size is the one a viewer sees, after rotation, and a report without a usable
 * picture gives no value.
 */
#include "core/platform/ffprobe_video_metadata.h"

#include <gtest/gtest.h>

namespace kav {
namespace {

TEST(FfprobeVideoMetadata, ReportsTheDisplayedSize) {
  const QByteArray plain = R"({"streams":[{"codec_type":"audio"},{"codec_type":"video","width":1920,"height":1080}],
                               "format":{"duration":"12.480000"}})";
  // The audio stream comes first, so the reader has to look for the video stream by type. Duration
  // arrives as a string.
  EXPECT_EQ(FfprobeVideoMetadataReader::fromReport(plain), (VideoMetadata{1920, 1080, 12.48, true}));

  // A portrait phone clip is stored landscape with a quarter-turn display matrix.
  const QByteArray rotated = R"({"streams":[{"codec_type":"video","width":1920,"height":1080,
                                 "side_data_list":[{"side_data_type":"Display Matrix","rotation":-90}]}],
                                 "format":{"duration":"3.0"}})";
  // A quarter turn swaps the sides: 1920×1080 at -90 becomes 1080×1920.
  EXPECT_EQ(FfprobeVideoMetadataReader::fromReport(rotated), (VideoMetadata{1080, 1920, 3.0}));
  const QByteArray tagged = R"({"streams":[{"codec_type":"video","width":640,"height":480,"tags":{"rotate":"270"}}],
                                "format":{}})";
  // The older rotate tag counts too: 270 swaps 640×480 to 480×640. A missing duration becomes 0.
  EXPECT_EQ(FfprobeVideoMetadataReader::fromReport(tagged), (VideoMetadata{480, 640, 0.0}));
  const QByteArray halfTurn = R"({"streams":[{"codec_type":"video","width":640,"height":480,
                                  "side_data_list":[{"rotation":180}]}],"format":{"duration":"1"}})";
  // A half turn leaves width and height as they are.
  EXPECT_EQ(FfprobeVideoMetadataReader::fromReport(halfTurn), (VideoMetadata{640, 480, 1.0}));
}

TEST(FfprobeVideoMetadata, RefusesReportsWithoutAPicture) {
  // Empty text, broken JSON, missing streams, sound alone and a 0×0 picture are all refused with
  // an empty optional, not an exception.
  for (const QByteArray& report : {QByteArray(""), QByteArray("{}"), QByteArray("not json"),
                                  QByteArray(R"({"streams":[{"codec_type":"audio"}],"format":{"duration":"3"}})"),
                                  QByteArray(R"({"streams":[{"codec_type":"video","width":0,"height":0}]})")}) {
    SCOPED_TRACE(report.constData());
    EXPECT_FALSE(FfprobeVideoMetadataReader::fromReport(report).has_value());
  }
}

}  // namespace
}  // namespace kav
