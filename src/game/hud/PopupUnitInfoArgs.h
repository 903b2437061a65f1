// What the battle screen needs to open the unit information popup without its class.
#pragma once

#include <string>

#include "game/ui/PopupArgs.h"
#include "game/ui/PopupNames.h"

namespace game {

// The popup's arguments for one unit type; `enemy` marks the card as the enemy's unit.
inline PopupArgs UnitInfoArgs(const std::string& unitName, bool enemy = false) {
  if (!enemy) return {PopupArg(unitName)};
  return {PopupArg(unitName), PopupArg(true)};
}

}  // namespace game
