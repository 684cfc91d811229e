#include "work_folders.h"

#include "file_tasks.h"
#include "core/platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace kav::engine {

QString workFolderLockName() { return QStringLiteral(".in-use.lock"); }

std::shared_ptr<QLockFile> claimWorkFolder(const QString& folder) {
  makeFolder(folder);
  auto lock = std::make_shared<QLockFile>(paths::join(folder, workFolderLockName()));
  // Only a dead owner makes a lock stale, never its age: an export may run for hours.
  lock->setStaleLockTime(0);
  // A folder that cannot be locked still works; it is then only protected by its age.
  lock->tryLock(0);
  return lock;
}

int removeStaleWorkFolders(const QString& exportsFolder, const QDateTime& now) {
  const QDir exports(exportsFolder);
  if (!exports.exists()) return 0;
  int removed = 0;
  const QFileInfoList folders = exports.entryInfoList({QStringLiteral("work-*")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
  for (const QFileInfo& folder : folders) {
    if (folder.isSymLink()) continue;
    if (folder.lastModified().secsTo(now) < 3600) continue;
    QLockFile lock(paths::join(folder.absoluteFilePath(), workFolderLockName()));
    lock.setStaleLockTime(0);
    // Held by a live process: still in use, whatever its age. A lock whose owner has died is
    // taken over here; so is one that cannot be read (its owner died while writing it).
    if (lock.tryLock(0)) {
      lock.unlock();
    } else {
      qint64 pid = 0;
      QString host, application;
      if (lock.getLockInfo(&pid, &host, &application)) continue;
    }
    if (QDir(folder.absoluteFilePath()).removeRecursively()) ++removed;
  }
  return removed;
}

}  // namespace kav::engine
