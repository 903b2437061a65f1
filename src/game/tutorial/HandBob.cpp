/*
 * Eases an object out from the local position it had on creation and back along a cosine, 0 at a
 * period's start and 1 halfway; a period of 0 or less keeps it at rest.
 */
#include "game/tutorial/HandBob.h"

#include <cmath>
#include <numbers>

#include "platform/host/Runtime.h"

namespace game {

void HandBob::OnCreated() {
  rest_ = Object().LocalPosition();
}

void HandBob::OnTick() {
  const double t = GetRuntime().GetTime().unscaledTime;
  const float k =
      period > 0 ? static_cast<float>(0.5 - 0.5 * std::cos(2 * std::numbers::pi * t / period)) : 0;
  Object().SetLocalPosition(rest_ + host::Vec3{direction.x, direction.y, 0} * (distance * k));
}

}  // namespace game
