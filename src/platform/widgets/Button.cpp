/*
 * Carries a click from the "OnClick" message to whoever handles it: the named operations climb the
 * parent chain first, then the button's event is raised, then the sound plays. Handlers may
 * destroy the sender, so weak references are checked between these steps. Button's look is derived
 * afresh in ShowState from isEnabled and pressed_, so code that changes either must call it.
 */
#include "platform/widgets/Button.h"

#include <set>

#include "platform/host/Audio.h"
#include "platform/host/Log.h"
#include "platform/host/SceneObject.h"
#include "platform/widgets/Sprite.h"

namespace widgets {

Button* Button::current = nullptr;
std::string Button::clickSound;

void SendUpward(host::SceneObject& from, const std::vector<std::string>& operations) {
  // Shared by all senders, so each pairing of path and operation is logged once per run, however
  // often it is clicked.
  static std::set<std::string> unheard;
  host::Ref<host::SceneObject> self(&from);
  for (const std::string& op : operations) {
    if (!self) return;  // a handler destroyed the object
    bool heard = false;
    // Starts at the sender itself and stops at the first object that handles the operation.
    for (host::SceneObject* o = &from; o && !heard; o = o->Parent()) heard = o->SendMessage(op);
    if (!heard && unheard.insert(from.Path() + ":" + op).second)
      host::Log::Error("no object above " + from.Path() + " handles \"" + op + "\"");
  }
}

void Button::OnCreated() {
  restScale_ = Object().LocalScale();
  OnMessage("OnClick", [this] { Click(); });
  ShowState();
}

void Button::OnCopied(const host::Component& original, const host::CopyMap&) {
  // A copy taken during a press carries the pressed flag and scale, so both are put back from the
  // original's rest scale.
  if (!pressed_) return;
  pressed_ = false;
  Object().SetLocalScale(static_cast<const Button&>(original).restScale_);
}

void Button::OnEnabled() {
  ShowState();
}

void Button::OnDisabled() {
  // Restores the rest scale, as the release may not reach a disabled button.
  if (pressed_) SetPressed(false);
}

void Button::SetIsEnabled(bool enabled) {
  isEnabled = enabled;
  ShowState();
}

void Button::Click() {
  if (!isEnabled) return;
  // Saved and put back so that a click raised inside a handler leaves current naming the outer
  // button again.
  Button* outer = current;
  current = this;
  host::Ref<Button> self(this);
  SendUpward(Object(), onClick);
  if (self) OnClicked.Raise();
  current = outer;
  if (self && !ignoreSound && !clickSound.empty()) host::Audio::Play(clickSound);
}

void Button::TapWhileDisabled() {
  if (isEnabled || onDisabledClick.empty()) return;
  Button* outer = current;
  current = this;
  SendUpward(Object(), onDisabledClick);
  current = outer;
}

void Button::SetPressed(bool pressed) {
  // A repeated press must not get through: with pressedScale 0.9 the shrunken scale would be
  // stored as the rest scale and shrink again to 0.81.
  if (pressed == pressed_) return;
  if (pressed) restScale_ = Object().LocalScale();
  pressed_ = pressed;
  float k = pressed ? pressedScale : 1.0f;
  Object().SetLocalScale(restScale_ * k);
  ShowState();
}

void Button::ShowState() {
  Widget* target = tweenTarget.Empty() ? Object().GetComponent<Widget>() : tweenTarget.Get(Object());
  if (!target) return;
  // Disabled wins over pressed.
  target->color = !isEnabled ? disabledColor : pressed_ ? pressedColor : defaultColor;
  if (auto* sprite = dynamic_cast<Sprite*>(target)) {
    // Remembers the sprite's first name before any swap, so enabling the button again can bring it
    // back.
    if (normalSprite.empty()) normalSprite = sprite->spriteName;
    const std::string& wanted = !isEnabled && !disabledSprite.empty() ? disabledSprite : normalSprite;
    if (!wanted.empty()) sprite->spriteName = wanted;
  }
}

void EventListener::OnCreated() {
  OnMessage("OnClick", [this] { Click(); });
}

void EventListener::Click() {
  host::Ref<EventListener> self(this);
  SendUpward(Object(), onClick);
  if (self) OnClick.Raise();
}

}  // namespace widgets
