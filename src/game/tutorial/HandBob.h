// Moves the pointing hand's picture to and fro along `direction` (toward what it points at),
// on unscaled time so the hand still beckons while a step has slowed or stopped the game.
#pragma once

#include "platform/host/Behaviour.h"
#include "platform/host/Math.h"

namespace game {

class HandBob : public host::Behaviour {
 public:
  host::Vec2 direction{-0.7071f, 0.7071f};  // the picture's finger points to its top left
  float distance = 14;                      // interface units at the far end of a bob
  float period = 0.9f;                      // seconds for one bob there and back

  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<HandBob>(*this); }

  template <class V>
  void describe(V& v) {
    v("direction", direction);
    v("distance", distance);
    v("period", period);
  }

 protected:
  void OnCreated() override;
  void OnTick() override;

 private:
  host::Vec3 rest_;
};

}  // namespace game
