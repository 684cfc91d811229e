#pragma once

namespace kav {

class AppDirectories;

// Installs the factories of the process-wide HTML-to-video service (the shared backend client,
// the session of the auth controller, the temporary folder of `directories`) and controller (the
// process-wide file picker and background job feed). `directories` must outlive them.
void installHtmlToVideoController(const AppDirectories& directories);

}  // namespace kav
