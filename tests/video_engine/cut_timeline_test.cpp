// The editor timelines of a cut: what they say, and melt playing the MLT one to the cut's length.
#include "video_engine/cut_timeline.h"
#include "media_fixtures.h"
#include "qt_printers.h"

#include <QFile>
#include <QUrl>
#include <QXmlStreamReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kav::test {
namespace {

// The third range lies wholly inside the second, so merging leaves two ranges of 4.1 s each. At
// the 30 frames per second the expectations below use, that is 123 + 123 = 246 frames.
const QList<KeptRange> cuts{{0.0, 4.1}, {5.9, 10.0}, {9.0, 10.0}};

// Describes the fixture by hand, so the timeline tests depend on these values and not on a probe
// of the file. The length must match the end of the last range in `cuts`, 10.0 s.
TimelineSource talk() {
  return {.path = MediaFixtures::talkWithGap(), .width = 64, .height = 112, .durationSeconds = 10.0, .hasSound = true};
}

// The attributes of every `tag` element, in order; fails the test when the text is not well formed.
QList<QXmlStreamAttributes> elements(const QString& text, const QString& tag) {
  QList<QXmlStreamAttributes> found;
  QXmlStreamReader xml(text);
  // atEnd() also turns true on a parse error, so broken text ends the loop and is reported below
  // it; what was found up to then is still returned.
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == tag) found << xml.attributes();
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return found;
}

TEST(CutTimelineTest, FcpxmlReferencesTheOriginalAndPlacesEachRangeAfterTheLast) {
  const QString text = fcpxmlTimeline(talk(), cuts);
  const QList<QXmlStreamAttributes> root = elements(text, QStringLiteral("fcpxml"));
  ASSERT_EQ(root.size(), 1);
  EXPECT_EQ(root[0].value(QStringLiteral("version")), QStringLiteral("1.9"));
  const QList<QXmlStreamAttributes> reps = elements(text, QStringLiteral("media-rep"));
  ASSERT_EQ(reps.size(), 1);
  EXPECT_EQ(reps[0].value(QStringLiteral("src")), QUrl::fromLocalFile(talk().path).toString());
  // The overlapping third range joins the second: 123 + 123 frames.
  const QList<QXmlStreamAttributes> clips = elements(text, QStringLiteral("asset-clip"));
  ASSERT_EQ(clips.size(), 2);
  // Attribute values are views into the parsed data, so each is copied into a QString for
  // comparing and printing.
  const auto attribute = [&clips](int i, const char* name) { return clips[i].value(QLatin1String(name)).toString(); };
  EXPECT_EQ(attribute(0, "offset"), QStringLiteral("0s"));
  EXPECT_EQ(attribute(0, "start"), QStringLiteral("0s"));
  EXPECT_EQ(attribute(0, "duration"), QStringLiteral("123/30s"));
  // The second clip sits on the timeline where the first ends, at frame 123, but reads the source
  // from 5.9 s: 5.9 * 30 = 177. Mixing up the two would play the removed pause.
  EXPECT_EQ(attribute(1, "offset"), QStringLiteral("123/30s"));
  EXPECT_EQ(attribute(1, "start"), QStringLiteral("177/30s"));
  EXPECT_EQ(attribute(1, "duration"), QStringLiteral("123/30s"));
  // value(0) yields empty attributes when there is no sequence, so the comparison fails instead of
  // indexing out of range.
  EXPECT_EQ(elements(text, QStringLiteral("sequence")).value(0).value(QStringLiteral("duration")), QStringLiteral("246/30s"));
}

TEST(CutTimelineTest, NamesWithMarkupCharactersStayWellFormed) {
  TimelineSource odd = talk();
  // Nothing creates this file: only the path's text matters here.
  odd.path = QStringLiteral("/videos/Tom & \"Jerry\" <1>.mp4");
  EXPECT_EQ(elements(mltTimeline(odd, cuts), QStringLiteral("entry")).size(), 2);
  EXPECT_EQ(elements(fcpxmlTimeline(odd, cuts), QStringLiteral("asset-clip")).value(0).value(QStringLiteral("name")),
            QStringLiteral("Tom & \"Jerry\" <1>"));
  // Two escapings apply in order. The URL encodes spaces, quotes and angle brackets as percent
  // codes but leaves the ampersand, which XML then has to write as &amp;.
  EXPECT_TRUE(fcpxmlTimeline(odd, cuts).contains(QStringLiteral("file:///videos/Tom%20&amp;%20%22Jerry%22%20%3C1%3E.mp4")));
}

TEST(CutTimelineTest, MeltPlaysTheMltTimelineToTheLengthOfTheKeptRanges) {
  QTemporaryDir work;
  const QString timeline = work.filePath(QStringLiteral("cuts.mlt"));
  QFile file(timeline);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(timelineFor(timeline, talk(), cuts).toUtf8());
  // Closing flushes the text to disk before melt, a separate process, opens it.
  file.close();
  const QString rendered = work.filePath(QStringLiteral("rendered.mp4"));
  const ProgramRun melt = runProgram(QStringLiteral("melt"), {"-quiet", timeline, "-consumer", "avformat:" + rendered,
                                                              "vcodec=libx264", "acodec=aac"});
  ASSERT_EQ(melt.exitCode, 0) << melt.errorOutput.toStdString();
  // With -count_frames ffprobe decodes the stream and counts, so the number does not rest on what
  // the container's header claims.
  const ProgramRun frames = runProgram(QStringLiteral("ffprobe"), {"-v", "error", "-count_frames", "-select_streams", "v:0",
                                                                   "-show_entries", "stream=nb_read_frames", "-of",
                                                                   "default=nw=1:nk=1", rendered});
  EXPECT_EQ(frames.standardOutput.trimmed().toInt(), 246);
  const ProgramRun sound = runProgram(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "a:0", "-show_entries",
                                                                  "stream=duration", "-of", "default=nw=1:nk=1", rendered});
  // 246 / 30 is 8.2 s. Sound is stored in packets that need not end on a frame boundary, so one
  // frame plus 0.03 s, about 0.063 s, is allowed either way.
  EXPECT_NEAR(sound.standardOutput.trimmed().toDouble(), 246.0 / 30, 1.0 / 30 + 0.03);
}

}  // namespace
}  // namespace kav::test
