// One level on the level map: its number, the stars earned on it (three slots, filled in order
// as earned), a lock while it lies beyond the level reached, and a ring on the level being
// played. Its button is bound to the map's OnLevelNodeClick; a locked node's button is disabled
// (drawn greyed) and sends OnLockedNodeClick instead.
#pragma once

#include "platform/host/Behaviour.h"
#include "platform/host/Math.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Link.h"

namespace game {

class UILevelNode : public host::Behaviour {
 public:
  widgets::Link<widgets::Label> numberLbl;
  widgets::Link<host::SceneObject> stars;  // the slots are its children
  widgets::Link<host::SceneObject> lock;
  widgets::Link<host::SceneObject> current;
  host::Color starEmptyColor = host::Color::White();

  // `level` is 0-based; it shows as level + 1.
  void Show(int level, int starsEarned, bool locked, bool isCurrent);
  int Level() const { return level_; }
  bool Locked() const { return locked_; }

  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<UILevelNode>(*this); }

  template <class V>
  void describe(V& v) {
    v("numberLbl", numberLbl);
    v("stars", stars);
    v("lock", lock);
    v("current", current);
    v("starEmptyColor", starEmptyColor);
  }

 private:
  int level_ = -1;
  bool locked_ = false;
};

}  // namespace game
