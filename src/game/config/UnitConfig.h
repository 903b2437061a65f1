// One unit type of the "unit" text, keyed there by its type name.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "game/config/SkillType.h"
#include "game/config/WeaponType.h"

namespace game {

struct UnitConfig {
  int speed = 0;  // acts earlier in its team's turn; bounds the columns walked per move
  int damage = 0;
  int hp = 0;
  int range = 0;  // in columns; 0 or less is melee
  std::string character;
  int level = 0;  // carried in the text only
  int cost = 0;
  WeaponType weapon = WeaponType::Sword;
  std::vector<SkillType> skills;  // absent or null in the text: no skills

  bool HasSkill(SkillType skill) const {
    return std::find(skills.begin(), skills.end(), skill) != skills.end();
  }

  template <class V>
  void describe(V& v) {
    v("speed", speed);
    v("damage", damage);
    v("hp", hp);
    v("range", range);
    v("character", character);
    v("level", level);
    v("cost", cost);
    v("weapon", weapon);
    v("skills", skills);
  }
};

}  // namespace game
