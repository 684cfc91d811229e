#include "tool_output.h"

#include <QRegularExpression>
#include <QStringList>

namespace kav::engine {

QString decodeToolOutput(const QByteArray& bytes) { return QString::fromUtf8(bytes); }

namespace {

// The version banner ffmpeg prints before anything else; it never explains a failure.
bool isBannerLine(const QString& line) {
  static const QRegularExpression banner(QStringLiteral(
      R"(^(ffmpeg|ffprobe) version |^built with |^configuration: |^lib(av|sw|postproc)\w*\s+\d+\.\s*\d+\.\s*\d+ / )"));
  return banner.match(line).hasMatch();
}

// Progress and the summaries written when the streams close: what was done, not why it failed.
bool isStatisticsLine(const QString& line) {
  static const QRegularExpression statistics(QStringLiteral(
      R"(^(frame=\s*\d+|size=\s*\S+ time=|video:\S+ audio:|ffmpeg stats and -progress period set to )|)"
      R"(^\[(libx264|aac) @ [^\]]*\] )"
      R"((frame [IPB]:|consecutive B-frames|mb [IPB] |8x8 transform|coded y,u,v|i(16|8|4) v,h|i8c dc|)"
      R"(Weighted P-Frames|ref [PB] L[01]|kb/s:|using cpu capabilities|profile |264 - core|Qavg:))"));
  return statistics.match(line).hasMatch();
}

}  // namespace

QString lastToolMessage(const QString& errorOutput) {
  QStringList lines;
  // Progress lines end in a carriage return so that they overwrite each other on a terminal.
  static const QRegularExpression lineBreak(QStringLiteral("[\r\n]"));
  for (const QString& line : errorOutput.split(lineBreak)) {
    const QString trimmed = line.trimmed();
    if (!trimmed.isEmpty() && !isBannerLine(trimmed) && !isStatisticsLine(trimmed)) lines << trimmed;
  }
  if (lines.isEmpty()) return QStringLiteral("FFmpeg could not complete the export.");
  return lines.mid(std::max<qsizetype>(0, lines.size() - 4)).join(QLatin1Char('\n'));
}

namespace {

const QLatin1String noSpaceLeftText("No space left on device");

}  // namespace

bool reportsUnfinishedOutput(const QString& errorOutput) {
  return errorOutput.contains(noSpaceLeftText) || errorOutput.contains(QLatin1String("Error writing trailer of ")) ||
         errorOutput.contains(QLatin1String("Error closing file "));
}

QString toolFailureMessage(const QString& errorOutput) {
  const QString last = lastToolMessage(errorOutput);
  if (last.contains(noSpaceLeftText)) return last;
  // Reached when the last four lines do not name the full disk; the first line that does is put in
  // front of them.
  for (const QString& line : errorOutput.split(QLatin1Char('\n'))) {
    if (line.contains(noSpaceLeftText)) return line.trimmed() + QLatin1Char('\n') + last;
  }
  return last;
}

SoundStreamReport soundStreamOf(const QString& errorOutput) {
  // `^` and `$` match at each line, and the first match wins. "Stream #0:1: Audio: aac, 44100 Hz,
  // mono, fltp" counts as mono; the commas keep the word a field of its own.
  static const QRegularExpression sound(QStringLiteral(R"(^\s*Stream #0:\d+.*: Audio: (.*)$)"),
                                        QRegularExpression::MultilineOption);
  const QRegularExpressionMatch match = sound.match(errorOutput);
  if (!match.hasMatch()) return {};
  return {.present = true, .mono = match.captured(1).contains(QLatin1String(", mono,"))};
}

// "out_time_us=15" alone returns nothing; a following "00000\n" completes the line and returns
// 1.5. When one piece completes several reports, the last valid one counts.
std::optional<double> ToolProgressReader::feed(const QByteArray& bytes) {
  m_pending += bytes;
  std::optional<double> latest;
  qsizetype end = 0;
  while ((end = m_pending.indexOf('\n')) >= 0) {
    const QByteArray line = m_pending.left(end).trimmed();
    m_pending.remove(0, end + 1);
    // Before the first frame the tool writes "N/A"; such lines say nothing yet.
    if (line.startsWith("out_time_us=")) {
      bool ok = false;
      // 12 is the length of "out_time_us=".
      const qint64 micros = line.mid(12).toLongLong(&ok);
      if (ok && micros >= 0) latest = double(micros) / 1e6;
    }
  }
  return latest;
}

}  // namespace kav::engine
