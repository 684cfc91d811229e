#include "tool_output.h"

#include <QStringList>

namespace kav::engine {

QString decodeToolOutput(const QByteArray& bytes) { return QString::fromUtf8(bytes); }

QString lastToolMessage(const QString& errorOutput) {
  QStringList lines;
  for (const QString& line : errorOutput.split(QLatin1Char('\n'))) {
    const QString trimmed = line.trimmed();
    if (!trimmed.isEmpty()) lines << trimmed;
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
  for (const QString& line : errorOutput.split(QLatin1Char('\n'))) {
    if (line.contains(noSpaceLeftText)) return line.trimmed() + QLatin1Char('\n') + last;
  }
  return last;
}

}  // namespace kav::engine
