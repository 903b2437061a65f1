// What happens in a battle, blow by blow, for tools that report it (the simulator, tests):
// who began a unit turn and against whom, who hit whom for how much. Deaths come from the
// controller's OnUnitDespawned.
#pragma once

#include "platform/host/Event.h"

namespace game {

class Unit;

struct BattleCourse {
  static host::Event<Unit*> OnTurnBegan;        // after the unit picked its target (or found none)
  static host::Event<Unit*, Unit*, int> OnHit;  // attacker, victim, damage
};

}  // namespace game
