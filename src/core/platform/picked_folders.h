#pragma once

#include <QStringList>

namespace kav {

// The picked paths with each folder replaced by the files in it whose extension is one of
// `extensions` (every file when empty), in name order (letter case aside) with numbers compared as numbers
// ("img2" before "img10"). Sub-folders are not entered; files keep their place.
QStringList expandPickedFolders(const QStringList& picked, const QStringList& extensions);

}  // namespace kav
