#pragma once

namespace kav {

class AppDirectories;

// Installs the factory of the process-wide remove-silence controller: the desktop file dialog,
// the shared media probe, engine and library. `directories` must outlive it.
void installSilenceController(const AppDirectories& directories);

}  // namespace kav
