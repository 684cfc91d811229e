#include "silence_analysis.h"

#include "number_format.h"

#include <QRegularExpression>
#include <algorithm>

namespace kav::engine {

namespace {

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
  static const QRegularExpression pattern(QStringLiteral("Duration:\\s*([0-9]+):([0-9]+):([0-9.]+)"));
  const QRegularExpressionMatch match = pattern.match(toolOutput);
  if (!match.hasMatch()) return 0.0;
  return match.captured(1).toDouble() * 3600 + match.captured(2).toDouble() * 60 + match.captured(3).toDouble();
}

double lastReportedTime(const QString& toolOutput) {
  static const QRegularExpression pattern(QStringLiteral("time=\\s*([0-9]+):([0-9]+):([0-9.]+)"));
  double seconds = 0.0;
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
  static const QRegularExpression stream(QStringLiteral("Stream #0:[0-9]+[^\\n]*?: (Video|Audio): ([^\\n]*)"));
  for (auto it = stream.globalMatch(inputs); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    if (match.captured(1) == QLatin1String("Audio")) report.hasSound = true;
    else if (!match.captured(2).contains(QLatin1String("(attached pic)"))) report.hasVideo = true;
  }
  return report;
}

QList<KeptRange> keptRanges(const QString& analysisOutput, double duration, double padding) {
  const QList<double> starts = numbersAfter(analysisOutput, QStringLiteral("silence_start:"));
  const QList<double> ends = numbersAfter(analysisOutput, QStringLiteral("silence_end:"));

  QList<KeptRange> raw;
  double cursor = 0.0;
  for (qsizetype i = 0; i < starts.size(); ++i) {
    if (cursor < starts[i]) raw << KeptRange{cursor, starts[i]};
    cursor = i < ends.size() ? ends[i] : duration;
  }
  if (cursor < duration) raw << KeptRange{cursor, duration};

  QList<KeptRange> kept;
  for (const KeptRange& range : raw) {
    // ffmpeg prints times with a few decimals; the tolerance keeps a range of exactly 0.1 s
    // (2.1 - 2.0 in binary is a hair above 0.1) on the dropped side.
    if (range.end - range.start <= 0.1 + 1e-9) continue;
    const KeptRange padded{std::clamp(range.start - padding, 0.0, duration), std::clamp(range.end + padding, 0.0, duration)};
    // A range reported past the input's end is nothing to keep.
    if (padded.end > padded.start) kept << padded;
  }
  return kept;
}

}  // namespace kav::engine
