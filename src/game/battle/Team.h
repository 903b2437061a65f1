// One team's record during a battle: its units, fastest first, and whose unit turn is next.
#pragma once

#include <vector>

#include "game/battle/TeamEnum.h"
#include "platform/host/Handle.h"

namespace game {

class Unit;

class Team {
 public:
  TeamEnum id = TeamEnum::None;
  // Living units and those that died since the last check, in acting order.
  std::vector<host::Ref<Unit>> units;
  // Index in `units` of the next unit to act; units before it have acted or lost their turn.
  int unitTurn = 0;

  // Starts the unit turn of units[unitTurn]; false when the team has finished the turn.
  bool BeginUnitTurn();
  bool IsFinishTurn() const { return unitTurn >= static_cast<int>(units.size()); }
  Unit* GetUnitTurn() const;
  int IndexOf(const Unit* unit) const;

  template <class V>
  void describe(V& v) {
    v("id", id);
    v("units", units);
    v("unitTurn", unitTurn);
  }
};

}  // namespace game
