// What a designer needs to hear about configuration values that read but cannot work in a
// battle (errors) or are only odd (warnings). Each text names the file and the member:
//   Configs/unit.json: Swordsman.hp: 0: a unit needs hp above 0
#pragma once

#include <string>
#include <vector>

namespace game {

struct DataProblem {
  bool error = true;  // false: a warning; the game can still be played
  std::string text;
  bool operator==(const DataProblem&) const = default;
};

// The records ConfigsManager holds now, checked against each other; `levelScenes` is the number
// of level scenes in the build (each needs its entry in the level text).
std::vector<DataProblem> CheckConfigs(int levelScenes);

// The first error of a list, or "".
std::string FirstError(const std::vector<DataProblem>& problems);

}  // namespace game
