#pragma once

#include <QProcessEnvironment>

namespace kav {

// The environment for a tool run that allocates large frame buffers (video encoders). On glibc
// systems it asks the tool's allocator to back them with huge pages where the system allows it,
// which saves the kernel most of the page faults of each encoder's set-up; the tool's output is
// the same. Elsewhere, and when the variable is set already, the environment as it is.
QProcessEnvironment largeBufferToolEnvironment();

}  // namespace kav
