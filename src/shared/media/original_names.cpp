/*
 * Maps stored copies back to the names people picked, using a JSON index on disk and a copy of it
 * in memory. Each call derives the index path and key from the stored path, then loads that index
 * on first use. Recording or dropping a name changes the memory copy first and then rewrites the
 * file. Lookups fall back to the file name when there is no record.
 */
#include "shared/media/original_names.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

namespace kav::original_names {
namespace {

// Per index file: "<copies' folder name>/<stored file name>" -> original name.
QHash<QString, QHash<QString, QString>>& loadedIndexes() {
  // One cache shared by all calls in the process, with no lock around it, so callers must not
  // overlap on different threads.
  static QHash<QString, QHash<QString, QString>> indexes;
  return indexes;
}

struct IndexEntry {
  QString indexPath;
  QString key;
};

// For "/s/media/17_a.png" the index lies in "/s" and the key is "media/17_a.png". Sibling folders
// thus share one index, and keys stay valid if the parent moves.
IndexEntry indexEntryFor(const QString& storedPath) {
  QString normalized = storedPath;
  normalized.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const QFileInfo stored(normalized);
  const QDir folder = stored.absoluteDir();
  const QString parent = QDir::cleanPath(folder.absoluteFilePath(QStringLiteral("..")));
  return {QDir(parent).filePath(kIndexFileName), folder.dirName() + QLatin1Char('/') + stored.fileName()};
}

// A missing or unparsable file yields an empty index, which is cached as well, so later changes on
// disk go unseen until a reset. Use the returned reference before loading another index, as an
// insertion can move the entries.
QHash<QString, QString>& indexAt(const QString& indexPath) {
  auto& indexes = loadedIndexes();
  auto found = indexes.find(indexPath);
  if (found != indexes.end()) return *found;
  QHash<QString, QString> index;
  QFile file(indexPath);
  if (file.open(QIODevice::ReadOnly)) {
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = object.begin(); it != object.end(); ++it)
      if (it.value().isString()) index.insert(it.key(), it.value().toString());
  }
  return *indexes.insert(indexPath, index);
}

void writeIndex(const QString& indexPath, const QHash<QString, QString>& index) {
  QJsonObject object;
  for (auto it = index.begin(); it != index.end(); ++it) object.insert(it.key(), it.value());
  // QSaveFile replaces the old index only on commit, so an interrupted write keeps the previous
  // one. If opening fails, the name lasts only in memory.
  QSaveFile file(indexPath);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
  file.commit();
}

QString withoutCopyStamp(const QString& fileName) {
  // Microsecond stamps have 16 digits today; 13 or more keeps clear of names like "2024_trip".
  static const QRegularExpression stamp(QStringLiteral("^\\d{13,}_(.+)$"));
  const QRegularExpressionMatch match = stamp.match(fileName);
  return match.hasMatch() ? match.captured(1) : fileName;
}

}  // namespace

void remember(const QString& storedPath, const QString& originalName) {
  const IndexEntry entry = indexEntryFor(storedPath);
  QHash<QString, QString>& index = indexAt(entry.indexPath);
  index.insert(entry.key, originalName);
  writeIndex(entry.indexPath, index);
}

void forget(const QString& storedPath) {
  const IndexEntry entry = indexEntryFor(storedPath);
  QHash<QString, QString>& index = indexAt(entry.indexPath);
  // Skips the disk write when nothing was recorded.
  if (index.remove(entry.key) > 0) writeIndex(entry.indexPath, index);
}

QString forPath(const QString& path) {
  if (path.isEmpty()) return {};
  QString normalized = path;
  normalized.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const QString name = QFileInfo(normalized).fileName();
  const IndexEntry entry = indexEntryFor(normalized);
  const QHash<QString, QString>& index = indexAt(entry.indexPath);
  const auto found = index.constFind(entry.key);
  if (found != index.constEnd()) return *found;
  // The stamp is removed only under the store's folder, so a user's own file elsewhere that begins
  // with a long number keeps its full name.
  return normalized.contains(QStringLiteral("/Kavendum Source Media/")) ? withoutCopyStamp(name) : name;
}

void reset() { loadedIndexes().clear(); }

}  // namespace kav::original_names
