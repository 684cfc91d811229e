#pragma once

namespace kav {

class AppDirectories;

// Installs the factory of the process-wide speed controller: the desktop file dialog,
// the shared media probe, engine and library. `directories` must outlive it.
void installSpeedController(const AppDirectories& directories);

}  // namespace kav
