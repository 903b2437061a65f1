// `skirmish edit`: the level editor in the game's window, or one frame of it offscreen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/Show.h"

namespace app {

struct EditOptions {
  int level = 0;       // 1 for the first; 0 with `rings`
  int rings = 0;       // --new: a new level of this many rings
  bool fresh = false;  // --new given, with or without its rings
  // --new --seed: a generated level (tools/generate) of this seed, rings and difficulty.
  std::optional<std::uint64_t> seed;
  int generatedRings = 5;
  double difficulty = 0.5;
  std::string shot;      // a PNG of the editor instead of a window
  std::string tool;      // the tool chosen at the start ("Ground", ...)
  bool play = false;     // start in test play
  bool solve = false;    // with `shot`: a picture once the search has found the cheapest win
  bool par = false;      // with `shot`: a picture once the par has been found again
  bool showPar = false;  // the par army marked on the map
};

// 0, 1 without a display, 2 for bad input.
int RunEdit(const EditOptions& edit, const ScreenOptions& screen);

}  // namespace app
