#pragma once

#include <QFileDevice>

namespace kav {

// Pushes what was written to an open file through the operating system's cache onto the disk,
// so a file reported as written survives a crash or power loss right after.
bool syncToDisk(QFileDevice& file);

}  // namespace kav
