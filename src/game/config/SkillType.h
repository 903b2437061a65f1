// Skills that change a unit's targeting, movement and attack rules.
#pragma once

#include "platform/records/Describe.h"

namespace game {

enum class SkillType : int { AOE = 0, Cavalry = 1, NoMeelePenalty = 2, RunAndHit = 3, HitAndRun = 4 };

inline records::EnumDesc describeEnum(SkillType) {
  static constexpr std::string_view names[] = {"AOE", "Cavalry", "NoMeelePenalty", "RunAndHit", "HitAndRun"};
  return {"SkillType", names};
}

}  // namespace game
