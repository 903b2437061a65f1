// The battlefield of a generated level: hills, a ridge with a pass, a river with fords or a
// lake, drawn from a few seeded shapes the way a designer lays them out, never cell by cell
// noise. The player places on the two rows nearest them; the enemy stands in the far half.
#pragma once

#include <vector>

#include "tools/editor/EditLevel.h"
#include "tools/generate/GenRandom.h"

namespace tools::generate {

// Rings a generated map may have: below three the two sides stand next to each other.
constexpr int MIN_RINGS = 3;

struct ShapedMap {
  game::editor::EditLevel level;  // map, kinds and the file's comments; no enemies, no entry
  std::vector<int> enemySide;     // free columns of the far half, front rows first
  std::string features;           // what was drawn, for the file's header: "two hills, a river"
};

// A map of `rings` rings (MIN_RINGS to the map format's maximum) on which every column that is
// not water can be walked to from the player's side. Steps between neighbours are of one
// height at most, so only water stops a unit.
ShapedMap ShapeMap(GenRandom& rng, int rings);

}  // namespace tools::generate
