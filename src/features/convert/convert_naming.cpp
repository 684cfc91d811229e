/*
 * Builds converted file names from source path, time stamp and counter, and shortens folder paths
 * for display.
 */
#include "convert_naming.h"

#include <QRegularExpression>

namespace kav {

QString convertedNameStem(const QString& sourcePath) {
  QString stem = lastPathSegment(sourcePath);
  const qsizetype dot = stem.lastIndexOf(QLatin1Char('.'));
  // Only the last extension goes: "my photo.v2.heic" ends up as "my_photo.v2", while ".png" leaves
  // an empty stem.
  if (dot >= 0) stem.truncate(dot);
  static const QRegularExpression unsafeRun(QStringLiteral("[^A-Za-z0-9._-]+"));
  stem.replace(unsafeRun, QStringLiteral("_"));
  return stem;
}

QString convertedFileName(const QString& sourcePath, qint64 stampMicroseconds, ConvertFormat format, int counter) {
  QString name = convertedNameStem(sourcePath) + QLatin1Char('_') + QString::number(stampMicroseconds);
  // Stem "a", stamp 5 and counter 2 give "a_5-2.png" for PNG.
  if (counter > 0) name += QLatin1Char('-') + QString::number(counter);
  return name + QLatin1Char('.') + extensionFor(format);
}

QString folderDisplayName(const QString& folderPath) {
  const QString segment = lastPathSegment(folderPath);
  return segment.isEmpty() ? folderPath : segment;
}

}  // namespace kav
