#pragma once

namespace kav {

class AppDirectories;

// Installs the process-wide editor controller's factory (the desktop file dialog, ffprobe, the
// bound preferences, the system clock) and makes the same file dialog the process-wide picker
// the Create screens use for a soundtrack. `directories` must outlive the controller.
void installEditorController(const AppDirectories& directories);

}  // namespace kav
