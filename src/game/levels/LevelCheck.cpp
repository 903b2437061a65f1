/*
 * Reads the listed levels in build order and collects problems instead of stopping, so one run
 * covers them all. ReadLevelText throws at its first fault, so a file that fails there adds one
 * problem and skips the later checks. Unit names are compared with the known types here, because
 * ReadLevelText only asks that they are not empty.
 */
#include "game/levels/LevelCheck.h"

#include <fmt/core.h>

#include "game/config/ConfigsManager.h"
#include "game/levels/LevelScene.h"
#include "platform/host/Assets.h"
#include "platform/records/ReadError.h"

namespace game {

std::vector<DataProblem> CheckLevelFiles() {
  std::vector<DataProblem> out;
  for (const std::string& file : LevelSceneFiles()) {
    host::FileRead read = host::Assets::Read(file);
    if (!read.bytes) {
      out.push_back({true, fmt::format("{}: {} (listed in Scenes/Build.json)", file,
                                       read.missing ? "no such level file" : read.why)});
      continue;
    }
    LevelFile level;
    try {
      level = ReadLevelText(*read.bytes, file);
    } catch (const std::exception& e) {
      out.push_back({true, e.what()});
      continue;
    }
    for (size_t i = 0; i < level.enemies.size(); ++i)
      if (!ConfigsManager::units().contains(level.enemies[i].unit))
        out.push_back({true, fmt::format("{}: enemies[{}].unit: no unit type \"{}\" in Configs/unit.json",
                                         file, i, level.enemies[i].unit)});
    std::vector<bool> taken(level.map.columns.size(), false);
    // The index needs no range check: ReadLevelText has already refused an enemy whose column is
    // off the map.
    for (const EnemyPlacement& e : level.enemies) taken[static_cast<size_t>(e.column)] = true;
    int placeable = 0;
    for (size_t c = 0; c < level.map.columns.size(); ++c)
      placeable += !taken[c] && !level.map.columns[c].blocked && level.map.columns[c].dropable;
    if (placeable == 0)
      out.push_back(
          {false, fmt::format("{}: map: no free column is marked for placing units (dropable)", file)});
  }
  return out;
}

}  // namespace game
