/*
 * Saving a video makes the target folder if needed, picks a name that is still free there and
 * copies the file on a worker thread. A failed step throws with the access flag false, since
 * permission is not the cause reported here.
 */
#include "videos_folder_saver.h"

#include "app_directories.h"
#include "paths.h"
#include "streaming_copy.h"

#include <QDir>
#include <QFileInfo>

namespace kav {

DesktopVideosFolderSaver::DesktopVideosFolderSaver(const AppDirectories& directories) : m_directories(directories) {}

QString DesktopVideosFolderSaver::freeDestination(const QString& folder, const QString& fileName) {
  QString candidate = paths::join(folder, fileName);
  const QFileInfo name(fileName);
  const QString base = name.completeBaseName();
  const QString suffix = name.suffix().isEmpty() ? QString() : QStringLiteral(".") + name.suffix();
  // With "clip.mp4" and "clip (2).mp4" taken, the result is "clip (3).mp4". Only the last suffix
  // is split off, so "a.b.mp4" becomes "a.b (2).mp4".
  for (int n = 2; QFileInfo::exists(candidate); ++n)
    candidate = paths::join(folder, QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix));
  return candidate;
}

QCoro::Task<> DesktopVideosFolderSaver::putVideo(QString path) {
  const QString folder = paths::join(m_directories.videos(), QStringLiteral("Kavendum"));
  if (!QDir().mkpath(folder)) throw VideosFolderSaverError(false, QStringLiteral("Could not create %1").arg(folder));
  const QString destination = freeDestination(folder, QFileInfo(path).fileName());
  auto copying = copyFileStreaming(path, destination);
  if (!co_await std::move(copying))
    throw VideosFolderSaverError(false, QStringLiteral("Could not copy the video into %1").arg(folder));
}

}  // namespace kav
