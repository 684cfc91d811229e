#pragma once

namespace kav {

class AppDirectories;

// The media engine, the media probe, the thumbnails and the library list, shared by the export
// flow, the editor and the quick tools.
// Each is created on first use.
void installMediaServices(const AppDirectories& directories);

}  // namespace kav
