#pragma once

#include <QString>
#include <QCoro/QCoroTask>

// File work of the engine that is done on a worker thread, so a large video never stalls the UI.
namespace kav::engine {

// Copies `source` to `target`, replacing a file already there. Throws FileError.
QCoro::Task<> copyFileReplacing(QString source, QString target);

// Puts a finished file in its place, replacing a file already there, in one step: a reader of
// `target` sees the old file or the whole new one, never a part. Both must be on one volume.
// Throws FileError.
void moveFileReplacing(const QString& source, const QString& target);

// Removes a folder with everything in it; failures are ignored.
QCoro::Task<> removeFolderQuietly(QString folder);

// Writes text as UTF-8, replacing the file. Throws FileError.
void writeTextFile(const QString& path, const QString& text);

// Creates a folder with its parents. Throws FileError.
void makeFolder(const QString& path);

}  // namespace kav::engine
