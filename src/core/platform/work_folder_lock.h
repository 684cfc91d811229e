#pragma once

#include <QDateTime>
#include <QString>

class QFileInfo;

// Work folders ("work-<stamp>" in the exports folder) hold an operation's intermediate files.
// Each carries a lock file while its operation runs, so that every clean-up, in this process or
// another, tells a folder in use from one left behind by a run that was killed outright.
namespace kav {

// Name of the lock file inside a work folder.
QString workFolderLockName();

// The one rule of every clean-up: a folder whose lock a live process holds is never removed;
// one whose lock has no live owner is left over, whatever its age. A folder without a lock file
// may be one being set up, so only its age (changed before `lockLessBefore`) lets it go.
bool isAbandonedWorkFolder(const QFileInfo& folder, const QDateTime& lockLessBefore);

}  // namespace kav
