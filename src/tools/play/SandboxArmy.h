// The two armies of a sandbox battle: both sides placed freely, any unit type of the game,
// nothing paid. The live sandbox and the replay of a sandbox battle place them through the same
// code, so the battle a replay plays is the one that was watched.
#pragma once

#include <string>
#include <vector>

#include "game/battle/TeamEnum.h"

namespace game {

class GameManager;

struct SandboxUnit {
  std::string type;
  int column = 0;
  TeamEnum team = TeamEnum::Ally;
  bool operator==(const SandboxUnit&) const = default;
};

// Every unit type of the game, cheapest first (then by name): the icons of the sandbox.
std::vector<std::string> AllUnitTypes();

// Puts the controller of a level into the sandbox: every unit type to place, no budget.
void MakeSandbox(GameManager& gm);

// The units on the field now, in hierarchy order (the scene's enemies first, then those placed).
std::vector<SandboxUnit> FieldedUnits(const GameManager& gm);

// Clears the field of every unit and places `army` instead, on a controller in the sandbox.
// An error text, with nothing placed, for an unknown type, a column off the map or not free, or
// two units on one column; "" when placed.
std::string PlaceSandboxArmy(GameManager& gm, const std::vector<SandboxUnit>& army);

}  // namespace game
