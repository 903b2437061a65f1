// The unit template ("Units/Unit"): a unit of team Ally with its designer values from
// assets/Units/Unit.json — walking speed, climb and drop times, weapon, horse and projectile
// templates, team colours — a collider for taps and a team mark under its feet.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/host/Behaviour.h"
#include "platform/host/Templates.h"

namespace game {

struct UnitTemplateData {
  float moveSpeed = 2.2f;
  float climbTime = 0.35f;
  float dropTime = 0.3f;
  std::vector<std::string> weapons{"Weapons/Sword", "Weapons/Bow", "Weapons/Gun"};
  std::string horse = "Horses/Horse";
  std::vector<std::string> bullets{"", "Bullets/Arrow", "Bullets/Ball"};
  std::string allyColor = "#2f80ed";
  std::string enemyColor = "#e5383b";

  template <class V>
  void describe(V& v) {
    v("moveSpeed", moveSpeed);
    v("climbTime", climbTime);
    v("dropTime", dropTime);
    v("weapons", weapons);
    v("horse", horse);
    v("bullets", bullets);
    v("allyColor", allyColor);
    v("enemyColor", enemyColor);
  }
};

// The ring under a unit's feet in its team's colour, so the sides read at a glance.
class TeamMark : public host::Behaviour {
 public:
  std::string allyColor, enemyColor;

  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<TeamMark>(*this); }

 protected:
  void OnFirstFrame() override;
};

// Reads assets/Units/Unit.json (defaults when it is missing; an unreadable text is logged) and
// registers "Units/Unit".
void RegisterUnitTemplate(host::Templates& templates);

}  // namespace game
