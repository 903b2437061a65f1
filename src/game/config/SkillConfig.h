// Declared with the configuration records; no text loads it and nothing reads it.
#pragma once

#include "game/config/SkillType.h"

namespace game {

struct SkillConfig {
  SkillType type = SkillType::AOE;

  template <class V>
  void describe(V& v) {
    v("type", type);
  }
};

}  // namespace game
