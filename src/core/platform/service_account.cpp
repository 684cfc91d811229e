/*
 * Moves a process started as root to an ordinary user after handing that user the data folder. The
 * steps in leaveRoot() depend on their order: changing owners needs root, so it comes before the
 * switch, and the checks on the result come after it.
 */
#include "core/platform/service_account.h"

#include <QDir>
#include <QFile>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace kav {

bool runsAsRoot() { return ::geteuid() == 0; }

// False for an unknown user or a failed change; for a symbolic link the link itself changes owner,
// not its target.
bool giveToUser(const QString& path, const QString& userName) {
  const passwd* account = ::getpwnam(userName.toLocal8Bit().constData());
  return account && ::lchown(QFile::encodeName(path).constData(), account->pw_uid, account->pw_gid) == 0;
}

// Nothing means success, or that there was no root to leave; text is the reason for failure. Steps
// already done are not undone.
std::optional<QString> leaveRoot(const QString& userName, const QString& folder) {
  if (!runsAsRoot()) return std::nullopt;
  const passwd* account = ::getpwnam(userName.toLocal8Bit().constData());
  if (!account) return QStringLiteral("there is no user \"%1\" to run as").arg(userName);
  if (account->pw_uid == 0) return QStringLiteral("the user to run as must not be root");
  const uid_t uid = account->pw_uid;
  const gid_t gid = account->pw_gid;
  if (!QDir().mkpath(folder)) return QStringLiteral("cannot create the data folder %1").arg(folder);
  QStringList owned{folder};
  for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
    owned << QDir(folder).filePath(name);
  for (const QString& path : owned)
    if (::lchown(QFile::encodeName(path).constData(), uid, gid) != 0)
      return QStringLiteral("cannot give %1 to the user \"%2\"").arg(path, userName);
  // Groups go first, while the process still has the right to change them.
  if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
    return QStringLiteral("cannot become the user \"%1\"").arg(userName);
  if (::access(QFile::encodeName(folder).constData(), R_OK | W_OK | X_OK) != 0)
    return QStringLiteral("the user \"%1\" cannot reach the data folder %2 (check the folders above it)").arg(userName, folder);
  // The drop must be for good.
  if (::setuid(0) == 0) return QStringLiteral("could still become root again after leaving it");
  return std::nullopt;
}

}  // namespace kav
