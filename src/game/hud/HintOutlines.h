// The hint drawn during placement: the par's army as outlines on their columns, a ring on the
// column with the unit type's icon standing in it, so the player can buy and place the same army.
// An outline goes once that type stands on its column (and comes back if it is recalled); all go
// at Start. Shown for a level whose placement asked for it (RequestHint). On the battle screen;
// the pool's first child is the outline it copies.
#pragma once

#include <vector>

#include "game/battle/GameManager.h"
#include "game/levels/Hints.h"
#include "platform/host/Behaviour.h"
#include "platform/host/Event.h"
#include "platform/host/Handle.h"

namespace game {

class Unit;

class HintOutlines : public host::Behaviour {
 public:
  // An outline takes this share of a column's width (world units) as the camera zooms, in
  // interface units between `minWidth` and `maxWidth`; `ringWidth` is the template's own.
  float worldWidth = 0.9f;
  float minWidth = 40;
  float maxWidth = 110;
  float ringWidth = 92;

  // The outlines drawn now, in the par's order.
  std::vector<HintUnit> Shown() const;

  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<HintOutlines>(*this); }

  template <class V>
  void describe(V& v) {
    v("worldWidth", worldWidth);
    v("minWidth", minWidth);
    v("maxWidth", maxWidth);
    v("ringWidth", ringWidth);
  }

 protected:
  void OnFirstFrame() override;
  void OnTick() override;
  void OnDestroyed() override;

 private:
  void OnLevelLoaded();
  // Each outline shown while no unit of its type stands on its column.
  void Refresh();
  void Clear();

  struct Entry {
    HintUnit unit;
    host::Ref<host::SceneObject> item;
  };
  std::vector<Entry> entries_;
  host::Ref<GameManager> loadedFor_;  // the controller whose level was looked at: heard once

  host::Subscription<Unit*> spawned_, despawned_;
  host::Subscription<> levelLoaded_, gameStarted_;
};

}  // namespace game
