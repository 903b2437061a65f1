// Keeps an interface object over a world object, or over a fixed world point while it has no
// object to follow: health bars ride over their units, damage numbers stay where the hit landed.
#pragma once

#include "platform/host/Behaviour.h"
#include "platform/host/Handle.h"
#include "platform/host/Math.h"
#include "platform/host/SceneObject.h"

namespace game {

class UIFollowTarget : public host::Behaviour {
 public:
  host::Ref<host::SceneObject> target;  // followed while it exists
  host::Vec3 targetPos;                 // followed while there is no target
  host::Vec3 offset;                    // world units added to the followed point

  // Follows `t` (nullptr: targetPos) from now on, placed at once.
  void SetTarget(host::SceneObject* t);
  // Follows the fixed world point `p` from now on, placed at once.
  void SetTargetPos(host::Vec3 p);
  // Places the object over the followed point now. Its own depth (z) is kept: it orders the
  // interface's hit test, not the battlefield.
  void Follow();

  UIFollowTarget() = default;
  UIFollowTarget(const UIFollowTarget& other)
      : Behaviour(other), target(other.target), targetPos(other.targetPos), offset(other.offset) {}
  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<UIFollowTarget>(*this); }

  template <class V>
  void describe(V& v) {
    v("targetPos", targetPos);
    v("offset", offset);
  }

 protected:
  // Placed each frame after every tick, so a camera that moved this frame (a pan, a focus
  // tween) is already where it will be drawn: no bar lags its unit by a frame.
  void OnEnabled() override;
  void OnDisabled() override { StopRoutine(following_); }

 private:
  host::Routine FollowEachFrame();
  host::RoutineHandle following_;
};

}  // namespace game
