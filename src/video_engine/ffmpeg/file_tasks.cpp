/*
 * Copying and folder removal run on Qt's thread pool and are awaited, while the move, the text
 * write and the folder creation block their caller. The copy's worker hands back a text, empty on
 * success, which becomes a FileError only after the coroutine resumes. The functions share no
 * state.
 */
#include "file_tasks.h"

#include "video_engine/file_error.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>
#include <QCoro/QCoroFuture>
#include <filesystem>
#include <system_error>

namespace kav::engine {

// Both paths are taken by value, so they stay valid in the coroutine while it is suspended.
QCoro::Task<> copyFileReplacing(QString source, QString target) {
  // Futures and lambdas are named before co_await: GCC 12 destroys temporaries inside a
  // co_await expression twice.
  QFuture<QString> copying = QtConcurrent::run([source, target]() -> QString {
    QFile input(source);
    if (!input.exists()) return QStringLiteral("Cannot copy %1: the file does not exist").arg(source);
    if (!input.open(QIODevice::ReadOnly)) return QStringLiteral("Cannot read %1: %2").arg(source, input.errorString());
    // Copied block by block so a failed write names its cause (a full disk, say).
    QFile output(target);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate))
      return QStringLiteral("Cannot write %1: %2").arg(target, output.errorString());
    QByteArray block;
    // An empty block means either the end or a read error; input.error() below tells them apart. A
    // 2.5 MiB file gives blocks of 1, 1 and 0.5 MiB, then an empty one.
    while (!(block = input.read(1 << 20)).isEmpty()) {
      if (output.write(block) != block.size()) {
        // Fetched first, because close() and remove() reset the error.
        const QString cause = output.errorString();
        output.close();
        output.remove();
        return QStringLiteral("Cannot write %1: %2").arg(target, cause);
      }
    }
    // QFile buffers its writes, so a full disk may show up only at this flush.
    if (input.error() != QFileDevice::NoError || !output.flush()) {
      const QString cause = input.error() != QFileDevice::NoError ? input.errorString() : output.errorString();
      output.close();
      output.remove();
      return QStringLiteral("Cannot copy %1 to %2: %3").arg(source, target, cause);
    }
    return {};
  });
  const QString problem = co_await copying;
  if (!problem.isEmpty()) throw FileError(problem);
}

void moveFileReplacing(const QString& source, const QString& target) {
  std::error_code error;
  // UTF-16 keeps names outside the local 8-bit encoding intact, and the error_code overload
  // reports a failure without throwing a filesystem_error.
  std::filesystem::rename(std::filesystem::path(source.toStdU16String()), std::filesystem::path(target.toStdU16String()),
                          error);
  if (error)
    throw FileError(QStringLiteral("Cannot move %1 to %2: %3").arg(source, target, QString::fromStdString(error.message())));
}

QCoro::Task<> removeFolderQuietly(QString folder) {
  QFuture<void> removing = QtConcurrent::run([folder] { QDir(folder).removeRecursively(); });
  co_await removing;
}

void writeTextFile(const QString& path, const QString& text) {
  QSaveFile file(path);
  // QSaveFile writes to a temporary file that replaces `path` only in commit(), so a failure
  // before that leaves the old text in place.
  if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
    throw FileError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}

void makeFolder(const QString& path) {
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(path)) throw FileError(QStringLiteral("Cannot create folder %1").arg(path));
}

}  // namespace kav::engine
