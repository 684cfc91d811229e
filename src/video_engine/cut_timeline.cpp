/*
 * Writes the kept ranges of a source as an editor timeline, in FCPXML or MLT XML. Both writers
 * first snap the merged ranges to whole frames through framesOf, so positions, lengths and the
 * total are integer sums and neighbouring clips meet without gaps or rounding drift. FCPXML gets
 * starts and lengths as rational seconds, while MLT gets inclusive in and out frames. timelineFor
 * chooses the writer by file extension.
 */
#include "cut_timeline.h"

#include <QFileInfo>
#include <QUrl>
#include <QXmlStreamWriter>
#include <cmath>

namespace kav {

namespace {

// The grid of both formats, whatever rate the media itself has; TimelineSource carries no rate.
constexpr int frameRate = 30;

// Half-open: end is the first frame not shown, so the length is end - first.
struct Frames {
  qint64 first = 0;
  qint64 end = 0;
};

// Rounds both edges to the nearest frame: 1.0 to 2.51 s becomes 30 to 75, a span of 45 frames.
QList<Frames> framesOf(const QList<KeptRange>& ranges) {
  QList<Frames> frames;
  for (const KeptRange& range : mergedRanges(ranges)) {
    const Frames span{std::llround(range.start * frameRate), std::llround(range.end * frameRate)};
    // A very short range can round to nothing: 1.001 to 1.010 s gives 30 to 30. Kept, it would be
    // a clip of no length, and in MLT an out point before its in point.
    if (span.end > span.first) frames << span;
  }
  return frames;
}

// FCPXML times are rational seconds.
QString rational(qint64 frames) {
  // The fraction is not reduced: 45 frames are written as 45/30s.
  return frames == 0 ? QStringLiteral("0s") : QStringLiteral("%1/%2s").arg(frames).arg(frameRate);
}

// Only the last suffix goes: "talk.v2.mp4" gives "talk.v2".
QString clipName(const TimelineSource& source) { return QFileInfo(source.path).completeBaseName(); }

}  // namespace

QString fcpxmlTimeline(const TimelineSource& source, const QList<KeptRange>& ranges) {
  const QList<Frames> spans = framesOf(ranges);
  qint64 total = 0;
  for (const Frames& span : spans) total += span.end - span.first;
  const qint64 sourceFrames = std::llround(source.durationSeconds * frameRate);

  QByteArray text;
  QXmlStreamWriter xml(&text);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeDTD(QStringLiteral("<!DOCTYPE fcpxml>"));
  xml.writeStartElement(QStringLiteral("fcpxml"));
  xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.9"));
  xml.writeStartElement(QStringLiteral("resources"));
  // Attributes written after writeEmptyElement still belong to that element, until the next one is
  // started.
  xml.writeEmptyElement(QStringLiteral("format"));
  xml.writeAttribute(QStringLiteral("id"), QStringLiteral("r1"));
  xml.writeAttribute(QStringLiteral("frameDuration"), rational(1));
  xml.writeAttribute(QStringLiteral("width"), QString::number(source.width));
  xml.writeAttribute(QStringLiteral("height"), QString::number(source.height));
  xml.writeStartElement(QStringLiteral("asset"));
  xml.writeAttribute(QStringLiteral("id"), QStringLiteral("r2"));
  xml.writeAttribute(QStringLiteral("name"), clipName(source));
  xml.writeAttribute(QStringLiteral("start"), rational(0));
  xml.writeAttribute(QStringLiteral("duration"), rational(sourceFrames));
  xml.writeAttribute(QStringLiteral("hasVideo"), QStringLiteral("1"));
  xml.writeAttribute(QStringLiteral("hasAudio"), source.hasSound ? QStringLiteral("1") : QStringLiteral("0"));
  if (source.hasSound) {
    xml.writeAttribute(QStringLiteral("audioSources"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("audioChannels"), QStringLiteral("2"));
  }
  // Refers to the format element above by its id, as the clips below refer to this asset by r2.
  xml.writeAttribute(QStringLiteral("format"), QStringLiteral("r1"));
  xml.writeEmptyElement(QStringLiteral("media-rep"));
  xml.writeAttribute(QStringLiteral("kind"), QStringLiteral("original-media"));
  // The media is named by a URL here, so a space in the path becomes %20; the MLT writer stores
  // the plain path.
  xml.writeAttribute(QStringLiteral("src"), QUrl::fromLocalFile(source.path).toString(QUrl::FullyEncoded));
  xml.writeEndElement();  // asset
  xml.writeEndElement();  // resources

  xml.writeStartElement(QStringLiteral("library"));
  xml.writeStartElement(QStringLiteral("event"));
  xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Kavendum"));
  xml.writeStartElement(QStringLiteral("project"));
  xml.writeAttribute(QStringLiteral("name"), clipName(source) + QStringLiteral(" without pauses"));
  xml.writeStartElement(QStringLiteral("sequence"));
  xml.writeAttribute(QStringLiteral("format"), QStringLiteral("r1"));
  xml.writeAttribute(QStringLiteral("duration"), rational(total));
  xml.writeAttribute(QStringLiteral("tcStart"), rational(0));
  xml.writeAttribute(QStringLiteral("tcFormat"), QStringLiteral("NDF"));
  xml.writeStartElement(QStringLiteral("spine"));
  // offset is the place on the new timeline, start the place in the source. Spans 0 to 30 and 60
  // to 105 give the second clip offset 30/30s, start 60/30s and duration 45/30s.
  qint64 offset = 0;
  for (const Frames& span : spans) {
    xml.writeEmptyElement(QStringLiteral("asset-clip"));
    xml.writeAttribute(QStringLiteral("ref"), QStringLiteral("r2"));
    xml.writeAttribute(QStringLiteral("name"), clipName(source));
    xml.writeAttribute(QStringLiteral("offset"), rational(offset));
    xml.writeAttribute(QStringLiteral("start"), rational(span.first));
    xml.writeAttribute(QStringLiteral("duration"), rational(span.end - span.first));
    xml.writeAttribute(QStringLiteral("tcFormat"), QStringLiteral("NDF"));
    offset += span.end - span.first;
  }
  // Closes all elements still open, from the spine up to the root.
  xml.writeEndDocument();
  return QString::fromUtf8(text);
}

QString mltTimeline(const TimelineSource& source, const QList<KeptRange>& ranges) {
  const QList<Frames> spans = framesOf(ranges);
  qint64 total = 0;
  for (const Frames& span : spans) total += span.end - span.first;
  // At least one frame, so that the out point sourceFrames - 1 stays at 0 and not -1 for a source
  // of no length.
  const qint64 sourceFrames = std::max<qint64>(1, std::llround(source.durationSeconds * frameRate));

  QByteArray text;
  QXmlStreamWriter xml(&text);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("mlt"));
  // Tells MLT to read decimal numbers with a point, whatever the user's locale.
  xml.writeAttribute(QStringLiteral("LC_NUMERIC"), QStringLiteral("C"));
  xml.writeAttribute(QStringLiteral("version"), QStringLiteral("7.0.0"));
  xml.writeAttribute(QStringLiteral("producer"), QStringLiteral("main_bin"));
  xml.writeEmptyElement(QStringLiteral("profile"));
  const auto attribute = [&xml](const char* name, const QString& value) { xml.writeAttribute(QLatin1String(name), value); };
  // Reduces the frame size to the display aspect: 1920x1080 has the divisor 120, which gives 16:9.
  // The divisor is 0 only when both sizes are 0, and the lower bound of 1 avoids a division by
  // zero then.
  const int divisor = std::max(1, std::gcd(source.width, source.height));
  attribute("description", QStringLiteral("%1x%2 %3 fps").arg(source.width).arg(source.height).arg(frameRate));
  attribute("width", QString::number(source.width));
  attribute("height", QString::number(source.height));
  attribute("progressive", QStringLiteral("1"));
  // Square pixels, which is why the display aspect can be taken straight from width and height.
  attribute("sample_aspect_num", QStringLiteral("1"));
  attribute("sample_aspect_den", QStringLiteral("1"));
  attribute("display_aspect_num", QString::number(source.width / divisor));
  attribute("display_aspect_den", QString::number(source.height / divisor));
  attribute("frame_rate_num", QString::number(frameRate));
  attribute("frame_rate_den", QStringLiteral("1"));
  attribute("colorspace", QStringLiteral("709"));

  xml.writeStartElement(QStringLiteral("producer"));
  attribute("id", QStringLiteral("source"));
  attribute("in", QStringLiteral("0"));
  attribute("out", QString::number(sourceFrames - 1));
  // Opens a child element, so the parent's own attributes have to be written before the first
  // property.
  const auto property = [&xml](const char* name, const QString& value) {
    xml.writeStartElement(QStringLiteral("property"));
    xml.writeAttribute(QStringLiteral("name"), QLatin1String(name));
    xml.writeCharacters(value);
    xml.writeEndElement();
  };
  property("resource", source.path);
  property("mlt_service", QStringLiteral("avformat"));
  property("length", QString::number(sourceFrames));
  xml.writeEndElement();  // producer

  // Shotcut lists what its bin holds in the playlist called main_bin.
  xml.writeStartElement(QStringLiteral("playlist"));
  attribute("id", QStringLiteral("main_bin"));
  property("xml_retain", QStringLiteral("1"));
  xml.writeEndElement();

  xml.writeStartElement(QStringLiteral("playlist"));
  attribute("id", QStringLiteral("cuts"));
  for (const Frames& span : spans) {
    xml.writeEmptyElement(QStringLiteral("entry"));
    attribute("producer", QStringLiteral("source"));
    attribute("in", QString::number(span.first));
    // MLT's out point is the last frame shown.
    attribute("out", QString::number(span.end - 1));
  }
  xml.writeEndElement();

  // MLT XML is built from the bottom up: the producer comes before the playlist that uses it, and
  // the playlist before this tractor.
  xml.writeStartElement(QStringLiteral("tractor"));
  attribute("id", QStringLiteral("timeline"));
  attribute("in", QStringLiteral("0"));
  // Inclusive like the entries: 75 frames end at 74. With no spans it stays at 0 instead of -1.
  attribute("out", QString::number(std::max<qint64>(0, total - 1)));
  xml.writeEmptyElement(QStringLiteral("track"));
  attribute("producer", QStringLiteral("cuts"));
  xml.writeEndDocument();
  return QString::fromUtf8(text);
}

QString timelineFor(const QString& path, const TimelineSource& source, const QList<KeptRange>& ranges) {
  return path.endsWith(QLatin1String(".mlt"), Qt::CaseInsensitive) ? mltTimeline(source, ranges)
                                                                    : fcpxmlTimeline(source, ranges);
}

}  // namespace kav
