/*
 * Turns the counts of a finished batch into the one line shown to the user.
 */
#include "convert_result.h"

namespace kav {

QString convertOutcomeMessage(const ConvertResult& result) {
  const QString notDone = result.notDonePaths.isEmpty()
                              ? QString()
                              : QStringLiteral(" \u00B7 %1 not done").arg(result.notDonePaths.size());
  // With nothing converted the failed count is left out, and images not done are what tells a
  // cancel from a run without results.
  if (result.converted <= 0) {
    if (!notDone.isEmpty()) return QStringLiteral("Conversion cancelled") + notDone;
    return QStringLiteral("Nothing converted.");
  }
  QString message = QStringLiteral("Converted %1 \u2192 %2").arg(result.converted).arg(result.outputDir);
  if (result.failed > 0) message += QStringLiteral(" \u00B7 %1 failed").arg(result.failed);
  return message + notDone;
}

}  // namespace kav
