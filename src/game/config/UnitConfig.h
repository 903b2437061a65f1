// One unit type of the "unit" text, keyed there by its type name.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "game/config/SkillType.h"
#include "game/config/WeaponType.h"
#include "platform/records/Describe.h"

namespace game {

// The ranges in describe() are what a battle can be played with; a reach ends at the span of
// the widest map (twice its 9 rings), a speed a little beyond it.
struct UnitConfig {
  int speed = 0;  // acts earlier in its team's turn; bounds the columns walked per move
  int damage = 0;
  int hp = 0;
  int range = 0;  // in columns; 0 is melee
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
    v("speed", records::InRange(speed, 1, 20));
    v("damage", records::InRange(damage, 1, 10000));
    v("hp", records::InRange(hp, 1, 10000));
    v("range", records::InRange(range, 0, 18));
    v("character", character);
    v("level", level);
    v("cost", records::InRange(cost, 1, 10000));
    v("weapon", weapon);
    v("skills", skills);
  }
};

}  // namespace game
