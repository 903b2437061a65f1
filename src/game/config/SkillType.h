// Skills that change a unit's targeting, movement and attack rules.
#pragma once

#include <string>

#include "platform/records/Describe.h"

namespace game {

enum class SkillType : int { AOE = 0, Cavalry = 1, NoMeelePenalty = 2, RunAndHit = 3, HitAndRun = 4 };

inline records::EnumDesc describeEnum(SkillType) {
  static constexpr std::string_view names[] = {"AOE", "Cavalry", "NoMeelePenalty", "RunAndHit", "HitAndRun"};
  return {"SkillType", names};
}

// The skill's name as the texts key it ("skill_name_" + name): "Cavalry"; a value out of the
// list as its number.
inline std::string SkillKey(SkillType skill) {
  const records::EnumDesc names = describeEnum(skill);
  auto value = static_cast<size_t>(skill);
  return value < names.names.size() ? std::string(names.names[value]) : std::to_string(value);
}

}  // namespace game
