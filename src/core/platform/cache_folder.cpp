/*
 * Asks Qt for the cache location on each call, without creating the folder.
 */
#include "core/platform/cache_folder.h"

#include <QStandardPaths>

namespace kav {

QString applicationCacheFolder() { return QStandardPaths::writableLocation(QStandardPaths::CacheLocation); }

}  // namespace kav
