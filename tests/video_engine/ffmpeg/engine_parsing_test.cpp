// Pure rules of the engine: item durations, media kinds, kept ranges, tool messages, probe reports.
#include "desktop_media_probe.h"
#include "silence_analysis.h"
#include "slideshow_plan.h"
#include "tool_output.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

namespace kav::engine {
namespace {

TEST(ItemDurationsTest, PerItemListOrSharedTotal) {
  const struct {
    int items;
    QList<int> clipDurations;
    int total;
    QList<int> expected;
  } cases[] = {
      {3, {0, 2, 5}, 10, {1, 2, 5}},  // matching list, non-positive raised to 1
      {3, {4, 4}, 10, {4, 3, 3}},     // list of the wrong length: the total is shared
      {1, {}, 0, {1}},
      {1, {}, 7, {7}},
      {5, {}, 3, {1, 1, 1, 1, 1}},
      {3, {}, -4, {1, 1, 1}},
      {4, {}, 10, {3, 3, 2, 2}},
  };
  for (const auto& c : cases) EXPECT_EQ(itemDurations(c.items, c.clipDurations, c.total), c.expected) << c.items << "/" << c.total;
}

TEST(MediaKindTest, ExtensionsDecideClipPhotoAndPhotoForm) {
  for (const char* clip : {"/a/b.mp4", "x.MOV", "y.m4v", "z.webm", "a.avi", "b.mkv", "c.3gp", "d.m2ts", "dir.jpg/e.mp4"})
    EXPECT_TRUE(isVideoPath(QString::fromUtf8(clip))) << clip;
  for (const char* photo : {"a.jpg", "b.png", "c.heic", "noextension", "a.mp4.png", "dir.mp4/photo"})
    EXPECT_FALSE(isVideoPath(QString::fromUtf8(photo))) << photo;
  EXPECT_TRUE(isHeifPath(QStringLiteral("/p/IMG_1.HEIC")));
  EXPECT_TRUE(isHeifPath(QStringLiteral("a.heif")));
  EXPECT_FALSE(isHeifPath(QStringLiteral("a.png")));
  EXPECT_TRUE(usesReadOncePhotoForm(QStringLiteral("a.jpg")));
  EXPECT_FALSE(usesReadOncePhotoForm(QStringLiteral("a.GIF")));
}

TEST(ToolDurationTest, ReadsTheFirstDurationLine) {
  EXPECT_DOUBLE_EQ(parseToolDuration(QStringLiteral("Input #0\n  Duration: 00:00:10.00, start: 0\n")), 10.0);
  EXPECT_DOUBLE_EQ(parseToolDuration(QStringLiteral("Duration:01:02:03.50 Duration: 00:00:01.00")), 3723.5);
  EXPECT_DOUBLE_EQ(parseToolDuration(QStringLiteral("Duration: N/A")), 0.0);
  EXPECT_DOUBLE_EQ(parseToolDuration(QString()), 0.0);
}

QString silenceReport(const QList<std::pair<double, double>>& silences) {
  QString text;
  for (const auto& [start, end] : silences)
    text += QStringLiteral("[silencedetect @ 0x1] silence_start: %1\n[silencedetect @ 0x1] silence_end: %2 | silence_duration: %3\n")
                .arg(start).arg(end).arg(end - start);
  return text;
}

void expectRanges(const QList<KeptRange>& actual, const QList<KeptRange>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (qsizetype i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].start, expected[i].start, 1e-9) << i;
    EXPECT_NEAR(actual[i].end, expected[i].end, 1e-9) << i;
  }
}

TEST(KeptRangesTest, RangesBetweenSilences) {
  using R = KeptRange;
  expectRanges(keptRanges(silenceReport({{4.0, 6.0}}), 10.0, 0.1), (QList<R>{{0.0, 4.1}, {5.9, 10.0}}));
  expectRanges(keptRanges(silenceReport({{0.0, 10.0}}), 10.0, 0.1), QList<R>{});
  expectRanges(keptRanges(QStringLiteral("no silence here"), 8.0, 0.1), (QList<R>{{0.0, 8.0}}));
  expectRanges(keptRanges(QString(), 0.0, 0.1), QList<R>{});
  // A silence running to the end has no end line: the cursor moves to the input's end.
  expectRanges(keptRanges(QStringLiteral("silence_start: 7.5\n"), 10.0, 0.0), (QList<R>{{0.0, 7.5}}));
  // A raw range of exactly 0.1 s is dropped; a longer one stays. Padded ranges are not merged.
  expectRanges(keptRanges(silenceReport({{1.0, 2.0}, {2.1, 5.0}}), 5.0, 0.0), (QList<R>{{0.0, 1.0}}));
  expectRanges(keptRanges(silenceReport({{1.0, 2.0}, {2.25, 5.0}}), 5.0, 0.25), (QList<R>{{0.0, 1.25}, {1.75, 2.5}}));
}

TEST(ToolMessageTest, LastFourNonEmptyLinesOrFixedText) {
  EXPECT_EQ(lastToolMessage(QStringLiteral("one\n two \nthree\n\nfour\nfive\t\nsix\n\n  \n")),
            QStringLiteral("three\nfour\nfive\nsix"));
  EXPECT_EQ(lastToolMessage(QStringLiteral("only\n")), QStringLiteral("only"));
  EXPECT_EQ(lastToolMessage(QString()), QStringLiteral("FFmpeg could not complete the export."));
  EXPECT_EQ(lastToolMessage(QStringLiteral("\n  \n\t\n")), QStringLiteral("FFmpeg could not complete the export."));
}

TEST(ToolMessageTest, OutputThatIsNotUtf8IsDecodedLeniently) {
  const QByteArray bytes("Input #0, from 'caf\xe9.mp4':\n/w/\xff\xfe.mp4: No such file or directory\n");
  const QString text = decodeToolOutput(bytes);
  EXPECT_TRUE(text.contains(QChar::ReplacementCharacter));
  EXPECT_EQ(lastToolMessage(text).split(QLatin1Char('\n')).size(), 2);
  EXPECT_TRUE(lastToolMessage(text).endsWith(QStringLiteral(".mp4: No such file or directory")));
}

TEST(ProbeReportTest, DurationFromFormat) {
  const struct {
    const char* json;
    std::optional<int> seconds;
  } cases[] = {
      {R"({"format":{"duration":"12.500000"}})", 13},
      {R"({"format":{"duration":"12.49"}})", 12},
      {R"({"format":{"duration":"0.4"}})", 0},
      {R"({"format":{"duration":7.6}})", 8},
      {R"({"format":{"duration":"abc"}})", std::nullopt},
      {R"({"format":{"duration":"0"}})", std::nullopt},
      {R"({"format":{"duration":"-3"}})", std::nullopt},
      {R"({"format":{"duration":true}})", std::nullopt},
      {R"({"format":{}})", std::nullopt},
      {R"({"format":[1]})", std::nullopt},
      {R"([1,2])", std::nullopt},
      {R"(not json)", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(DesktopMediaProbe::durationFromReport(QByteArray(c.json)), c.seconds) << c.json;
}

}  // namespace
}  // namespace kav::engine
