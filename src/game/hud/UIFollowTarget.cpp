/*
 * Projects the followed point into interface coordinates through the GUI manager, at once when the
 * target changes and then each frame from a routine that runs while the component is enabled.
 */
#include "game/hud/UIFollowTarget.h"

#include "game/ui/GUIManager.h"

namespace game {

void UIFollowTarget::OnEnabled() {
  // Ending the old routine first keeps a single loop running per object.
  StopRoutine(following_);
  following_ = StartRoutine(FollowEachFrame());
}

host::Routine UIFollowTarget::FollowEachFrame() {
  for (;;) {
    Follow();
    co_await host::NextFrame();
  }
}

void UIFollowTarget::SetTarget(host::SceneObject* t) {
  target = host::Ref<host::SceneObject>(t);
  Follow();
}

void UIFollowTarget::SetTargetPos(host::Vec3 p) {
  target.Reset();
  targetPos = p;
  Follow();
}

void UIFollowTarget::Follow() {
  GUIManager* manager = GUIManager::instance.Get();
  if (!manager) return;
  host::SceneObject* t = target.Get();
  host::Vec3 world = (t ? t->Position() : targetPos) + offset;
  host::Vec3 ui = manager->GetUIPosByWorldPos(world);
  host::SceneObject& o = Object();
  ui.z = o.Position().z;
  o.SetPosition(ui);
}

}  // namespace game
