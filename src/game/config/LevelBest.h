// What the campaign record keeps for one level played: the best win, the battles lost there and
// the hint bought.
#pragma once

#include "platform/records/RangeCheck.h"

namespace game {

struct LevelBest {
  int stars = 0;
  double health = 0;    // the best share of the army's starting health kept in a win
  int hintsBought = 0;  // hints paid for on the level; once one is, it is free from then on
  int losses = 0;       // battles lost on the level; a record written before they were counted has 0

  template <class V>
  void describe(V& v) {
    v("stars", records::InRange(stars, 0, 3));
    v("health", records::InRange(health, 0.0, 1.0));
    v("hintsBought", records::InRange(hintsBought, 0, 1000000));
    v("losses", records::InRange(losses, 0, 1000000000));
  }
  bool operator==(const LevelBest&) const = default;
};

}  // namespace game
