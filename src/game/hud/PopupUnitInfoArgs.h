// What the battle screen needs to open the unit information popup without its class.
#pragma once

#include <string>

#include "game/ui/PopupArgs.h"
#include "game/ui/PopupNames.h"

namespace game {

// The popup's arguments for one unit type.
inline PopupArgs UnitInfoArgs(const std::string& unitName) {
  return {PopupArg(unitName)};
}

}  // namespace game
