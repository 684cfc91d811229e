/*
 * Clearing walks up to three folders named by a plan, skips what is in use and adds up what really
 * went. Result files are recognised by their exact names, cached thumbnails by their folder alone,
 * and work folders by the lock rule shared with the other clean-ups. The cleaner fetches a fresh
 * plan for each run and does the blocking work on a pool thread. Pruning is a separate path that
 * ranks HTML results by the number in their names.
 */
#include "core/platform/temporary_files.h"
#include "core/platform/work_folder_lock.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace kav {
namespace {

bool sameTemporaryFile(const QString& a, const QString& b) {
  // Both paths are made absolute and stripped of "." and ".." parts, so "/tmp/x/../a.mp4" equals
  // "/tmp/a.mp4". Symbolic links are not resolved.
  return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

bool temporaryFileInUse(const QString& path, const QStringList& inUse) {
  return std::any_of(inUse.begin(), inUse.end(), [&](const QString& used) { return sameTemporaryFile(path, used); });
}

void removeCountedFile(const QString& path, TemporaryFilesCleanup& cleanup) {
  // The size has to be read before the removal; afterwards there is no file left to ask.
  const qint64 size = QFileInfo(path).size();
  if (QFile::remove(path)) {
    cleanup.bytesFreed += size;
    ++cleanup.filesRemoved;
  }
}

void removeCountedFolder(const QString& folder, TemporaryFilesCleanup& cleanup) {
  qint64 bytes = 0;
  int files = 0;
  // Hidden files are listed too, because removeRecursively() takes them as well. The totals are
  // gathered first and added only when the whole folder went.
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    bytes += it.fileInfo().size();
    ++files;
  }
  if (QDir(folder).removeRecursively()) {
    cleanup.bytesFreed += bytes;
    cleanup.filesRemoved += files;
  }
}

const QRegularExpression& htmlResultName() {
  static const QRegularExpression name(QStringLiteral("^kavendum_html_(\\d+)\\.mp4$"));
  return name;
}

// "512 bytes", "2.3 KB", "12.0 MB", "1.5 GB" (1024-based, as file managers count).
QString freedBytesText(qint64 bytes) {
  if (bytes < 1024) return QStringLiteral("%1 bytes").arg(bytes);
  const char* units[] = {"KB", "MB", "GB", "TB"};
  double value = double(bytes) / 1024;
  int unit = 0;
  // 2355 bytes give 2.3 KB with no pass; 12582912 bytes start as 12288 KB and one pass makes them
  // 12.0 MB. The bound of 3 keeps the index inside the table, so larger values stay in TB.
  while (value >= 1024 && unit < 3) {
    value /= 1024;
    ++unit;
  }
  return QStringLiteral("%1 %2").arg(value, 0, 'f', 1).arg(QLatin1String(units[unit]));
}

}  // namespace

TemporaryFilesCleanup clearTemporaryFiles(const TemporaryFilesPlan& plan) {
  TemporaryFilesCleanup cleanup;
  if (!plan.temporaryFolder.isEmpty()) {
    static const QRegularExpression narrationTake(QStringLiteral("^kavendum_narration_\\d+\\.m4a$"));
    const QFileInfoList files = QDir(plan.temporaryFolder).entryInfoList(QDir::Files);
    for (const QFileInfo& file : files) {
      const QString name = file.fileName();
      // The folder may hold files of other programs, so a name must match a whole pattern, digits
      // included, before its file is touched.
      if (!htmlResultName().match(name).hasMatch() && !narrationTake.match(name).hasMatch()) continue;
      if (temporaryFileInUse(file.filePath(), plan.inUse)) continue;
      removeCountedFile(file.filePath(), cleanup);
    }
  }
  // An empty path must be ruled out first: QDir would take it for the current directory.
  if (!plan.thumbnailsFolder.isEmpty() && QFileInfo(plan.thumbnailsFolder).isDir()) {
    const QFileInfoList entries = QDir(plan.thumbnailsFolder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
      if (entry.isDir())
        removeCountedFolder(entry.filePath(), cleanup);
      else
        removeCountedFile(entry.filePath(), cleanup);
    }
  }
  if (!plan.exportsFolder.isEmpty()) {
    const QFileInfoList folders = QDir(plan.exportsFolder).entryInfoList({QStringLiteral("work-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& folder : folders) {
      // The start-up sweep's rule: a folder a running export holds stays, whatever its age.
      const QDateTime lockLessBefore = plan.staleBefore.isValid() ? plan.staleBefore : QDateTime::currentDateTime();
      // Without a valid instant in the plan the present moment is used, so a folder without a lock
      // goes if it was last changed before now.
      if (!isAbandonedWorkFolder(folder, lockLessBefore)) continue;
      removeCountedFolder(folder.filePath(), cleanup);
    }
  }
  return cleanup;
}

int pruneHtmlResults(const QString& folder, int keep, const QString& exceptPath) {
  struct Result {
    qint64 stamp;
    QString path;
  };
  QList<Result> results;
  // The wildcard also lets through names such as "kavendum_html_old.mp4"; the expression below
  // keeps only those with a plain number.
  const QStringList names = QDir(folder).entryList({QStringLiteral("kavendum_html_*.mp4")}, QDir::Files);
  for (const QString& name : names) {
    const QRegularExpressionMatch match = htmlResultName().match(name);
    if (match.hasMatch()) results.append({match.captured(1).toLongLong(), QDir(folder).filePath(name)});
  }
  // Newest first, compared as numbers: as text, "999" would rank above "1000".
  std::sort(results.begin(), results.end(), [](const Result& a, const Result& b) { return a.stamp > b.stamp; });
  int removed = 0;
  // With keep = 2 and stamps 50, 40, 30 and 20, the files 30 and 20 go. If `exceptPath` is the
  // file 30, it stays as an extra and three remain.
  for (qsizetype i = keep; i < results.size(); ++i) {
    if (!exceptPath.isEmpty() && sameTemporaryFile(results[i].path, exceptPath)) continue;
    if (QFile::remove(results[i].path)) ++removed;
  }
  return removed;
}

QString freedSpaceText(const TemporaryFilesCleanup& cleanup) {
  if (cleanup.filesRemoved == 0) return QStringLiteral("No temporary files to clear");
  const QString size = freedBytesText(cleanup.bytesFreed);
  return QStringLiteral("Cleared %1 temporary %2 \u00b7 %3 freed")
      .arg(cleanup.filesRemoved)
      .arg(cleanup.filesRemoved == 1 ? QStringLiteral("file") : QStringLiteral("files"))
      .arg(size);
}

QCoro::Task<TemporaryFilesCleanup> TemporaryFilesCleaner::clear() {
  // The plan is made on the caller's thread, and the worker gets its own copy, so it never reaches
  // into the cleaner.
  const TemporaryFilesPlan plan = m_plan ? m_plan() : TemporaryFilesPlan{};
  QFuture<TemporaryFilesCleanup> clearing = QtConcurrent::run([plan] { return clearTemporaryFiles(plan); });
  const TemporaryFilesCleanup cleanup = co_await clearing;
  co_return cleanup;
}

}  // namespace kav
