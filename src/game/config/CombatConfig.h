// Combat timings of the "combat" text, one entry per weapon, indexed by WeaponType.
#pragma once

#include <vector>

#include "game/config/WeaponType.h"
#include "platform/records/Describe.h"

namespace game {

struct CombatConfig {
  // Seconds from the start of an attack to the blow or the shot; short enough that a battle of
  // a few dozen attacks ends well within the time a tool gives it.
  std::vector<float> attackAnimTime;
  // World units per second. A sword blow has no projectile, so its entry may be 0 where a
  // shooting weapon's may not (a rule of the checks, as it concerns single entries).
  std::vector<float> bulletSpeed;

  template <class V>
  void describe(V& v) {
    v("attackAnimTime", records::InRange(attackAnimTime, 0.0f, 5.0f));
    v("bulletSpeed", records::InRange(bulletSpeed, 0.0f, 1000.0f));
  }
};

}  // namespace game
