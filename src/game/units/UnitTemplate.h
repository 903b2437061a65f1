// The unit template ("Units/Unit"): a unit of team Ally with its designer values from
// assets/Units/Unit.json — walking speed, climb and drop times, weapon, horse and projectile
// templates, team colours — a collider for taps, a team mark under its feet and the ring that
// shows while it is selected (game/units/UnitMarks.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/config/ColorText.h"
#include "game/units/UnitMarks.h"
#include "platform/host/Behaviour.h"
#include "platform/host/Templates.h"
#include "platform/records/Describe.h"

namespace game {

struct UnitTemplateData {
  // World units per second; much slower, and a walk across the field outlasts the battle.
  float moveSpeed = 2.2f;
  float climbTime = 0.35f;  // seconds per height step
  float dropTime = 0.3f;    // seconds for a drop of any height
  std::vector<std::string> weapons{"Weapons/Sword", "Weapons/Bow", "Weapons/Gun"};
  std::string horse = "Horses/Horse";
  std::vector<std::string> bullets{"", "Bullets/Arrow", "Bullets/Ball"};
  ColorText allyColor = ALLY_TEAM_COLOR;
  ColorText enemyColor = ENEMY_TEAM_COLOR;
  ColorText selectionColor = "#ffffff";

  template <class V>
  void describe(V& v) {
    v("moveSpeed", records::InRange(moveSpeed, 0.5f, 20.0f));
    v("climbTime", records::InRange(climbTime, 0.0f, 5.0f));
    v("dropTime", records::InRange(dropTime, 0.0f, 5.0f));
    v("weapons", weapons);
    v("horse", horse);
    v("bullets", bullets);
    v("allyColor", allyColor);
    v("enemyColor", enemyColor);
    v("selectionColor", selectionColor);
  }
};

// Reads assets/Units/Unit.json (defaults when it is missing; an unreadable text is logged) and
// registers "Units/Unit".
void RegisterUnitTemplate(host::Templates& templates);

// Why Units/Unit.json did not read at the last registration; empty when it read or is missing.
// The game and the tools refuse to play on built-in values the designer did not choose.
const std::string& UnitTemplateError();

}  // namespace game
