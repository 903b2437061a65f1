// The look of a floating damage number by the side that was hit: a hit on the player's unit
// and a hit on an enemy differ in colour and in the mark beside the number (a heart for the
// player's own loss, a star for a blow landed), so they read apart without telling red from
// green. On the damage-number pool item, with links into its text.
#pragma once

#include "game/battle/TeamEnum.h"
#include "platform/host/Behaviour.h"
#include "platform/host/Math.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Link.h"

namespace game {

class UIDamageText : public host::Behaviour {
 public:
  widgets::Link<widgets::Label> label;
  widgets::Link<host::SceneObject> allyMark;   // shown when a unit of the player's side is hit
  widgets::Link<host::SceneObject> enemyMark;  // shown when an enemy is hit
  host::Color allyColor = host::Color::White();
  host::Color allyOutline = host::Color::Black();
  host::Color enemyColor = host::Color::White();
  host::Color enemyOutline = host::Color::Black();

  void ShowSide(TeamEnum hit);
  TeamEnum Side() const { return side_; }

  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<UIDamageText>(*this); }

  template <class V>
  void describe(V& v) {
    v("label", label);
    v("allyMark", allyMark);
    v("enemyMark", enemyMark);
    v("allyColor", allyColor);
    v("allyOutline", allyOutline);
    v("enemyColor", enemyColor);
    v("enemyOutline", enemyOutline);
  }

 private:
  TeamEnum side_ = TeamEnum::None;
};

}  // namespace game
