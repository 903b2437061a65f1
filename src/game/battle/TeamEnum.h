// Team ids; the opposing team of t is 3 − t.
#pragma once

#include "platform/records/Describe.h"

namespace game {

enum class TeamEnum : int { None = 0, Ally = 1, Enemy = 2 };

inline TeamEnum OpposingTeam(TeamEnum t) {
  return static_cast<TeamEnum>(3 - static_cast<int>(t));
}

inline records::EnumDesc describeEnum(TeamEnum) {
  static constexpr std::string_view names[] = {"None", "Ally", "Enemy"};
  return {"TeamEnum", names};
}

}  // namespace game
