// A bar over one unit showing its health in its side's colour: green for the player's units,
// red for the others. A mark at its end tells the side by shape too (a shield for the player's,
// a diamond for the others), in the side's colour from the unit's team mark, for players who
// cannot tell that green from that red. It comes from the battle screen's pool and goes back by
// deactivating itself: when its unit dies, or on the next tick once its unit is gone with an old
// scene.
#pragma once

#include "platform/host/Behaviour.h"
#include "platform/host/Event.h"
#include "platform/host/Handle.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Link.h"
#include "platform/widgets/ProgressBar.h"
#include "platform/widgets/Sprite.h"

namespace game {

class Unit;

class UIHealthBar : public host::Behaviour {
 public:
  static constexpr host::Color ALLY_COLOR{0, 1, 0, 1};
  static constexpr host::Color ENEMY_COLOR{1, 0, 0, 1};

  widgets::Link<widgets::Label> nameLbl;  // for designers; the game writes nothing into it
  widgets::Link<widgets::ProgressBar> progressBar;
  widgets::Link<widgets::Sprite> sideMark;  // none: the bar shows its side by colour alone
  std::string allyMark = "mark_ally", enemyMark = "mark_enemy";  // sprites of the side mark

  // Binds the bar to `character`: fill, colour and the follow anchor on this object.
  void SetCharacter(Unit* character);
  Unit* Character() const { return unit.Get(); }
  float Fill();

  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<UIHealthBar>(*this); }

  template <class V>
  void describe(V& v) {
    v("nameLbl", nameLbl);
    v("progressBar", progressBar);
    v("sideMark", sideMark);
    v("allyMark", allyMark);
    v("enemyMark", enemyMark);
  }

 protected:
  void OnTick() override;
  void OnDisabled() override;

 private:
  void OnCharacterHealthChanged();
  void OnCharacterDied();

  host::Ref<Unit> unit;
  host::Subscription<> healthChanged_;
  host::Subscription<> died_;
};

}  // namespace game
