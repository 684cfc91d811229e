/*
 * Reads facts about a media file out of the text ffmpeg prints: its duration, its streams and its
 * silent stretches. describeInput takes its duration from measuredDuration, which tries the header
 * before the progress lines; keptRanges turns the silences from reportedSilences into the ranges
 * between them. The functions share no state, and text without a match gives zero, false or an
 * empty list instead of an error.
 */
#include "silence_analysis.h"

#include "number_format.h"

#include <QRegularExpression>

namespace kav::engine {

namespace {

// Numbers keep the order of the text, which reportedSilences needs for pairing. Group 1 is the
// outer bracket, so groups inside realNumberPattern cannot shift it.
QList<double> numbersAfter(const QString& text, const QString& label) {
  // Whole tokens: ffmpeg writes tiny times as 4.53515e-05 and a start before the first sample
  // as a negative number; reading only digits and points turns those into other times.
  const QRegularExpression pattern(QRegularExpression::escape(label) + QStringLiteral("\\s*(") + realNumberPattern() +
                                   QLatin1Char(')'));
  QList<double> numbers;
  for (auto it = pattern.globalMatch(text); it.hasNext();) numbers << it.next().captured(1).toDouble();
  return numbers;
}

}  // namespace

double parseToolDuration(const QString& toolOutput) {
  // "Duration: 00:01:02.50" gives 0 * 3600 + 1 * 60 + 2.5 = 62.5; "Duration: N/A" does not match
  // and gives 0.
  static const QRegularExpression pattern(QStringLiteral("Duration:\\s*([0-9]+):([0-9]+):([0-9.]+)"));
  const QRegularExpressionMatch match = pattern.match(toolOutput);
  if (!match.hasMatch()) return 0.0;
  return match.captured(1).toDouble() * 3600 + match.captured(2).toDouble() * 60 + match.captured(3).toDouble();
}

double lastReportedTime(const QString& toolOutput) {
  static const QRegularExpression pattern(QStringLiteral("time=\\s*([0-9]+):([0-9]+):([0-9.]+)"));
  double seconds = 0.0;
  // Each match overwrites the one before, so the last progress report wins.
  for (auto it = pattern.globalMatch(toolOutput); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    seconds = match.captured(1).toDouble() * 3600 + match.captured(2).toDouble() * 60 + match.captured(3).toDouble();
  }
  return seconds;
}

double measuredDuration(const QString& toolOutput) {
  const double header = parseToolDuration(toolOutput);
  return header > 0 ? header : lastReportedTime(toolOutput);
}

InputReport describeInput(const QString& toolOutput) {
  InputReport report;
  report.durationSeconds = measuredDuration(toolOutput);
  // Only the input's own listing: the output section lists streams too.
  const qsizetype outputSection = toolOutput.indexOf(QLatin1String("\nOutput #"));
  const QString inputs = outputSection < 0 ? toolOutput : toolOutput.left(outputSection);
  // The lazy part skips an id or language tag but cannot cross a line break, so the type and
  // details come from one stream's line.
  static const QRegularExpression stream(QStringLiteral("Stream #0:[0-9]+[^\\n]*?: (Video|Audio): ([^\\n]*)"));
  for (auto it = stream.globalMatch(inputs); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    if (match.captured(1) == QLatin1String("Audio")) {
      report.hasSound = true;
    } else if (!match.captured(2).contains(QLatin1String("(attached pic)")) && !report.hasVideo) {
      // Cover art is listed as video too, hence the test above; the first real video stream alone
      // sets the size.
      report.hasVideo = true;
      // No leading zero is accepted, so a hexadecimal tag such as 0x31 is not taken for a size.
      static const QRegularExpression size(QStringLiteral(", ([1-9][0-9]{0,4})x([1-9][0-9]{0,4})\\b"));
      const QRegularExpressionMatch sized = size.match(match.captured(2));
      if (sized.hasMatch()) {
        report.width = sized.captured(1).toInt();
        report.height = sized.captured(2).toInt();
      }
    }
  }
  return report;
}

QList<SilentStretch> reportedSilences(const QString& analysisOutput, double duration) {
  const QList<double> starts = numbersAfter(analysisOutput, QStringLiteral("silence_start:"));
  const QList<double> ends = numbersAfter(analysisOutput, QStringLiteral("silence_end:"));
  QList<SilentStretch> silences;
  // A silence still open when the input ends may have no end line. Starts 1.5 and 8, one end 3 and
  // duration 10 give 1.5 to 3 and 8 to 10.
  for (qsizetype i = 0; i < starts.size(); ++i) silences << SilentStretch{starts[i], i < ends.size() ? ends[i] : duration};
  return silences;
}

QList<KeptRange> keptRanges(const QString& analysisOutput, double duration, CutMargins margins) {
  return rangesBetweenSilences(reportedSilences(analysisOutput, duration), duration, margins);
}

}  // namespace kav::engine
