#pragma once

#include <QString>

namespace kav {

// The per-user cache folder (XDG cache on Linux): what can be made again, such as thumbnails,
// and may be cleared at any time.
QString applicationCacheFolder();

}  // namespace kav
