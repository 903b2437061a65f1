// Playing without a pointer: one focused control at a time, moved by keys and pressed by keys.
//
//   key          | no ring shown                  | ring shown
//   -------------+--------------------------------+--------------------------------------------
//   Tab          | ring on the remembered focus,  | the next control in reading order (wraps)
//                | else the first control         |
//   Shift+Tab    | ... else the last control      | the previous control (wraps)
//   arrows       | ... else the first control     | the nearest control that way (none: stays);
//                |                                | a focused field takes them itself
//   Enter, Space | nothing (Space: the game's)    | the focused control is pressed and released
//                |                                | as a tap would (UIInput.h's table)
//   Escape       | the back key, as ever (the interface manager's)
//   pointer down | the ring hides, the focus is forgotten
//
// The controls are the buttons and fields (FocusField) drawn on the interface that a tap could
// reach now: active, visible, not covered at their centre by anything drawn above them (a
// popup's backdrop, the tutorial's blockers), and enabled or with something to say when
// disabled (onDisabledClick). So a popup holds the focus while it is open, and when it closes
// the focus goes back to the control that had it before, if it is there to take it.
//
// Reading order comes from where things are drawn: rows from the top (controls whose centres
// lie within the first one's height share a row), left to right in a row. A button's
// `focusOrder` puts it in an earlier (lower) or later (higher) group than the default 0, and
// `focusable` false leaves it out.
#pragma once

#include <vector>

#include "platform/host/Behaviour.h"
#include "platform/host/Event.h"
#include "platform/host/Handle.h"
#include "platform/host/Input.h"
#include "platform/host/Math.h"
#include "platform/widgets/DrawList.h"

namespace host {
class Runtime;
class SceneObject;
}  // namespace host

namespace widgets {

// A part of the screen that is one stop of the focus but handles its own arrows and Enter
// (the battlefield's column cursor). Its widget gives its place; it draws no ring of its own.
class FocusField : public host::Behaviour {
 public:
  host::Event<host::Vec2> OnMove;  // an arrow while focused: a screen direction, y up
  host::Event<> OnActivate;        // Enter or Space while focused
  host::Event<bool> OnFocus;       // the ring came to the field (true) or left it (false)

  bool Focused() const { return focused_; }
  void SetFocused(bool focused);

  FocusField() = default;
  FocusField(const FocusField& other) : Behaviour(other) {}  // a copy has no listeners and no focus
  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<FocusField>(*this); }
  template <class V>
  void describe(V&) {}

 protected:
  void OnDisabled() override { SetFocused(false); }

 private:
  bool focused_ = false;
};

// One control the focus may stop at now.
struct FocusStop {
  host::SceneObject* object = nullptr;
  PixelRect rect;  // where it is drawn, pixels from the top left
  int group = 0;   // the button's focusOrder
};

// The controls a tap could reach now, in reading order.
std::vector<FocusStop> FocusOrder(const host::Runtime& runtime);

// Whether the object's button or field could take a tap now (see the top of this file).
bool Reachable(const host::Runtime& runtime, const host::SceneObject& object);

// Index of the stop nearest `from` in direction `dir` (screen, y up), or -1: among the points
// ahead of it, the one with the least distance along plus twice the distance across.
int NearestInDirection(host::Vec2 from, host::Vec2 dir, const std::vector<host::Vec2>& points);

// Presses and releases the object as a tap on it would: the pressed look, its button's click
// (or, disabled, its onDisabledClick), its event listener's press and click.
void PressAsTap(host::SceneObject& object);
// The release half of a tap over the object that took the press.
void ReleaseOver(host::SceneObject& object);

// Where the focus is and whether its ring shows; lives in the interface's input (UIInput).
class FocusNavigator {
 public:
  // The frame's keys and pointer, after the pointer's taps were handled.
  void Tick(const host::Runtime& runtime, const host::InputSnapshot& input);

  // The control the ring shows on; nullptr while no ring shows.
  host::SceneObject* Shown() const { return shown_ ? focus_.Get() : nullptr; }
  bool RingShown() const { return Shown() != nullptr; }
  // Puts the ring on `object` (a reachable control) as a key would.
  void FocusOn(host::SceneObject& object);
  void Hide();

 private:
  void MoveTo(host::SceneObject* object);
  // The focus still reachable, or the latest remembered one that is, or none.
  host::SceneObject* Valid(const host::Runtime& runtime);

  host::Ref<host::SceneObject> focus_;
  std::vector<host::Ref<host::SceneObject>> remembered_;  // earlier focuses, latest last
  host::Ref<FocusField> field_;                           // the field told it has the ring
  bool shown_ = false;
};

}  // namespace widgets
