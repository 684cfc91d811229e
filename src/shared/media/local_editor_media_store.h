#pragma once

#include "core/platform/app_directories.h"
#include "core/platform/clock.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

namespace kav {

enum class EditorMediaStoreKind { media, audio };

// Copies picked files into the application's own folder ("Kavendum Source Media" in the
// application support folder), so a project keeps working when the user moves or deletes the
// originals. Stored copies are never deleted by the editor.
class LocalEditorMediaStore {
 public:
  static inline const QString rootFolderName = QStringLiteral("Kavendum Source Media");

  LocalEditorMediaStore(const AppDirectories& directories, const Clock& clock);

  // Nothing when no file exists at path; path itself when it already lies in the store;
  // otherwise the path of a new copy. Copy and folder errors throw FileError.
  QCoro::Task<std::optional<QString>> materializePath(QString path, EditorMediaStoreKind kind);
  // One file at a time, in order; files that no longer exist are left out.
  QCoro::Task<QStringList> materializeMediaPaths(QStringList paths);
  // What the user just picked: every file or none. A file that cannot be read or copied throws
  // FileError with a message for the user, after the copies this call made are removed again.
  QCoro::Task<QStringList> materializePicked(QStringList paths, EditorMediaStoreKind kind);
  QCoro::Task<std::optional<QString>> materializeAudioPath(std::optional<QString> path);

  QString rootFolder() const;
  QString folderFor(EditorMediaStoreKind kind) const;

  // "<microseconds>_<safe stem><extension as picked>".
  static QString storedFileName(qint64 microseconds, const QString& pickedPath);
  // Runs of characters outside A-Z a-z 0-9 . _ - become one "_"; empty gives "source".
  static QString safeStem(const QString& stem);
  // Either separator, one trailing separator ignored, exact letter case.
  static bool isInsideDirectory(const QString& path, const QString& folder);

 private:
  const AppDirectories& m_directories;
  const Clock& m_clock;
};

}  // namespace kav
