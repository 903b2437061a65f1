// Taps on the interface. The interface hit test casts the pointer's ray from every interface
// camera against the colliders on the "UI" layer and takes, of all it hits, the one drawn on top
// (the same key orders drawing: sorting order, panel depth, widget depth, tree order).
//
// Press and release (one primary pointer):
//
//   press over   | release over        | result
//   -------------+---------------------+------------------------------------------------
//   object A     | A                   | A is clicked (if A's button is enabled)
//   object A     | B, or nothing       | nothing clicked; A's pressed look ends
//   nothing      | anything            | nothing clicked
//   A (disabled) | A                   | not clicked: A's onDisabledClick operations only
//                |                     | (the touch is still the interface's)
//   A            | A, A gone meanwhile | nothing clicked
//
// A click runs the object's button (its operations, handlers, then the click sound) and its
// event listener. Presses reach the event listener as OnPress(true) / OnPress(false).
//
// The keys move and press a focus after the pointer's taps are handled (Focus.h).
#pragma once

#include <vector>

#include "platform/host/Behaviour.h"
#include "platform/host/Math.h"
#include "platform/widgets/Focus.h"

namespace host {
class Runtime;
class SceneObject;
}  // namespace host

namespace widgets {

// The interface object on top under the screen point (pixels from the bottom left), among the
// objects with an enabled collider on the "UI" layer; nullptr when none.
host::SceneObject* HitTest(const host::Runtime& runtime, host::Vec2 screen);

// Lives on the interface root and dispatches presses and clicks each frame.
class UIInput : public host::Behaviour {
 public:
  // The object the current press began on, if it still exists.
  host::SceneObject* PressedObject() const { return pressed_.Get(); }
  UIInput() = default;
  UIInput(const UIInput& other) : Behaviour(other) {}  // a copy holds no press and no focus
  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<UIInput>(*this); }

  // The keys' focus.
  FocusNavigator& Focus() { return focus_; }
  const FocusNavigator& Focus() const { return focus_; }

  template <class V>
  void describe(V&) {}

 protected:
  void OnTick() override;

 private:
  void EndPress();
  host::Ref<host::SceneObject> pressed_;
  FocusNavigator focus_;
};

// The ring's control of the interface's input found among the run's objects; nullptr when
// no ring shows (or there is no interface).
host::SceneObject* FocusRingTarget(const host::Runtime& runtime);
// The focus of the first interface input among the run's objects; nullptr without one.
FocusNavigator* FindFocus(const host::Runtime& runtime);

}  // namespace widgets
