// A bar over one unit showing its health in its side's colour, the blue or orange of the unit's
// team mark, and by pattern too: the player's fill has a light stripe along it, the others' is
// cut by dark notches. A mark at its end tells the side by shape as well (a shield for the
// player's, a diamond for the others). In the high-contrast look its back is opaque. It comes
// from the battle screen's pool and goes back by deactivating itself: when its unit dies, or on
// the next tick once its unit is gone with an old scene.
#pragma once

#include <string>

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
  widgets::Link<widgets::Label> nameLbl;  // for designers; the game writes nothing into it
  widgets::Link<widgets::ProgressBar> progressBar;
  widgets::Link<widgets::Sprite> sideMark;  // none: the bar shows its side by colour alone
  std::string allyMark = "mark_ally", enemyMark = "mark_enemy";    // sprites of the side mark
  std::string allyFill = "bar_fill_ally", enemyFill = "bar_fill";  // sprites of the fill
  widgets::Link<host::SceneObject> notches;  // over the bar, shown for the other side only
  widgets::Link<widgets::Sprite> backdrop;   // the bar's back, opaque in the high-contrast look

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
    v("allyFill", allyFill);
    v("enemyFill", enemyFill);
    v("notches", notches);
    v("backdrop", backdrop);
  }

 protected:
  void OnTick() override;
  void OnDisabled() override;

 private:
  void OnCharacterHealthChanged();
  void OnCharacterDied();
  void ShowContrast();

  host::Ref<Unit> unit;
  host::Subscription<> healthChanged_;
  host::Subscription<> died_;
  host::Subscription<> contrast_;
  float backdropAlpha_ = -1;  // as designed; -1 until first seen
};

}  // namespace game
