/*
 * Builds the time label and the take's file name from nothing but their millisecond arguments.
 */
#include "narration_text.h"

namespace kav {

QString formatRecordingTime(qint64 milliseconds) {
  // Negative input reads "00:00" and part seconds are cut: 61999 gives "01:01".
  const qint64 seconds = qMax<qint64>(0, milliseconds) / 1000;
  return QStringLiteral("%1:%2")
      .arg(seconds / 60, 2, 10, QLatin1Char('0'))
      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString narrationFileName(qint64 epochMilliseconds) {
  return QStringLiteral("kavendum_narration_") + QString::number(epochMilliseconds) + QStringLiteral(".m4a");
}

}  // namespace kav
