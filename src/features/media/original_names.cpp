/*
 * Remembers the original names of stored files, in one JSON index per folder with a copy in
 * memory. The first use of a folder loads its index; remember() updates the copy and rewrites the
 * whole file, while forPath() only reads and falls back to the file's own name. The copy is shared
 * by all calls and has no lock, so they belong on one thread.
 */
#include "features/media/original_names.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

namespace kav::original_names {
namespace {

// Per folder: stored file name -> original name.
QHash<QString, QHash<QString, QString>>& loadedIndexes() {
  static QHash<QString, QHash<QString, QString>> indexes;
  return indexes;
}

// A missing, unreadable or malformed file gives an empty index, which is kept as well: a file that
// appears later is not read until reset(). Use the returned reference before asking for another
// folder, since inserting that one may move the entries.
QHash<QString, QString>& indexOf(const QString& folder) {
  auto& indexes = loadedIndexes();
  auto found = indexes.find(folder);
  if (found != indexes.end()) return *found;
  QHash<QString, QString> index;
  QFile file(QDir(folder).filePath(kIndexFileName));
  if (file.open(QIODevice::ReadOnly)) {
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = object.begin(); it != object.end(); ++it)
      if (it.value().isString()) index.insert(it.key(), it.value().toString());
  }
  return *indexes.insert(folder, index);
}

// "1234567890123456_beach.jpg" becomes "beach.jpg"; a stamp with nothing after the underscore
// stays whole.
QString withoutCopyStamp(const QString& fileName) {
  // Microsecond stamps have 16 digits today; 13 or more keeps clear of names like "2024_trip".
  static const QRegularExpression stamp(QStringLiteral("^\\d{13,}_(.+)$"));
  const QRegularExpressionMatch match = stamp.match(fileName);
  return match.hasMatch() ? match.captured(1) : fileName;
}

}  // namespace

void remember(const QString& storedPath, const QString& originalName) {
  const QFileInfo stored(storedPath);
  const QString folder = stored.absolutePath();
  QHash<QString, QString>& index = indexOf(folder);
  // Memory is updated first, so the name holds for this run even if writing fails.
  index.insert(stored.fileName(), originalName);
  QJsonObject object;
  for (auto it = index.begin(); it != index.end(); ++it) object.insert(it.key(), it.value());
  // QSaveFile replaces the old index only on commit, so an interrupted write leaves it intact.
  QSaveFile file(QDir(folder).filePath(kIndexFileName));
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
  file.commit();
}

QString forPath(const QString& path) {
  if (path.isEmpty()) return {};
  QString normalized = path;
  // Lets Windows paths split into folder and name on any platform, and match the forward slashes
  // checked below.
  normalized.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const QFileInfo info(normalized);
  const QString name = info.fileName();
  const QHash<QString, QString>& index = indexOf(info.absolutePath());
  const auto found = index.constFind(name);
  if (found != index.constEnd()) return *found;
  // Elsewhere, leading digits may belong to the user's own file name, so they stay.
  return normalized.contains(QStringLiteral("/Kavendum Source Media/")) ? withoutCopyStamp(name) : name;
}

// Empties only the memory; the index files remain and are read again on next use.
void reset() { loadedIndexes().clear(); }

}  // namespace kav::original_names
