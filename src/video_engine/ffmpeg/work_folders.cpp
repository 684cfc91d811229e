#include "work_folders.h"

#include "file_tasks.h"
#include "core/platform/paths.h"
#include "core/platform/work_folder_lock.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace kav::engine {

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
    if (!isAbandonedWorkFolder(folder, now.addSecs(-3600))) continue;
    if (QDir(folder.absoluteFilePath()).removeRecursively()) ++removed;
  }
  return removed;
}

}  // namespace kav::engine
