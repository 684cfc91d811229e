#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

class QLockFile;

// Work folders ("work-<stamp>" in the exports folder) hold an operation's intermediate files.
// Each carries a lock file while its operation runs, so another process can tell a folder in
// use from one left behind by a run that was killed outright.
namespace kav::engine {

// Name of the lock file inside a work folder.
QString workFolderLockName();

// Creates `folder` (with parents) and locks it for this process until the lock is released.
// Throws FileError when the folder cannot be created.
std::shared_ptr<QLockFile> claimWorkFolder(const QString& folder);

// Removes the work folders in `exportsFolder` that no running process holds and that were last
// changed more than an hour before `now`. Returns how many were removed.
int removeStaleWorkFolders(const QString& exportsFolder, const QDateTime& now);

}  // namespace kav::engine
