// Combat timings of the "combat" text, one entry per weapon, indexed by WeaponType.
#pragma once

#include <vector>

#include "game/config/WeaponType.h"

namespace game {

struct CombatConfig {
  std::vector<float> attackAnimTime;  // seconds
  std::vector<float> bulletSpeed;     // world units per second

  template <class V>
  void describe(V& v) {
    v("attackAnimTime", attackAnimTime);
    v("bulletSpeed", bulletSpeed);
  }
};

}  // namespace game
