/*
 * Flies straight ahead at constant speed and destroys its object once liveTime has run out.
 */
#include "game/units/Bullet.h"

#include "platform/host/Runtime.h"

namespace game {

void Bullet::OnTick() {
  float dt = GetRuntime().GetTime().deltaTime;
  Object().SetPosition(Object().Position() + Object().Forward() * speed * dt);
  liveTime -= dt;
  if (liveTime <= 0) GetRuntime().Destroy(Object());
}

}  // namespace game
