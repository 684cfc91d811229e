#include "core/platform/trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kav {

std::optional<QString> DesktopTrash::moveToTrash(const QString& path) {
  QString inTrash;
  if (!QFile::moveToTrash(path, &inTrash)) return std::nullopt;
  return inTrash;
}

bool DesktopTrash::restore(const QString& inTrash, const QString& originalPath) {
  if (!QFileInfo::exists(inTrash) || QFileInfo::exists(originalPath)) return false;
  QDir().mkpath(QFileInfo(originalPath).absolutePath());
  if (!QFile::rename(inTrash, originalPath)) return false;
  // The freedesktop Trash keeps a note beside each file ("../info/NAME.trashinfo"); without the
  // file it would list a ghost.
  const QFileInfo trashed(inTrash);
  const QString note = trashed.dir().absoluteFilePath(
      QStringLiteral("../info/") + trashed.fileName() + QStringLiteral(".trashinfo"));
  if (trashed.dir().dirName() == QLatin1String("files")) QFile::remove(note);
  return true;
}

}  // namespace kav
