// `skirmish ui-tree`: the live object paths of the interface over a level, as find-by-path
// sees them, for whoever writes a tutorial script or a test that taps by path.
#pragma once

#include "app/Show.h"

namespace app {

// Prints one line per interface object: its path and its component types. Only active objects
// (the ones a path reaches) unless `all`. 0, or 2 for bad input.
int RunUiTree(const ShowOptions& options, const ScreenOptions& screen, bool all);

}  // namespace app
