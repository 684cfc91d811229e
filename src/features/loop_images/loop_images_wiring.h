#pragma once

namespace kav {

// Installs the factory of the process-wide loop-images controller: the shared engine, library
// and file dialog, and the system clock. The share action is the process-wide MediaActions.
void installLoopImagesController();

}  // namespace kav
