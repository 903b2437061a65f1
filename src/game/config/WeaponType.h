// What a unit fights with; also the index into the combat timing arrays.
#pragma once

#include "platform/records/Describe.h"

namespace game {

enum class WeaponType : int { Sword = 0, Bow = 1, Gun = 2 };

inline records::EnumDesc describeEnum(WeaponType) {
  static constexpr std::string_view names[] = {"Sword", "Bow", "Gun"};
  return {"WeaponType", names};
}

}  // namespace game
