/*
 * Turns the frame's pointer input into presses and clicks. On pointer down, OnTick finds the
 * object under the pointer with HitTest and keeps it in pressed_; on pointer up, EndPress clears
 * it and the object is clicked only if a second hit test finds it again. The keys' focus is ticked
 * last.
 */
#include "platform/widgets/UIInput.h"

#include "platform/host/Camera.h"
#include "platform/host/Collider.h"
#include "platform/host/Layers.h"
#include "platform/host/Runtime.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/SortKey.h"
#include "platform/widgets/Widget.h"

namespace widgets {

host::SceneObject* HitTest(const host::Runtime& runtime, host::Vec2 screen) {
  std::vector<const host::Camera*> cameras;
  for (const host::Camera* c : runtime.Cameras())
    if (c->cullingMask & host::Layers::Mask(host::Layers::UI)) cameras.push_back(c);
  if (cameras.empty()) return nullptr;
  host::SceneObject* best = nullptr;
  SortKey bestKey;
  WalkInterface(runtime, host::Layers::Mask(host::Layers::UI),
                [&](host::SceneObject& o, const Panel* panel, int tree) {
                  auto* collider = o.GetComponent<host::Collider>();
                  if (!collider || !collider->enabled) return;
                  bool hit = false;
                  for (const host::Camera* cam : cameras)
                    if (collider->Intersect(cam->ScreenPointToRay(screen), cam->farClip - cam->nearClip))
                      hit = true;
                  if (!hit) return;
                  auto* w = o.GetComponent<Widget>();
                  SortKey key = KeyOf(panel, w ? w->depth : 0, tree);
                  // The greater key wins, since what is drawn last lies on top: with equal sorting
                  // order and panel depth, a widget at depth 5 beats one at depth 3 whatever their
                  // tree order.
                  if (!best || bestKey < key) {
                    best = &o;
                    bestKey = key;
                  }
                });
  return best;
}

void UIInput::OnTick() {
  const host::InputSnapshot& in = GetRuntime().Input();
  host::Ref<UIInput> self(this);
  if (in.pointerDown) {
    // Ends a press whose release never came, so the old object does not keep its pressed look.
    EndPress();
    if (host::SceneObject* o = HitTest(GetRuntime(), in.pointerPosition)) {
      pressed_ = host::Ref<host::SceneObject>(o);
      if (auto* b = o->GetComponent<Button>(); b && b->isEnabled) b->SetPressed(true);
      if (auto* l = o->GetComponent<EventListener>()) l->Press(true);
    }
  }
  if (in.pointerUp) {
    // Copied first because EndPress resets pressed_; the copy turns null if a handler run there
    // destroys the object.
    host::Ref<host::SceneObject> pressed = pressed_;
    EndPress();
    host::SceneObject* o = pressed.Get();
    if (o && o->ActiveInHierarchy() && HitTest(GetRuntime(), in.pointerPosition) == o) ReleaseOver(*o);
  }
  // A handler run above may destroy this component and focus_ with it, so the focus is ticked only
  // while the reference still holds.
  if (self) focus_.Tick(GetRuntime(), in);
}

FocusNavigator* FindFocus(const host::Runtime& runtime) {
  for (host::SceneObject* top : runtime.TopLevelObjects())
    if (auto* in = top->GetComponent<UIInput>(); in && top->ActiveSelf()) return &in->Focus();
  return nullptr;
}

host::SceneObject* FocusRingTarget(const host::Runtime& runtime) {
  const FocusNavigator* focus = FindFocus(runtime);
  return focus ? focus->Shown() : nullptr;
}

void UIInput::EndPress() {
  host::SceneObject* o = pressed_.Get();
  pressed_.Reset();
  if (!o) return;
  if (auto* b = o->GetComponent<Button>()) b->SetPressed(false);
  if (auto* l = o->GetComponent<EventListener>()) l->Press(false);
}

}  // namespace widgets
