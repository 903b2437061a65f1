// Every level file of the build read and checked against the unit types, before anything is
// played: a broken level is reported at start-up, naming its file and member, instead of
// leaving an empty field when its turn comes.
#pragma once

#include <vector>

#include "game/config/ConfigCheck.h"

namespace game {

// Needs the configuration texts loaded (the unit types the enemies name).
std::vector<DataProblem> CheckLevelFiles();

}  // namespace game
