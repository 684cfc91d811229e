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

}  // namespace kav::engine
