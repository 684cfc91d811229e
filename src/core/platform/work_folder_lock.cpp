#include "work_folder_lock.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace kav {

QString workFolderLockName() { return QStringLiteral(".in-use.lock"); }

bool isAbandonedWorkFolder(const QFileInfo& folder, const QDateTime& lockLessBefore) {
  if (!folder.isDir() || folder.isSymLink()) return false;
  const QString lockPath = QDir(folder.absoluteFilePath()).filePath(workFolderLockName());
  if (!QFileInfo::exists(lockPath)) return folder.lastModified() < lockLessBefore;
  QLockFile lock(lockPath);
  // Only a dead owner makes a lock stale, never its age: an export may run for hours.
  lock.setStaleLockTime(0);
  if (lock.tryLock(0)) {
    lock.unlock();
    return true;
  }
  // Held by a live process. One that cannot be read was left by an owner that died writing it.
  qint64 pid = 0;
  QString host, application;
  return !lock.getLockInfo(&pid, &host, &application);
}

}  // namespace kav
