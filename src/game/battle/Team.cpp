/*
 * Guards access to the acting unit, so an index past the end is never read.
 */
#include "game/battle/Team.h"

#include "game/units/Unit.h"

namespace game {

bool Team::BeginUnitTurn() {
  if (IsFinishTurn()) return false;
  // The turn check above keeps this index in range; an empty reference still yields false.
  Unit* u = units[static_cast<size_t>(unitTurn)].Get();
  if (!u) return false;
  u->BeginTurn();
  return true;
}

Unit* Team::GetUnitTurn() const {
  if (IsFinishTurn()) return nullptr;
  return units[static_cast<size_t>(unitTurn)].Get();
}

int Team::IndexOf(const Unit* unit) const {
  for (size_t i = 0; i < units.size(); ++i)
    if (units[i].Get() == unit) return static_cast<int>(i);
  return -1;
}

}  // namespace game
