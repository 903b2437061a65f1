// Buttons and event listeners: what a tap on the interface reaches.
//
// A click is a release over the object that took the press (see UIInput.h for the whole rule).
// A button's click runs its bound operations — each sent as a message to the button's object and
// then up its ancestors until an object handles it (a screen's "OnStartBtnClick") — then plays
// the shared click sound unless `ignoreSound`. The message "OnClick" sent to a button's object
// clicks it the same way (the tutorial's automatic click takes that route).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/host/Event.h"
#include "platform/widgets/Link.h"
#include "platform/widgets/Widget.h"

namespace widgets {

class Button : public host::Behaviour {
 public:
  bool isEnabled = true;
  std::vector<std::string> onClick;  // operation names, sent upward on a click
  // Sent upward instead when a tap reaches the button while it is disabled: a grey button can
  // say what it waits for. No click sound, no pressed look.
  std::vector<std::string> onDisabledClick;
  bool ignoreSound = false;
  // The widget that shows the button's state; "" is the widget on the button's own object.
  Link<Widget> tweenTarget;
  host::Color defaultColor = host::Color::White();
  host::Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  host::Color disabledColor{0.62f, 0.62f, 0.62f, 1};
  float pressedScale = 0.94f;  // the pressed look shrinks the button a little
  std::string normalSprite;    // sprite names; "" keeps the target's own
  std::string disabledSprite;
  // Keys (Focus.h): false leaves the button out of the focus; a lower focusOrder comes before
  // a higher one, reading order within the same.
  bool focusable = true;
  int focusOrder = 0;

  // The button whose click is being handled now; nullptr outside a click.
  static Button* current;
  // The sound every button plays after its click ("Sounds/button"); set by the interface manager.
  static std::string clickSound;

  // Handlers run on a click after the bound operations (code that listens, tests).
  host::Event<> OnClicked;

  void SetIsEnabled(bool enabled);
  // Runs the click as a tap would: the operations, the handlers, the sound.
  void Click();
  // A tap on the button while it is disabled: its onDisabledClick operations only.
  void TapWhileDisabled();
  // The press began (true) or ended (false) on this button: the pressed look.
  void SetPressed(bool pressed);
  bool Pressed() const { return pressed_; }

  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<Button>(*this); }
  // A copy of a button held down starts released, at its resting scale.
  void OnCopied(const host::Component& original, const host::CopyMap& copies) override;

  template <class V>
  void describe(V& v) {
    v("isEnabled", isEnabled);
    v("onClick", onClick);
    v("onDisabledClick", onDisabledClick);
    v("ignoreSound", ignoreSound);
    v("tweenTarget", tweenTarget);
    v("defaultColor", defaultColor);
    v("pressedColor", pressedColor);
    v("disabledColor", disabledColor);
    v("pressedScale", pressedScale);
    v("normalSprite", normalSprite);
    v("disabledSprite", disabledSprite);
    v("focusable", focusable);
    v("focusOrder", focusOrder);
  }

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ShowState();
  bool pressed_ = false;
  host::Vec3 restScale_ = host::Vec3::One();
};

// Click and press handlers for any object with a collider: backdrops, the tutorial's targets.
class EventListener : public host::Behaviour {
 public:
  std::vector<std::string> onClick;  // operation names, sent upward on a click
  host::Event<> OnClick;
  host::Event<bool> OnPress;  // true when a press begins on the object, false when it ends

  void Click();
  void Press(bool down) { OnPress.Raise(down); }

  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<EventListener>(*this); }

  template <class V>
  void describe(V& v) {
    v("onClick", onClick);
  }

 protected:
  void OnCreated() override;
};

// Sends each operation to `from` and up its ancestors until an object handles it; the ones no
// object handled go to the log once each.
void SendUpward(host::SceneObject& from, const std::vector<std::string>& operations);

}  // namespace widgets
