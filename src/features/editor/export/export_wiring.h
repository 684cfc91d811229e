#pragma once

namespace kav {

class AppDirectories;

// Installs the process-wide export controller (over the editor, the media engine, the library
// list and the backend) and the HTML job feed the background toasts watch. Each is still
// created on first use.
void installExportServices();

// Everything the export flow, the result page and the library screens need: the export
// services above, the media actions (their save dialog opens in the application's QML engine),
// the review facility and the thumbnail cache.
void installExportFlow(const AppDirectories& directories);

}  // namespace kav
