#pragma once

#include <QtGlobal>

namespace kav {

// Memory the system could give this process now without swapping, in bytes; 0 when unknown.
qint64 availableMemoryBytes();

}  // namespace kav
