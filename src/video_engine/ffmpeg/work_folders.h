#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

class QLockFile;

// Work folders ("work-<stamp>" in the exports folder) hold an operation's intermediate files;
// their lock and the rule that spares a folder in use are in core/platform/work_folder_lock.h.
namespace kav::engine {

// Creates `folder` (with parents) and locks it for this process until the lock is released.
// Throws FileError when the folder cannot be created.
std::shared_ptr<QLockFile> claimWorkFolder(const QString& folder);

// Removes the work folders in `exportsFolder` that no running process holds (a folder without a
// lock file only once unchanged for an hour before `now`). Returns how many were removed.
int removeStaleWorkFolders(const QString& exportsFolder, const QDateTime& now);

}  // namespace kav::engine
