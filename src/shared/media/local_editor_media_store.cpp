/*
 * Copies picked files into a media or audio folder under the application support folder and hands
 * back the paths of the copies. Every batch and audio call ends in the same single-file step,
 * which skips missing files, returns stored files as they are, and otherwise copies and then
 * records the original name. The batch variants differ in how they treat trouble: one leaves out
 * missing files, the other undoes its own copies and throws. Stored names start with the clock's
 * microseconds.
 */
#include "local_editor_media_store.h"

#include "shared/media/original_names.h"

#include "core/platform/paths.h"
#include "core/platform/streaming_copy.h"
#include "video_engine/file_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace kav {
namespace {

QString normalizedForComparison(QString text) {
  text.replace(QLatin1Char('\\'), QLatin1Char('/'));
  // The size check keeps a lone "/" from becoming empty text.
  if (text.size() > 1 && text.endsWith(QLatin1Char('/'))) text.chop(1);
  return text;
}

void makeFolder(const QString& folder) {
  // mkpath also succeeds when the folder already exists, so this can run before each copy.
  if (!QDir().mkpath(folder)) throw FileError(QStringLiteral("Could not create the folder ") + folder);
}

}  // namespace

LocalEditorMediaStore::LocalEditorMediaStore(const AppDirectories& directories, const Clock& clock)
    : m_directories(directories), m_clock(clock) {}

QString LocalEditorMediaStore::rootFolder() const {
  return paths::join(m_directories.applicationSupport(), rootFolderName);
}

QString LocalEditorMediaStore::folderFor(EditorMediaStoreKind kind) const {
  return paths::join(rootFolder(), kind == EditorMediaStoreKind::media ? QStringLiteral("media") : QStringLiteral("audio"));
}

QCoro::Task<std::optional<QString>> LocalEditorMediaStore::materializePath(QString path, EditorMediaStoreKind kind) {
  // Tested before any folder is made, so a missing source leaves the disk untouched.
  if (!QFileInfo(path).isFile()) co_return std::nullopt;
  const QString root = rootFolder();
  makeFolder(root);
  // Holds for the whole store whatever the kind: an audio request for a file in the media folder
  // returns that path without a second copy.
  if (isInsideDirectory(path, root)) co_return path;

  const QString folder = folderFor(kind);
  makeFolder(folder);
  const QString target = paths::join(folder, storedFileName(m_clock.nowMicroseconds(), path));
  // Off the UI thread, and written under another name until complete: a full disk or a
  // refused write leaves no partial copy behind.
  auto copying = copyFileStreaming(path, target);
  const bool copied = co_await std::move(copying);
  if (!copied) throw FileError(QStringLiteral("Could not copy ") + path + QStringLiteral(" to ") + target);
  // Recorded only after the copy succeeded, so a failed copy leaves no name behind.
  original_names::remember(target, QFileInfo(path).fileName());
  co_return target;
}

QCoro::Task<QStringList> LocalEditorMediaStore::materializeMediaPaths(QStringList paths) {
  QStringList stored;
  for (const QString& path : paths) {
    // A FileError from here ends the batch, and copies made earlier stay in the store.
    const std::optional<QString> copy = co_await materializePath(path, EditorMediaStoreKind::media);
    if (copy) stored.append(*copy);
  }
  co_return stored;
}

QCoro::Task<QStringList> LocalEditorMediaStore::materializePicked(QStringList paths, EditorMediaStoreKind kind) {
  QStringList stored;
  // Holds only the copies created by this call, since these alone may be deleted on failure.
  QStringList made;
  QString failure;
  for (const QString& path : paths) {
    const QString name = QFileInfo(path).fileName();
    std::optional<QString> copy;
    try {
      auto storing = materializePath(path, kind);
      copy = co_await std::move(storing);
      if (!copy) failure = QStringLiteral("Could not read \u201C%1\u201D. Nothing was added.").arg(name);
    } catch (const FileError&) {
      failure = QStringLiteral("Could not copy \u201C%1\u201D. Nothing was added.").arg(name);
    }
    // Must come before the dereference below, because after a failure the optional is empty.
    if (!failure.isEmpty()) break;
    stored.append(*copy);
    // An unchanged path means the file was in the store beforehand and may belong to another
    // project, so it is kept out of the undo list.
    if (*copy != path) made.append(*copy);
  }
  if (failure.isEmpty()) co_return stored;
  for (const QString& copy : std::as_const(made)) {
    QFile::remove(copy);
    original_names::forget(copy);
  }
  throw FileError(failure);
}

QCoro::Task<std::optional<QString>> LocalEditorMediaStore::materializeAudioPath(std::optional<QString> path) {
  if (!path) co_return std::nullopt;
  const std::optional<QString> stored = co_await materializePath(*path, EditorMediaStoreKind::audio);
  co_return stored;
}

// Splits at the last dot and cleans only the stem: "C:\pics\My Photo!.PNG" at 1700000000000000
// gives "1700000000000000_My_Photo_.PNG". A name such as ".png" has an empty stem and becomes
// "source.png" after the stamp.
QString LocalEditorMediaStore::storedFileName(qint64 microseconds, const QString& pickedPath) {
  QString normalized = pickedPath;
  normalized.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const QString baseName = normalized.mid(normalized.lastIndexOf(QLatin1Char('/')) + 1);
  const qsizetype dot = baseName.lastIndexOf(QLatin1Char('.'));
  const QString extension = dot < 0 ? QString() : baseName.mid(dot);
  const QString stem = dot < 0 ? baseName : baseName.left(dot);
  return QString::number(microseconds) + QLatin1Char('_') + safeStem(stem) + extension;
}

QString LocalEditorMediaStore::safeStem(const QString& stem) {
  static const QRegularExpression unsafeRun(QStringLiteral("[^A-Za-z0-9._-]+"));
  QString safe = stem;
  safe.replace(unsafeRun, QStringLiteral("_"));
  return safe.isEmpty() ? QStringLiteral("source") : safe;
}

bool LocalEditorMediaStore::isInsideDirectory(const QString& path, const QString& folder) {
  const QString p = normalizedForComparison(path);
  const QString f = normalizedForComparison(folder);
  // The added separator keeps "/a/media2" from counting as inside "/a/media". Only text is
  // compared; the disk is not consulted.
  return p == f || p.startsWith(f + QLatin1Char('/'));
}

}  // namespace kav
