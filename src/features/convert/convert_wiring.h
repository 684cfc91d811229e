#pragma once

namespace kav {

class AppDirectories;

// Installs the process-wide convert controller's factory with the desktop file and folder
// dialogs and the system clock, and forgets any instance made before, so the next use starts
// from the initial state. `directories` must outlive that instance.
void installConvertController(const AppDirectories& directories);

}  // namespace kav
