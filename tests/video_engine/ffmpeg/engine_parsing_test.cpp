// Pure rules of the engine: item durations, media kinds, kept ranges, tool messages, probe reports.
#include "desktop_media_probe.h"
#include "silence_analysis.h"
#include "slideshow_plan.h"
#include "tool_output.h"
#include "qt_printers.h"

#include <gtest/gtest.h>
#include <string>

namespace kav::engine {
namespace {

// Feeds fixed inputs to the engine's planning and text-reading functions and compares what comes
// back with values worked out by hand. The inputs are short lists, paths, ffmpeg log text and JSON
// held in the source. Many tests walk a table of cases and attach the input to a failure, so a
// broken row can be found. The kept-range tests share two helpers, one that writes a silence
// report and one that compares ranges within a tolerance. Cases are independent except for the
// progress reader, where one object is fed several times and the order of the calls matters.
TEST(ItemDurationsTest, PerItemListOrSharedTotal) {
  const struct {
    int items;
    QList<int> clipDurations;
    // Ignored when the list matches the item count: the first row yields 1 + 2 + 5 = 8 although
    // the total is 10.
    int total;
    // An uneven total gives its remainder to the earliest items, one second apiece: 10 over 4
    // items is 2 each with 2 left, so 3, 3, 2, 2. The floor of 1 wins over the total, so 3 over 5
    // items adds up to 5.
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
  // Case does not matter, and the extension comes from the file name, so the .jpg of a folder does
  // not turn its .mp4 into a photo.
  for (const char* clip : {"/a/b.mp4", "x.MOV", "y.m4v", "z.webm", "a.avi", "b.mkv", "c.3gp", "d.m2ts", "dir.jpg/e.mp4"})
    EXPECT_TRUE(isVideoPath(QString::fromUtf8(clip))) << clip;
  // Whatever is not a known clip extension counts as a photo, even no extension at all. The last
  // suffix decides for a.mp4.png, and a dot in a folder name must not be taken for the file's own.
  for (const char* photo : {"a.jpg", "b.png", "c.heic", "noextension", "a.mp4.png", "dir.mp4/photo"})
    EXPECT_FALSE(isVideoPath(QString::fromUtf8(photo))) << photo;
  EXPECT_TRUE(isHeifPath(QStringLiteral("/p/IMG_1.HEIC")));
  EXPECT_TRUE(isHeifPath(QStringLiteral("a.heif")));
  EXPECT_FALSE(isHeifPath(QStringLiteral("a.png")));
}

TEST(ToolDurationTest, ReadsTheFirstDurationLine) {
  EXPECT_DOUBLE_EQ(parseToolDuration(QStringLiteral("Input #0\n  Duration: 00:00:10.00, start: 0\n")), 10.0);
  // 1 * 3600 + 2 * 60 + 3.5 = 3723.5. The space after the colon is optional, and the second
  // duration on the same line must not replace the first.
  EXPECT_DOUBLE_EQ(parseToolDuration(QStringLiteral("Duration:01:02:03.50 Duration: 00:00:01.00")), 3723.5);
  // Zero stands for an unknown length, the same result as for empty output, so callers cannot tell
  // the two apart.
  EXPECT_DOUBLE_EQ(parseToolDuration(QStringLiteral("Duration: N/A")), 0.0);
  EXPECT_DOUBLE_EQ(parseToolDuration(QString()), 0.0);
}

// Writes start and end lines in the form of ffmpeg's silencedetect filter, one pair per silence.
// QString::arg prints a double with six significant digits by default, so times needing more would
// be rounded before the parser sees them; such cases spell out their text instead.
QString silenceReport(const QList<std::pair<double, double>>& silences) {
  QString text;
  for (const auto& [start, end] : silences)
    text += QStringLiteral("[silencedetect @ 0x1] silence_start: %1\n[silencedetect @ 0x1] silence_end: %2 | silence_duration: %3\n")
                .arg(start).arg(end).arg(end - start);
  return text;
}

// The size check must come first and be fatal, since the loop indexes both lists by the actual
// size. ASSERT_EQ leaves only this helper, not the calling test, and it needs a function returning
// void.
void expectRanges(const QList<KeptRange>& actual, const QList<KeptRange>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (qsizetype i = 0; i < actual.size(); ++i) {
    // Adding the padding to a time leaves binary rounding errors, so exact equality would be too
    // strict.
    EXPECT_NEAR(actual[i].start, expected[i].start, 1e-9) << i;
    EXPECT_NEAR(actual[i].end, expected[i].end, 1e-9) << i;
  }
}

TEST(KeptRangesTest, RangesBetweenSilences) {
  using R = KeptRange;
  // The sound lies at 0 to 4 and 6 to 10. Padding of 0.1 widens both into the silence, giving 4.1
  // and 5.9, while the outer edges stay clamped to 0 and 10.
  expectRanges(keptRanges(silenceReport({{4.0, 6.0}}), 10.0, 0.1), (QList<R>{{0.0, 4.1}, {5.9, 10.0}}));
  // Silence over the whole input leaves no sound to pad, so the padding alone must not create a
  // range.
  expectRanges(keptRanges(silenceReport({{0.0, 10.0}}), 10.0, 0.1), QList<R>{});
  expectRanges(keptRanges(QStringLiteral("no silence here"), 8.0, 0.1), (QList<R>{{0.0, 8.0}}));
  // With no length there is nothing to keep, even though no silence was reported.
  expectRanges(keptRanges(QString(), 0.0, 0.1), QList<R>{});
  // A silence running to the end has no end line: the cursor moves to the input's end.
  expectRanges(keptRanges(QStringLiteral("silence_start: 7.5\n"), 10.0, 0.0), (QList<R>{{0.0, 7.5}}));
  // A raw range of exactly 0.1 s is dropped; a longer one stays. Padded ranges are not merged.
  expectRanges(keptRanges(silenceReport({{1.0, 2.0}, {2.1, 5.0}}), 5.0, 0.0), (QList<R>{{0.0, 1.0}}));
  // The minimum length is tested before padding: the sound from 2.0 to 2.25 lasts 0.25 s and
  // passes, then grows to 1.75 to 2.5.
  expectRanges(keptRanges(silenceReport({{1.0, 2.0}, {2.25, 5.0}}), 5.0, 0.25), (QList<R>{{0.0, 1.25}, {1.75, 2.5}}));
}

TEST(KeptRangesTest, TimesAreReadAsWholeNumberTokens) {
  using R = KeptRange;
  const struct {
    const char* report;
    double duration;
    // Edges include the 0.1 s padding. In the first row the sound before 4.5e-05 s is too short to
    // keep, and the silence ending at 1.50002 gives a start of 1.40002. In the row with a negative
    // start, nothing precedes the silence, so the first range begins at 1.2 - 0.1 = 1.1.
    QList<R> expected;
  } cases[] = {
      // A click of two samples at 0 s: the silence starts at 4.5e-05 s, not 4.5 s.
      {"silence_start: 4.53515e-05\nsilence_end: 1.50002 | silence_duration: 1.49998\n", 4.0, {{1.40002, 4.0}}},
      {"silence_start: 2E+00\nsilence_end: 3.0e0 | silence_duration: 1\n", 5.0, {{0.0, 2.1}, {2.9, 5.0}}},
      // ffmpeg reports a silence that began before the first sample with a negative start.
      {"silence_start: -0.00435\nsilence_end: 1.2 | silence_duration: 1.20435\nsilence_start: 3\nsilence_end: 4\n", 6.0,
       {{1.1, 3.1}, {3.9, 6.0}}},
      {"silence_start: .5\nsilence_end: 1. | silence_duration: 0.5\n", 2.0, {{0.0, 0.6}, {0.9, 2.0}}},
      // Times past the input's end leave nothing to keep there.
      {"silence_start: 1\nsilence_end: 20\nsilence_start: 25\nsilence_end: 26\n", 10.0, {{0.0, 1.1}}},
  };
  for (const auto& c : cases) {
    // A mismatch is reported from inside expectRanges, so the trace is what ties it to its row.
    SCOPED_TRACE(c.report);
    expectRanges(keptRanges(QString::fromLatin1(c.report), c.duration, 0.1), c.expected);
  }
}

TEST(InputReportTest, LengthPictureAndSoundOfTheInputOnly) {
  const struct {
    const char* output;
    // Length, picture, sound. The second row's only audio stream belongs to the output section and
    // must not count. An attached cover picture is not video, so the song has sound only, with 3 *
    // 60 + 5.5 = 185.5 s. An unknown length of 0 does not rule out a picture, as the PNG shows.
    InputReport expected;
  } cases[] = {
      {"Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'a.mp4':\n  Duration: 00:00:10.00, start: 0.000000, bitrate: 60 kb/s\n"
       "  Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), yuv420p, 64x112, 30 fps\n"
       "  Stream #0:1[0x2](und): Audio: aac (LC) (mp4a / 0x6134706D), 44100 Hz, mono, fltp\n"
       "Output #0, null, to 'pipe:':\n  Stream #0:0(und): Audio: pcm_s16le\n",
       {10.0, true, true}},
      {"Input #0, mov,mp4, from 'b.mp4':\n  Duration: 00:00:02.00, start: 0.000000\n"
       "  Stream #0:0[0x1](und): Video: h264 (High), yuv420p, 64x112\n"
       "Output #0, null, to 'pipe:':\n  Stream #0:0: Audio: pcm_s16le\n",
       {2.0, true, false}},
      {"Input #0, mp3, from 'song.mp3':\n  Duration: 00:03:05.50, start: 0.025057\n"
       "  Stream #0:0: Audio: mp3, 44100 Hz, stereo\n  Stream #0:1: Video: mjpeg (Baseline), 300x300, 90k tbn (attached pic)\n",
       {185.5, false, true}},
      {"/tmp/notes.mp4: Invalid data found when processing input\n", {0.0, false, false}},
      {"Input #0, png_pipe, from 'p.png':\n  Duration: N/A, bitrate: N/A\n  Stream #0:0: Video: png, rgb24, 96x80\n",
       {0.0, true, false}},
  };
  for (const auto& c : cases) {
    const InputReport report = describeInput(QString::fromLatin1(c.output));
    EXPECT_DOUBLE_EQ(report.durationSeconds, c.expected.durationSeconds) << c.output;
    EXPECT_EQ(report.hasVideo, c.expected.hasVideo) << c.output;
    EXPECT_EQ(report.hasSound, c.expected.hasSound) << c.output;
  }
}

TEST(ToolMessageTest, LastFourNonEmptyLinesOrFixedText) {
  // Six lines have text, so the first two drop out. Blank and whitespace-only lines do not use up
  // any of the four places, and the kept lines are trimmed.
  EXPECT_EQ(lastToolMessage(QStringLiteral("one\n two \nthree\n\nfour\nfive\t\nsix\n\n  \n")),
            QStringLiteral("three\nfour\nfive\nsix"));
  EXPECT_EQ(lastToolMessage(QStringLiteral("only\n")), QStringLiteral("only"));
  EXPECT_EQ(lastToolMessage(QString()), QStringLiteral("FFmpeg could not complete the export."));
  // Lines of nothing but whitespace count as no output, so the user still gets a sentence rather
  // than an empty message.
  EXPECT_EQ(lastToolMessage(QStringLiteral("\n  \n\t\n")), QStringLiteral("FFmpeg could not complete the export."));
}

TEST(ToolMessageTest, TheCauseNotTheBannerOrTheStatistics) {
  const char* banner =
      "ffmpeg version 5.1.9-0+deb12u1 Copyright (c) 2000-2025 the FFmpeg developers\n"
      "  built with gcc 12 (Debian 12.2.0-14+deb12u1)\n"
      "  configuration: --prefix=/usr --extra-version=0+deb12u1 --toolchain=hardened\n"
      "  libavutil      57. 28.100 / 57. 28.100\n  libavcodec     59. 37.100 / 59. 37.100\n"
      "  libavformat    59. 27.100 / 59. 27.100\n  libswscale      6.  7.100 /  6.  7.100\n"
      "  libswresample   4.  7.100 /  4.  7.100\n  libpostproc    56.  6.100 / 56.  6.100\n";
  const struct {
    // A std::string because rows append their own text to the banner at run time.
    std::string output;
    // In the last row one libx264 line stays while others with the same bracketed prefix go, so
    // lines have to be judged by their content and not by who wrote them.
    const char* message;
  } cases[] = {
      // A missing input: before, three banner lines led the message.
      {std::string(banner) + "/w/missing.mp4: No such file or directory\n", "/w/missing.mp4: No such file or directory"},
      // Only the banner (the tool was killed at its start): the fixed text, never the banner.
      {banner, "FFmpeg could not complete the export."},
      // A failure after some encoding: progress lines overwrite each other with carriage returns,
      // and the encoder's closing summary follows the cause.
      {std::string(banner) + "[libx264 @ 0x5581] width not divisible by 2 (1919x1081)\n"
           "frame=    1 fps=0.0 q=0.0 size=       0kB time=00:00:00.00 bitrate=N/A speed=   0x    \r"
           "frame=   30 fps=0.0 q=-1.0 Lsize=       1kB time=00:00:01.00 bitrate=   8.1kbits/s speed=12x    \n"
           "video:0kB audio:0kB subtitle:0kB other streams:0kB global headers:0kB muxing overhead: unknown\n"
           "[libx264 @ 0x5581] frame I:1     Avg QP: 1.00  size:   118\n[libx264 @ 0x5581] kb/s:4.66\n"
           "[aac @ 0x5582] Qavg: 65536.000\nConversion failed!\n",
       "[libx264 @ 0x5581] width not divisible by 2 (1919x1081)\nConversion failed!"},
  };
  for (const auto& c : cases) EXPECT_EQ(lastToolMessage(QString::fromStdString(c.output)), QString::fromLatin1(c.message));
}

TEST(ToolMessageTest, AFullDiskIsNamedAndFailsEvenASuccessfulExit) {
  const struct {
    const char* output;
    // Judged from the text alone, because the exit code can be 0 although the file is incomplete.
    // An input/output error on the trailer counts as well as a full disk.
    bool unfinished;
    // A cause that has scrolled out of the last four lines is put in front of them, which makes
    // five lines in the first row. In the second row the cause is already among the last lines and
    // is not repeated.
    const char* message;
  } cases[] = {
      // The join run: the cause comes first, the last lines only say what followed.
      {"Could not write header for output file #0 (incorrect codec parameters ?): No space left on device\n"
       "Error initializing output stream 0:0 -- \nStream mapping:\n  Stream #0:0 -> #0:0 (copy)\n"
       "    Last message repeated 1 times\n",
       true,
       "Could not write header for output file #0 (incorrect codec parameters ?): No space left on device\n"
       "Error initializing output stream 0:0 --\nStream mapping:\nStream #0:0 -> #0:0 (copy)\nLast message repeated 1 times"},
      // An encode whose trailer could not be written; ffmpeg exits with 0 here.
      {"frame=   90 fps=0.0 q=-1.0 Lsize=N/A\nError writing trailer of out.mp4: No space left on device\n"
       "video:15kB audio:0kB\nError closing file out.mp4: No space left on device\n",
       true,
       "Error writing trailer of out.mp4: No space left on device\nError closing file out.mp4: No space left on device"},
      {"Error writing trailer of /w/a.mp4: Input/output error\n", true, "Error writing trailer of /w/a.mp4: Input/output error"},
      {"a\nb\nc\nd\ne\n", false, "b\nc\nd\ne"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(reportsUnfinishedOutput(QString::fromLatin1(c.output)), c.unfinished) << c.output;
    EXPECT_EQ(toolFailureMessage(QString::fromLatin1(c.output)), QString::fromLatin1(c.message)) << c.output;
  }
}

TEST(ToolMessageTest, OutputThatIsNotUtf8IsDecodedLeniently) {
  // These bytes are invalid as UTF-8. A hex escape runs on while hex digits follow, so the dot
  // after it is what ends it here.
  const QByteArray bytes("Input #0, from 'caf\xe9.mp4':\n/w/\xff\xfe.mp4: No such file or directory\n");
  const QString text = decodeToolOutput(bytes);
  EXPECT_TRUE(text.contains(QChar::ReplacementCharacter));
  // Bad bytes must not swallow the line break or cause a line to be dropped.
  EXPECT_EQ(lastToolMessage(text).split(QLatin1Char('\n')).size(), 2);
  EXPECT_TRUE(lastToolMessage(text).endsWith(QStringLiteral(".mp4: No such file or directory")));
}

TEST(ToolProgressReaderTest, OutputTimeFromReportsSplitAnywhere) {
  // One reader serves the whole test because it carries an unfinished line from one read to the
  // next; reordering the calls would change the results.
  ToolProgressReader reader;
  // The first report comes before any frame; then a line split across two reads.
  EXPECT_FALSE(reader.feed("frame=0\nout_time_us=N/A\nout_time=N/A\nprogress=continue\n"));
  // The number has no line end yet, so it may be incomplete. Reporting it now would give 0.005 s
  // instead of 0.5 s.
  EXPECT_FALSE(reader.feed("frame=15\nout_time_us=5000"));
  // The carried 5000 and the new 00 join to 500000 microseconds, which is 0.5 s.
  EXPECT_EQ(reader.feed("00\nout_time=00:00:00.500000\n"), 0.5);
  // Two reports in one read: the later one counts.
  EXPECT_EQ(reader.feed("out_time_us=1000000\nprogress=continue\nout_time_us=2250000\r\nprogress=end\n"), 2.25);
  // A negative time is treated as no time, so progress cannot start below zero.
  EXPECT_FALSE(reader.feed("out_time_us=-5\n"));
  // An empty read gives no value and does not repeat the earlier 2.25.
  EXPECT_FALSE(reader.feed(""));
}

TEST(ProbeReportTest, DurationFromFormat) {
  const struct {
    const char* json;
    // Rounded to the nearest second, with halves going up: 12.5 gives 13 and 12.49 gives 12. The
    // check for a positive length comes before rounding, so 0.4 is accepted as 0 while "0" is
    // refused. Numbers are taken as JSON text or as JSON numbers, but a boolean is not.
    std::optional<int> seconds;
  } cases[] = {
      {R"({"format":{"duration":"12.500000"}})", 13},
      {R"({"format":{"duration":"12.49"}})", 12},
      {R"({"format":{"duration":"0.4"}})", 0},
      {R"({"format":{"duration":7.6}})", 8},
      {R"({"format":{"duration":"abc"}})", std::nullopt},
      {R"({"format":{"duration":"0"}})", std::nullopt},
      {R"({"format":{"duration":"-3"}})", std::nullopt},
      // Found by fuzzing: lengths no int of seconds can hold.
      {R"({"format":{"duration":"1111111111111111111111111111111111111111"}})", std::nullopt},
      {R"({"format":{"duration":1e300}})", std::nullopt},
      {R"({"format":{"duration":"inf"}})", std::nullopt},
      {R"({"format":{"duration":"nan"}})", std::nullopt},
      {R"({"format":{"duration":true}})", std::nullopt},
      {R"({"format":{}})", std::nullopt},
      {R"({"format":[1]})", std::nullopt},
      {R"([1,2])", std::nullopt},
      {R"(not json)", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(DesktopMediaProbe::durationFromReport(QByteArray(c.json)), c.seconds) << c.json;
}

TEST(ProbeReportTest, ReportsTheDisplayedSize) {
  // The audio stream comes first on purpose: the size has to come from the video stream, not from
  // the first entry.
  const QByteArray plain = R"({"streams":[{"codec_type":"audio"},{"codec_type":"video","width":1920,"height":1080}],
                               "format":{"duration":"12.480000"}})";
  // The extra parentheses keep the macro from splitting the braces at their commas.
  EXPECT_EQ(DesktopMediaProbe::metadataFromReport(plain), (VideoMetadata{1920, 1080, 12.48, true}));

  // A portrait phone clip is stored landscape with a quarter-turn display matrix.
  const QByteArray rotated = R"({"streams":[{"codec_type":"video","width":1920,"height":1080,
                                 "side_data_list":[{"side_data_type":"Display Matrix","rotation":-90}]}],
                                 "format":{"duration":"3.0"}})";
  // A quarter turn in either direction swaps width and height, so the stored 1920x1080 is shown as
  // 1080x1920.
  EXPECT_EQ(DesktopMediaProbe::metadataFromReport(rotated), (VideoMetadata{1080, 1920, 3.0}));
  // The turn can also come as a text tag instead of side data. The missing duration gives 0.0 and
  // does not fail the report.
  const QByteArray tagged = R"({"streams":[{"codec_type":"video","width":640,"height":480,"tags":{"rotate":"270"}}],
                                "format":{}})";
  EXPECT_EQ(DesktopMediaProbe::metadataFromReport(tagged), (VideoMetadata{480, 640, 0.0}));
  // A half turn keeps width and height as stored, so only odd quarter turns may swap them.
  const QByteArray halfTurn = R"({"streams":[{"codec_type":"video","width":640,"height":480,
                                  "side_data_list":[{"rotation":180}]}],"format":{"duration":"1"}})";
  EXPECT_EQ(DesktopMediaProbe::metadataFromReport(halfTurn), (VideoMetadata{640, 480, 1.0}));
}

TEST(ProbeReportTest, RefusesReportsWithoutAPicture) {
  // The audio-only report has a valid duration and is still refused, and a video stream of size
  // 0x0 counts as no picture.
  for (const QByteArray& report : {QByteArray(""), QByteArray("{}"), QByteArray("not json"),
                                  QByteArray(R"({"streams":[{"codec_type":"audio"}],"format":{"duration":"3"}})"),
                                  QByteArray(R"({"streams":[{"codec_type":"video","width":0,"height":0}]})")}) {
    SCOPED_TRACE(report.constData());
    EXPECT_FALSE(DesktopMediaProbe::metadataFromReport(report).has_value());
  }
}

}  // namespace
}  // namespace kav::engine
