// The way to the level map from the battle screen: its "Levels" button, hidden while the
// tutorial runs (a new player is not led away from the steps it shows) and while a passing
// caption stands over it (the introduction of new unit types, in a landscape window), and the
// opening of the map for it and for the pause menu's entry.
#pragma once

#include "platform/host/Behaviour.h"
#include "platform/widgets/Link.h"
#include "platform/widgets/Widget.h"

namespace game {

// True while the tutorial script has steps left for the player.
bool TutorialUnderWay();
// Opens the level map over the battle; false when there is no battle or interface for it.
bool OpenLevelMap();

// On the battle screen; its Levels button sends "OnLevelsBtnClick".
class LevelsEntry : public host::Behaviour {
 public:
  widgets::Link<host::SceneObject> button;
  widgets::Link<widgets::Widget> coveredBy;  // while shown over the button, the button steps aside

  void OnLevelsBtnClick();

  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<LevelsEntry>(*this); }

  template <class V>
  void describe(V& v) {
    v("button", button);
    v("coveredBy", coveredBy);
  }

 protected:
  void OnCreated() override;
  void OnTick() override;
  bool TickWaits() const override;

 private:
  bool Wanted() const;
};

}  // namespace game
