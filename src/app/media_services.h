#pragma once

namespace kav {

class AppDirectories;

// The media engine and the library list, shared by the export flow and the quick tools.
// Each is created on first use.
void installMediaServices(const AppDirectories& directories);

}  // namespace kav
