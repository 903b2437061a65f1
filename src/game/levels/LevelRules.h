// The rules a level must keep to be playable, as problems a designer can act on: shared by
// `skirmish check` (over the files) and the level editor (live, as the level is edited), so both
// say the same thing in the same words.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/config/LevelConfig.h"
#include "game/config/UnitConfig.h"
#include "game/levels/LevelFile.h"
#include "game/map/LevelMap.h"

namespace game {

struct LevelProblem {
  std::string member;  // where in the file: "enemies[2].column", "map", "money"
  std::string what;
  std::vector<int> columns;  // the columns it is about, to point at on the map; may be empty
};

using UnitTypes = std::map<std::string, UnitConfig>;

// The enemies against the map (`units`: the unit types, or nullptr when they did not read): an
// unknown type, an enemy off the map, on a blocked column or on another's; no enemy at all; no
// free droppable column; a player's side no enemy can walk to.
std::vector<LevelProblem> CheckLevelLayout(const LevelMap& map, const std::vector<EnemyPlacement>& enemies,
                                           const UnitTypes* units);

// A level's entry of the level list (members relative to the entry: "units[1]", "money"): an
// unknown type or one on sale twice, nothing on sale, a budget that buys nothing.
std::vector<LevelProblem> CheckLevelEntry(const LevelConfig& level, const UnitTypes* units);

}  // namespace game
