// One level of the "level" text; its index in the list is the level number.
#pragma once

#include <string>
#include <vector>

#include "platform/records/Describe.h"

namespace game {

struct LevelConfig {
  int money = 0;                   // the player's budget for buying units
  std::vector<std::string> units;  // purchasable unit type names, in icon order

  template <class V>
  void describe(V& v) {
    v("money", records::InRange(money, 0, 1000000));
    v("units", units);
  }
};

}  // namespace game
