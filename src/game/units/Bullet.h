// A projectile in flight. Only seen: the damage is applied by the attack after the fly time.
#pragma once

#include <memory>

#include "platform/host/Behaviour.h"

namespace game {

class Bullet : public host::Behaviour {
 public:
  float speed = 0;     // world units per second along its facing direction
  float liveTime = 0;  // seconds left before it removes itself

  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<Bullet>(*this); }

 protected:
  void OnTick() override;
};

}  // namespace game
