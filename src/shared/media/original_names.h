#pragma once

#include <QString>

namespace kav {

// The name a picked file had before it was copied into the application's folder. Stored copies
// carry a time stamp and a cleaned-up stem ("1797339536494609_brand-logo.png"); people know
// their files by the original name, so it is kept with the copy: in an index file beside the
// copy's folder (never inside it, so that folder holds only copies), keyed by folder and name.
namespace original_names {

// Hidden, in the parent of the copies' folder.
inline const QString kIndexFileName = QStringLiteral(".original-names.json");

// Records the original name of a stored copy (written to the index at once).
void remember(const QString& storedPath, const QString& originalName);

// Drops the record of a copy that was removed.
void forget(const QString& storedPath);

// The original name of a stored copy; for a path without a record, its file name with a
// leading copy stamp taken off; any other path's own file name.
QString forPath(const QString& path);

// Forgets what was read from disk (tests, or after the folder was cleared).
void reset();

}  // namespace original_names
}  // namespace kav
