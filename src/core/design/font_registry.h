#pragma once

namespace kav::fonts {

// Faces the first frame needs (the splash text). Cheap; call before the root view loads.
void loadEssential();
// Starts registering every other face (weights, mono, icon fonts) on a pool thread, so
// decoding them overlaps the first frame instead of delaying it.
void startLoadingRemaining();
// Every other face; waits for a load already started. Call before a screen that uses them.
void loadRemaining();
// Both, for tools and tests that render everything at once.
void loadAll();

}  // namespace kav::fonts
