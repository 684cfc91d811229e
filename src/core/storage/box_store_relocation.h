#pragma once

#include <QString>

namespace kav {

// How moving the library database from an old folder ended.
enum class BoxStoreRelocation {
  nothingToMove,   // no database at the old place
  moved,           // copied, checked, and the old files removed
  keptNewer,       // both places hold one: the new place wins, the old is left untouched
  failed,          // the copy could not be made or did not check out: the old place stays in use
};

// Moves the box store's database (with what its write-ahead log holds) from `oldFolder` to
// `newFolder` in one safe step: a consistent copy is written beside the target, checked
// (integrity and the row count of every table against the original), renamed into place, and
// only then are the old database and its WAL and shared-memory files removed.
BoxStoreRelocation relocateBoxStore(const QString& oldFolder, const QString& newFolder);

// The folder the box store opens after trying to move it: the new one unless the move failed.
QString boxStoreFolderAfterRelocation(const QString& oldFolder, const QString& newFolder);

}  // namespace kav
