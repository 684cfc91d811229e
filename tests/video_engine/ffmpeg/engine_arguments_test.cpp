// The engine's argument lists, checked item by item against the command lines the engine must run.
#include "ffmpeg_arguments.h"
#include "ffmpeg_audio_encoder.h"
#include "number_format.h"
#include "silence_cut_arguments.h"
#include "slideshow_plan.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

namespace kav::engine {
namespace {

// Every single space separates two arguments, and an empty part is kept, so a doubled space in an
// expected text would add an empty argument. Literals broken over several lines therefore carry
// their one space at the end. An argument that itself holds a space cannot be written this way;
// such lists are spelled out as a QStringList.
QStringList words(const char* text) { return QString::fromUtf8(text).split(QLatin1Char(' ')); }

// The picture is scaled to the largest size inside the box, centred on black, then marked as
// having square pixels. A square photo in 64x112 becomes 64x64 with (112 - 64) / 2 = 24 black rows
// above and below.
const QString fitFilter =
    QStringLiteral("scale=w=64:h=112:force_original_aspect_ratio=decrease,pad=64:112:(ow-iw)/2:(oh-ih)/2:color=black,setsar=1");

TEST(NumberFormatTest, ShortestAndFixedForms) {
  const struct {
    double value;
    const char* shortest;
  } cases[] = {{-35.0, "-35.0"}, {0.0, "0.0"}, {-0.0, "0.0"}, {4.1, "4.1"}, {5.9, "5.9"}, {-80.0, "-80.0"},
               {0.1 + 0.2, "0.30000000000000004"}, {12.345, "12.345"}, {1e-5, "0.00001"}};
  // The text must read back as the same double, which is why 0.1 + 0.2 needs all its digits. At
  // least one decimal stays, minus zero loses its sign, and small values are written out without
  // an exponent.
  for (const auto& c : cases) EXPECT_EQ(shortestDecimal(c.value), QString::fromLatin1(c.shortest)) << c.shortest;
  // The second argument is the number of decimals, and missing ones are filled with zeros.
  EXPECT_EQ(fixedDecimal(0.4, 2), QStringLiteral("0.40"));
  EXPECT_EQ(fixedDecimal(4.4, 2), QStringLiteral("4.40"));
  EXPECT_EQ(fixedDecimal(30.0, 3), QStringLiteral("30.000"));
  // A half goes away from zero on both sides: 2.5 gives 3 and -2.5 gives -3, where rounding halves
  // to even would give 2 and -2.
  EXPECT_EQ(roundHalfAway(2.5), 3);
  EXPECT_EQ(roundHalfAway(-2.5), -3);
  EXPECT_EQ(roundHalfAway(2.49), 2);
}

TEST(SlideshowArgumentsTest, ScaleFiltersByMode) {
  EXPECT_EQ(scaleFilter(ResizeMode::fit, 64, 112), fitFilter);
  // Fill scales until the box is covered and cuts off the excess instead of adding bars. A square
  // photo becomes 1920x1920, and the crop, centred by default, removes 420 columns on each side.
  EXPECT_EQ(scaleFilter(ResizeMode::fill, 1080, 1920),
            QStringLiteral("scale=w=1080:h=1920:force_original_aspect_ratio=increase,crop=1080:1920,setsar=1"));
}

TEST(SlideshowArgumentsTest, SegmentJoinAndMergeLists) {
  // A short mark in place of a real filter shows where the caller's filter lands in each list.
  const QString f = QStringLiteral("F");
  // The photo is read and filtered once, then its frame is repeated: 3 s at 30 frames a second is
  // 90 frames, the first being the photo itself, so 89 clones follow.
  EXPECT_EQ(photoSegmentArguments(QStringLiteral("/p.jpg"), 3, f, QStringLiteral("/w/segment-0.mp4")),
            words("-y -f image2 -pattern_type none -framerate 30 -i /p.jpg -vf F,tpad=stop_mode=clone:stop=89 -r 30 -an "
                  "-c:v libx264 -pix_fmt yuv420p -movflags +faststart /w/segment-0.mp4"));
  // Here the input repeats instead of the filtered frame, so no tpad is needed. The -t stands
  // before -i and so limits the reading of the photo.
  EXPECT_EQ(loopedPhotoSegmentArguments(QStringLiteral("/p.jpg"), 3, f, QStringLiteral("/w/segment-0.mp4")),
            words("-y -f image2 -pattern_type none -loop 1 -t 3 -i /p.jpg -vf F -r 30 -an -c:v libx264 -pix_fmt yuv420p "
                  "-movflags +faststart /w/segment-0.mp4"));
  // The clip repeats without end, so only the -t after the input stops the run. A clip shorter
  // than 5 s is looped to fill the time and a longer one is cut.
  EXPECT_EQ(clipSegmentArguments(QStringLiteral("/c.mp4"), 5, f, QStringLiteral("/w/segment-1.mp4")),
            words("-y -stream_loop -1 -i /c.mp4 -t 5 -vf F -r 30 -an -c:v libx264 -pix_fmt yuv420p -movflags +faststart "
                  "/w/segment-1.mp4"));
  // The join copies the streams without encoding them again, so the segments must agree in codec,
  // pixel format and frame rate; that is why each segment list above ends with the same encoder
  // settings. The -safe 0 lets the list name absolute paths.
  EXPECT_EQ(joinArguments(QStringLiteral("/w/segments.txt"), QStringLiteral("/w/timeline.mp4")),
            words("-y -f concat -safe 0 -i /w/segments.txt -c copy /w/timeline.mp4"));
  // The picture is copied and only the sound is encoded. The sound loops without end, so -t and
  // -shortest are what bound the output.
  EXPECT_EQ(mergeAudioArguments(QStringLiteral("/w/timeline.mp4"), QStringLiteral("/a.m4a"), 10, QStringLiteral("/o.mp4")),
            words("-y -i /w/timeline.mp4 -stream_loop -1 -i /a.m4a -t 10 -map 0:v:0 -map 1:a:0 -c:v copy -c:a aac "
                  "-shortest -movflags +faststart /o.mp4"));
}

TEST(SlideshowArgumentsTest, PicturesThatMayBeTransparentAreLaidOverBlack) {
  // Only the extension of the file name counts, in either case. Premultiplying scales each colour
  // by its alpha, so a fully transparent pixel turns black whatever colour is stored under it.
  for (const char* photo : {"/p.png", "/p.PNG", "/a.webp", "/a.gif", "/a.tiff", "/w/photo-0.png"})
    EXPECT_EQ(photoFilter(QString::fromUtf8(photo), QStringLiteral("F")), QStringLiteral("premultiply=inplace=1,F")) << photo;
  // A file merely called "png", or a folder with a dot in its name, does not count as an
  // extension.
  for (const char* photo : {"/p.jpg", "/p.jpeg", "/png", "/dir.png/photo"})
    EXPECT_EQ(photoFilter(QString::fromUtf8(photo), QStringLiteral("F")), QStringLiteral("F")) << photo;
  // Item 10 is the value of -vf. Premultiplying comes before the caller's filter and the frame
  // cloning after it; 1 s needs 29 clones.
  EXPECT_EQ(photoSegmentArguments(QStringLiteral("/p.png"), 1, QStringLiteral("F"), QStringLiteral("/s.mp4"))[10],
            QStringLiteral("premultiply=inplace=1,F,tpad=stop_mode=clone:stop=29"));
}

TEST(SlideshowArgumentsTest, PhotosShareOneRunWithTheirOwnOutputSettings) {
  const QString f = QStringLiteral("F");
  // One photo is exactly its own run.
  EXPECT_EQ(photoBatchArguments({{QStringLiteral("/p.jpg"), 3, QStringLiteral("/w/segment-0.mp4")}}, f),
            photoSegmentArguments(QStringLiteral("/p.jpg"), 3, f, QStringLiteral("/w/segment-0.mp4")));
  // All inputs come first, then one block of output options per photo. ffmpeg applies output
  // options only to the next output file, so each block repeats them in full. The number in -map
  // and -map_metadata ties a block to its input; without it, both outputs could take the same
  // photo.
  EXPECT_EQ(photoBatchArguments({{QStringLiteral("/p.jpg"), 3, QStringLiteral("/w/segment-0.mp4")},
                                 {QStringLiteral("/a.gif"), 1, QStringLiteral("/w/segment-2.mp4")}},
                                f),
            words("-y -f image2 -pattern_type none -framerate 30 -i /p.jpg -f image2 -pattern_type none -c:v gif "
                  "-framerate 30 -i /a.gif "
                  "-map 0:v:0 -map_metadata 0 -vf F,tpad=stop_mode=clone:stop=89 -r 30 -an -c:v libx264 -pix_fmt yuv420p "
                  "-movflags +faststart /w/segment-0.mp4 "
                  "-map 1:v:0 -map_metadata 1 -vf premultiply=inplace=1,F,tpad=stop_mode=clone:stop=29 -r 30 -an -c:v libx264 -pix_fmt yuv420p "
                  "-movflags +faststart /w/segment-2.mp4"));
}

TEST(SlideshowPlanTest, PhotosShareRunsWithinTheLimitsAndClipsRunAlone) {
  // Each letter makes one item of the slideshow: c is a clip, and everything else is a photo.
  const auto items = [](const char* kinds) {
    QStringList list;
    for (const char* k = kinds; *k; ++k) list << (*k == 'c' ? QStringLiteral("/c.mp4") : QStringLiteral("/p.jpg"));
    return list;
  };
  using Runs = QList<QList<int>>;
  // Each run lists item positions, not photo counts. A 540x960 output has 518,400 pixels, a
  // quarter of the 2,073,600 in 1080x1920, so four photos fit in one run. Five need two runs,
  // split three and two rather than four and one. At 64x112 the pixels would allow far more, so
  // the limit of eight decides.
  const struct {
    const char* kinds;
    int width, height;
    Runs runs;
  } cases[] = {
      {"p", 64, 112, {{0}}},
      {"pppp", 540, 960, {{0, 1, 2, 3}}},
      // The pixels of one 1080x1920 output at most, in even shares.
      {"ppppp", 540, 960, {{0, 1, 2}, {3, 4}}},
      {"ppppppppp", 540, 960, {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}}},
      {"ppp", 1080, 1920, {{0}, {1}, {2}}},
      // Larger than the pixel limit: still one photo a run.
      {"pp", 2160, 3840, {{0}, {1}}},
      // Small outputs: at most eight a run, ten photos shared five and five.
      {"pppppppppp", 64, 112, {{0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}}},
      // A photo run goes where its first photo is; clips keep their places.
      {"cpcpp", 540, 960, {{0}, {1, 3, 4}, {2}}},
      {"cc", 540, 960, {{0}, {1}}},
      {"", 540, 960, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(segmentRuns(items(c.kinds), c.width, c.height), c.runs) << c.kinds;
}

TEST(SlideshowArgumentsTest, PhotosAreReadAsSingleFiles) {
  // Without -pattern_type none, the %d in this name would be taken as the number of an image
  // sequence and the file itself would not be opened.
  EXPECT_EQ(photoReaderOptions(QStringLiteral("/p/50%d off.jpg")), words("-f image2 -pattern_type none"));
  // The gif decoder is named by the file's extension, in either case; the folder called gif in the
  // next check has no effect.
  EXPECT_EQ(photoReaderOptions(QStringLiteral("/p/anim.GIF")), words("-f image2 -pattern_type none -c:v gif"));
  EXPECT_EQ(photoReaderOptions(QStringLiteral("/p/gif/photo.png")), words("-f image2 -pattern_type none"));
}

TEST(SlideshowArgumentsTest, JoinListEscapesOnlyQuotes) {
  // A quote cannot be escaped inside single quotes, so it becomes four characters: close the
  // quotes, an escaped quote, open them again.
  EXPECT_EQ(escapeJoinPath(QStringLiteral("/w/it's.mp4")), QStringLiteral("/w/it'\\''s.mp4"));
  // Backslashes stay as they are: inside quotes the reader takes them literally.
  EXPECT_EQ(escapeJoinPath(QStringLiteral("C:\\w\\a.mp4")), QStringLiteral("C:\\w\\a.mp4"));
  // The backslash before the quote is kept and does not count as an escape, so the quote after it
  // is still replaced.
  EXPECT_EQ(escapeJoinPath(QStringLiteral("a\\'b")), QStringLiteral("a\\'\\''b"));
  // The list puts the surrounding quotes around each escaped path. Lines are separated by a
  // newline, with none after the last.
  EXPECT_EQ(joinListText({QStringLiteral("/w/segment-0.mp4"), QStringLiteral("/w/o'k.mp4")}),
            QStringLiteral("file '/w/segment-0.mp4'\nfile '/w/o'\\''k.mp4'"));
}

TEST(SilenceArgumentsTest, AnalysisSegmentSpeedAndSoundLists) {
  // The shortest silence is given in milliseconds and written in seconds with two decimals, so 400
  // becomes 0.40. The null output writes no file; silencedetect reports what it finds in ffmpeg's
  // log.
  EXPECT_EQ(silenceAnalysisArguments(QStringLiteral("/in.mp4"), -35.0, 400),
            words("-i /in.mp4 -vn -af silencedetect=noise=-35.0dB:d=0.40 -f null -"));
  EXPECT_EQ(silenceAnalysisArguments(QStringLiteral("/in.mp4"), 0.3 * 20 - 35, 3600000),
            words("-i /in.mp4 -vn -af silencedetect=noise=-29.0dB:d=3600.00 -f null -"));
  EXPECT_EQ(soundDurationArguments(QStringLiteral("/a.m4a")), words("-i /a.m4a -f null -"));
  // The cut picture loops without end while the new sound plays once, so a known length ends the
  // output through -t.
  EXPECT_EQ(newSoundArguments(QStringLiteral("/w/cut.mp4"), QStringLiteral("/a.m4a"), 30.0, QStringLiteral("/o.mp4")),
            words("-y -stream_loop -1 -i /w/cut.mp4 -i /a.m4a -t 30.000 -map 0:v:0 -map 1:a:0 -c:v libx264 -pix_fmt "
                  "yuv420p -c:a aac -movflags +faststart /o.mp4"));
  // A length of 0 leaves out -t, and -shortest takes its place: the looped picture never ends, so
  // the sound sets the length.
  EXPECT_EQ(newSoundArguments(QStringLiteral("/w/cut.mp4"), QStringLiteral("/a.m4a"), 0.0, QStringLiteral("/o.mp4")),
            words("-y -stream_loop -1 -i /w/cut.mp4 -i /a.m4a -map 0:v:0 -map 1:a:0 -c:v libx264 -pix_fmt yuv420p -c:a "
                  "aac -shortest -movflags +faststart /o.mp4"));
}

TEST(SilenceArgumentsTest, TempoChains) {
  const struct {
    double speed;
    const char* chain;
  } cases[] = {{1.0, ""},
               {1.25, "atempo=1.25"},
               {1.5, "atempo=1.5"},
               {2.0, "atempo=2.0"},
               {2.5, "atempo=1.25,atempo=2.0"},
               {3.0, "atempo=1.5,atempo=2.0"},
               {3.75, "atempo=1.875,atempo=2.0"},
               {4.0, "atempo=2.0,atempo=2.0"},
               {6.0, "atempo=1.5,atempo=2.0,atempo=2.0"}};
  // The speed is halved until it is at most 2.0, with one atempo=2.0 added at the end for each
  // halving. 6.0 goes to 3.0 and then 1.5, giving 1.5 x 2.0 x 2.0. Exactly 2.0 stays a single
  // step, and normal speed needs no filter.
  for (const auto& c : cases) EXPECT_EQ(tempoChain(c.speed), QString::fromLatin1(c.chain)) << c.speed;
}

TEST(SilenceArgumentsTest, RangesSnapToWholeFramesAndOverlapsJoin) {
  // 4.1 s is frame 123; 5.9..10 is 177..300; the overlapping pair becomes one span.
  EXPECT_EQ(frameSpans({{0.0, 4.1}, {5.9, 10.0}}), (QList<FrameSpan>{{0, 123}, {177, 300}}));
  // The times become frames 30..66 and 60..90, which overlap and merge into 30..90; kept apart,
  // frames 60 to 65 would play twice.
  EXPECT_EQ(frameSpans({{1.0, 2.2}, {2.0, 3.0}}), (QList<FrameSpan>{{30, 90}}));
  // Shorter than half a frame: nothing to show.
  EXPECT_EQ(frameSpans({{1.0, 1.01}}), QList<FrameSpan>{});
  // The end frame is not part of a span, so each of these holds 123 frames: 246 in all, or 8.2 s.
  EXPECT_DOUBLE_EQ(spanSeconds({{0, 123}, {177, 300}}), 246.0 / 30);
}

TEST(SilenceArgumentsTest, OnePassGraphPicksJoinsAndSpeedsUp) {
  CutPlan plan{.video = QStringLiteral("/in.mp4"),
               .spans = {{0, 123}, {177, 300}},
               .speed = 1.0,
               .fitFilter = QStringLiteral("F"),
               .output = QStringLiteral("/o.mp4")};
  // Picture cuts lie half a frame before the span's edges: (123 - 0.5) / 30 = 4.0833. No frame
  // time falls on a cut, so rounding cannot add or lose a frame. Sound is cut at the exact 123 /
  // 30 = 4.1. Each piece restarts at time zero, which concat expects, and the last atrim holds the
  // sound to the picture's 246 / 30 = 8.2 s.
  EXPECT_EQ(cutGraph(plan),
            QStringLiteral("[0:v]fps=30,split=2[vs0][vs1];[0:a]asplit=2[as0][as1];"
                           "[vs0]trim=start=-0.016666666666666666:end=4.083333333333333,setpts=PTS-STARTPTS[v0];"
                           "[as0]atrim=start=0.0:end=4.1,asetpts=PTS-STARTPTS[a0];"
                           "[vs1]trim=start=5.883333333333334:end=9.983333333333333,setpts=PTS-STARTPTS[v1];"
                           "[as1]atrim=start=5.9:end=10.0,asetpts=PTS-STARTPTS[a1];"
                           "[v0][a0][v1][a1]concat=n=2:v=1:a=1[vc][ac];[vc]fps=30,F[v];[ac]atrim=end=8.2[a]"));
  plan.speed = 2.5;
  plan.dropSound = true;
  // Dropping the sound removes its whole branch, and concat is told a=0. The timestamps are
  // divided by the speed before fps=30, so the faster picture is brought back to 30 frames a
  // second.
  EXPECT_EQ(cutGraph(plan),
            QStringLiteral("[0:v]fps=30,split=2[vs0][vs1];"
                           "[vs0]trim=start=-0.016666666666666666:end=4.083333333333333,setpts=PTS-STARTPTS[v0];"
                           "[vs1]trim=start=5.883333333333334:end=9.983333333333333,setpts=PTS-STARTPTS[v1];"
                           "[v0][v1]concat=n=2:v=1:a=0[vc];[vc]setpts=PTS/2.5,fps=30,F[v]"));
  // The graph has no [a] output here, so the list must not map one; -an takes the place of the
  // sound's map and codec.
  EXPECT_EQ(cutArguments(plan), (QStringList{"-y", "-i", "/in.mp4", "-filter_complex", cutGraph(plan), "-map", "[v]", "-an",
                                             "-c:v", "libx264", "-pix_fmt", "yuv420p", "-movflags", "+faststart",
                                             "/o.mp4"}));
  // With the whole input kept, nothing is split or trimmed, and the span only supplies the length:
  // 300 frames are 10 s, which at speed 3 leaves 3.33 s as the end of the sound.
  plan = {.video = QStringLiteral("/in.mp4"), .spans = {{0, 300}}, .wholeInput = true, .speed = 3.0,
          .fitFilter = QStringLiteral("F"), .output = QStringLiteral("/o.mp4")};
  EXPECT_EQ(cutArguments(plan),
            (QStringList{"-y", "-i", "/in.mp4", "-filter_complex",
                         "[0:v]setpts=PTS/3.0,fps=30,F[v];[0:a]atempo=1.5,atempo=2.0,atrim=end=3.3333333333333335[a]", "-map", "[v]", "-map", "[a]",
                         "-c:a", "aac", "-c:v", "libx264", "-pix_fmt", "yuv420p", "-movflags", "+faststart", "/o.mp4"}));
}

TEST(CompositingArgumentsTest, LayerWidths) {
  const struct {
    double scale;
    int width;
    bool even;
    int pixels;
  } cases[] = {{301.0 / 1080, 1080, true, 302}, {301.0 / 1080, 1080, false, 301}, {0.0001, 1080, false, 2},
               {10.0, 500, false, 2000},       {0.5, 1080, true, 540},          {0.25, 1082, false, 271}};
  // The width is scale times output width, rounded, then raised to an even number where asked: 301
  // becomes 302. A tiny layer still gets 2 pixels, 5000 comes down to 2000, and 270.5 rounds up to
  // 271.
  for (const auto& c : cases) EXPECT_EQ(layerWidth(c.scale, c.width, c.even), c.pixels) << c.scale << " " << c.width;
}

TEST(CompositingArgumentsTest, ReelWithVideoLayerAndSound) {
  const QList<ReelLayerSpec> layers{{QStringLiteral("/v.mp4"), false, 0.0, 0.0, 1.0}};
  // Input 0 is the black background, the layers follow from 1, and the sound comes last, so one
  // layer puts the sound at 2. The question mark in its map lets the run go on when that file has
  // no audio. A height of -2 keeps the layer's proportions with an even number of rows.
  EXPECT_EQ(reelArguments(QStringLiteral("/a.m4a"), 5, QStringLiteral("none"), QStringLiteral("none"), layers, 1080, 1920,
                          QStringLiteral("/o.mp4")),
            (QStringList{"-y", "-f", "lavfi", "-t", "5", "-i", "color=c=black:s=1080x1920:r=30", "-stream_loop", "-1", "-t",
                         "5", "-i", "/v.mp4", "-stream_loop", "-1", "-t", "5", "-i", "/a.m4a", "-filter_complex",
                         "[1:v]scale=w=1080:h=-2:flags=bicubic[s0];[0:v][s0]overlay=x=0:y=0[o0];[o0]format=yuv420p[vout]",
                         "-map", "[vout]", "-map", "2:a:0?", "-c:a", "aac", "-t", "5", "-r", "30", "-c:v", "libx264",
                         "-pix_fmt", "yuv420p", "-movflags", "+faststart", "/o.mp4"}));
}

TEST(CompositingArgumentsTest, ReelLooksAndPlacement) {
  // Position and width are shares of the 200x100 output: the first layer sits at x = 0.25 x 200 =
  // 50, y = 0.5 x 100 = 50, and is 100 wide.
  const QList<ReelLayerSpec> layers{{QStringLiteral("/p.png"), true, 0.25, 0.5, 0.5},
                                    {QStringLiteral("/q.png"), true, 0.1, 0.1, 0.2}};
  const QStringList args = reelArguments({}, 5, QStringLiteral("glow"), QStringLiteral("fade"), layers, 200, 100,
                                         QStringLiteral("/o.mp4"));
  // The background input fills items 0 to 6. Each photo input takes ten items, so with
  // -filter_complex these are 21, and the graph itself is item 28.
  EXPECT_EQ(args.mid(7, 21), words("-f image2 -pattern_type none -loop 1 -t 5 -i /p.png -f image2 -pattern_type none -loop 1 "
                                    "-t 5 -i /q.png -filter_complex"));
  // Later layers are drawn over earlier ones, and the looks apply to the finished picture. The
  // glow is blended in gbrp because screening the colour planes of a YUV picture would tint black.
  // The fade out starts at 4.40 and is done at 4.90, just before the 5 s end.
  EXPECT_EQ(args[28], QStringLiteral(
                          "[1:v]scale=w=100:h=-2:flags=bicubic[s0];[2:v]scale=w=40:h=-2:flags=bicubic[s1];"
                          "[0:v][s0]overlay=x=50:y=50[o0];[o0][s1]overlay=x=20:y=10[o1];"
                          "[o1]format=gbrp,split[gA][gB];[gB]gblur=sigma=16[gBb];[gA][gBb]blend=all_mode=screen[gl];"
                          "[gl]fade=t=in:st=0:d=0.5,fade=t=out:st=4.40:d=0.5[fx];[fx]format=yuv420p[vout]"));
  EXPECT_FALSE(args.contains(QStringLiteral("-c:a")));  // no sound input, no sound options

  // A zero length is raised to one second; the fade out then starts at 0.
  const QStringList shortReel = reelArguments({}, 0, QStringLiteral("Glow"), QStringLiteral("fade"), {}, 64, 112, QStringLiteral("/o.mp4"));
  // Item 4 is the length of the background input.
  EXPECT_EQ(shortReel[4], QStringLiteral("1"));
  // Look names are matched by exact case, so "Glow" adds no glow. Without layers the fade reads
  // the background directly.
  EXPECT_EQ(shortReel[shortReel.indexOf(QStringLiteral("-filter_complex")) + 1],
            QStringLiteral("[0:v]fade=t=in:st=0:d=0.5,fade=t=out:st=0.00:d=0.5[fx];[fx]format=yuv420p[vout]"));
}

TEST(CompositingArgumentsTest, WatermarkWindowsAndEvenWidths) {
  // The last two numbers are the seconds a layer appears and disappears. These two layers hold an
  // end before its start, and a window reaching past both ends of the base.
  const QList<WatermarkLayerSpec> layers{{QStringLiteral("/logo.png"), true, 0.5, 0.25, 301.0 / 1080, 3, 2},
                                         {QStringLiteral("/clip.mp4"), false, 0, 0, 0.5, -1, 99}};
  // An end before the start is raised to it, so 3..2 becomes 3..3, and -1..99 is held to the
  // base's 0..10. The sound comes from the base, input 0. The closing crop takes an odd row or
  // column off the base, since yuv420p encoding needs even sides.
  EXPECT_EQ(watermarkArguments(QStringLiteral("/base.mp4"), 10, layers, 1080, 1920, QStringLiteral("/o.mp4")),
            (QStringList{"-y", "-i", "/base.mp4", "-f", "image2", "-pattern_type", "none", "-loop", "1", "-t", "10", "-i",
                         "/logo.png", "-stream_loop", "-1", "-t",
                         "10", "-i", "/clip.mp4", "-filter_complex",
                         "[1:v]scale=w=302:h=-2:flags=bicubic[s0];[2:v]scale=w=540:h=-2:flags=bicubic[s1];"
                         "[0:v][s0]overlay=x=540:y=480:enable='between(t,3.00,3.00)'[o0];"
                         "[o0][s1]overlay=x=0:y=0:enable='between(t,0.00,10.00)'[o1];"
                         "[o1]crop=trunc(iw/2)*2:trunc(ih/2)*2,format=yuv420p[vout]",
                         "-map", "[vout]", "-map", "0:a:0?", "-c:a", "aac", "-t", "10", "-r", "30", "-c:v", "libx264",
                         "-pix_fmt", "yuv420p", "-movflags", "+faststart", "/o.mp4"}));
  // A base of 12.4 s keeps its fraction in every length and window.
  const QStringList exact = watermarkArguments(QStringLiteral("/base.mp4"), 12.4, layers, 1080, 1920, QStringLiteral("/o.mp4"));
  // The three are the -t of each of the two layer inputs and the -t of the output.
  EXPECT_EQ(exact.count(QStringLiteral("12.4")), 3);
  EXPECT_TRUE(exact[exact.indexOf(QStringLiteral("-filter_complex")) + 1].contains(QStringLiteral("between(t,0.00,12.40)")));
}

TEST(CompositingArgumentsTest, WatermarkLengthIsTheBasesWhenItsWholeSecondsAreAsked) {
  const struct {
    int asked;
    double base;
    double expected;
  } cases[] = {
      {12, 12.4, 12.4},  // the probe's whole seconds: the base's exact length
      {13, 12.6, 12.6},  // rounded up: not frozen past the base's end either
      {20, 12.4, 12.4},
      {5, 12.4, 5},      // asked for less: cut there
      {0, 0.4, 0.4},     // a length below 1 counts as 1, which covers this base
      {7, 0, 7},         // the base's length not known
  };
  // A result beyond the base would hold its last frame, and one cut to whole seconds would lose
  // its tail: 20 asked of a 12.4 s base gives 12.4, and so does 12.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(watermarkSeconds(c.asked, c.base), c.expected) << c.asked << " " << c.base;
}

TEST(AacEncodeArguments, EncodesTheCaptureAsAacLcAt44kStereo) {
  const PcmCapture pcm{.path = "/tmp/a b/take.m4a.pcm", .sampleFormat = "s16le", .sampleRate = 48000, .channels = 1};
  // Raw samples carry no header, so the format, rate and channels before -i tell ffmpeg how to
  // read them. The second -ar and -ac, after the input, set the output and make ffmpeg convert
  // 48000 mono to 44100 stereo. The path with a space stays one item without quotes.
  const QStringList expected = {
      "-hide_banner", "-nostdin", "-y", "-f", "s16le", "-ar", "48000", "-ac", "1",
      "-i", "/tmp/a b/take.m4a.pcm",
      "-c:a", "aac", "-profile:a", "aac_low", "-b:a", "128000", "-ar", "44100", "-ac", "2",
      "-f", "mp4", "/tmp/a b/take.m4a",
  };
  // Only the path is set on the target, so the bit rate, sample rate and channel count expected
  // here are what the encoder uses when the caller names none.
  EXPECT_EQ(FfmpegAudioEncoder::aacArguments(pcm, AacTarget{.path = "/tmp/a b/take.m4a"}), expected);
}

}  // namespace
}  // namespace kav::engine
