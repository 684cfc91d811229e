/*
 * Answers each folder query with Qt's writable location for that standard path, asked afresh on
 * every call. Nothing here creates the folder, and Qt gives an empty string when it cannot
 * determine one, so callers must handle both.
 */
#include "core/platform/app_directories.h"

#include <QStandardPaths>

namespace kav {

static QString location(QStandardPaths::StandardLocation which) {
  return QStandardPaths::writableLocation(which);
}

QString StandardAppDirectories::documents() const { return location(QStandardPaths::DocumentsLocation); }
QString StandardAppDirectories::downloads() const { return location(QStandardPaths::DownloadLocation); }
QString StandardAppDirectories::temporary() const { return location(QStandardPaths::TempLocation); }
QString StandardAppDirectories::applicationSupport() const { return location(QStandardPaths::AppDataLocation); }
QString StandardAppDirectories::videos() const { return location(QStandardPaths::MoviesLocation); }

}  // namespace kav
