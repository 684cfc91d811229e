#pragma once

namespace kav::fonts {

// Faces the first frame needs (the splash text). Cheap; call before the root view loads.
void loadEssential();
// Every other face (weights, mono, icon fonts). Call once the first frame is on screen.
void loadRemaining();
// Both, for tools and tests that render everything at once.
void loadAll();

}  // namespace kav::fonts
