// One level of the "level" text; its index in the list is the level number.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/records/Describe.h"

namespace game {

// The figure the campaign's stars are measured against: the army the solver found that wins the
// level keeping the largest share of its health, and that share. Written by
// `skirmish solve --write-par`, replayed by `skirmish check`.
struct LevelPar {
  // Decimal places the share is written with; the check allows half a unit of the last.
  static constexpr int DIGITS = 3;

  std::string army;   // TYPE@COLUMN,... as `simulate --army` takes it
  double health = 0;  // survivors' hp / the army's starting hp at the battle's end

  template <class V>
  void describe(V& v) {
    v("army", army);
    v("health", records::InRange(health, 0.0, 1.0));
  }
};

struct LevelConfig {
  int money = 0;                               // the player's budget for buying units
  std::vector<std::string> units;              // purchasable unit type names, in icon order
  std::optional<LevelPar> par = std::nullopt;  // none until the level has been solved for it

  template <class V>
  void describe(V& v) {
    v("money", records::InRange(money, 0, 1000000));
    v("units", units);
    v("par", par);
  }
};

}  // namespace game
