#include "file_tasks.h"

#include "video_engine/file_error.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>
#include <QCoro/QCoroFuture>

namespace kav::engine {

QCoro::Task<> copyFileReplacing(QString source, QString target) {
  // Futures and lambdas are named before co_await: GCC 12 destroys temporaries inside a
  // co_await expression twice.
  QFuture<QString> copying = QtConcurrent::run([source, target]() -> QString {
    QFile input(source);
    if (!input.exists()) return QStringLiteral("Cannot copy %1: the file does not exist").arg(source);
    if (QFile::exists(target) && !QFile::remove(target)) return QStringLiteral("Cannot replace %1").arg(target);
    if (!input.copy(target)) return QStringLiteral("Cannot copy %1 to %2: %3").arg(source, target, input.errorString());
    return {};
  });
  const QString problem = co_await copying;
  if (!problem.isEmpty()) throw FileError(problem);
}

QCoro::Task<> removeFolderQuietly(QString folder) {
  QFuture<void> removing = QtConcurrent::run([folder] { QDir(folder).removeRecursively(); });
  co_await removing;
}

void writeTextFile(const QString& path, const QString& text) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
    throw FileError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}

void makeFolder(const QString& path) {
  if (!QDir().mkpath(path)) throw FileError(QStringLiteral("Cannot create folder %1").arg(path));
}

}  // namespace kav::engine
