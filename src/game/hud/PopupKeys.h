// The keys popup, opened from the settings: each action the player may rebind, the key that
// makes it now and its gamepad button. A tap on an action's key waits for a key press and gives
// the action that key, unless the key already makes another action (then it says which);
// Escape, or any gamepad button, lets the wait go. Default brings back the key table's keys.
// Each change is saved at once (PlayerSettings::SaveKeys) and plays from the next key press.
#pragma once

#include <optional>
#include <string>

#include "game/ui/PopupBase.h"
#include "game/ui/PopupNames.h"
#include "platform/host/Keys.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Link.h"

namespace game {

class PopupKeys : public PopupBase {
 public:
  static constexpr const char* CLASS_NAME = POPUP_KEYS;

  // One row per action: the container's first child is the row template, copied for the
  // others; each row is named after its action ("Start") and has "Action", "Key/Label" and
  // "Pad" labels.
  widgets::Link<host::SceneObject> rows;
  float rowHeight = 50;
  widgets::Link<widgets::Label> status;  // what the last tap or key did, or what it waits for

  void OnCreate(const PopupArgs& args) override;
  void OnCloseBtnClick();
  void OnKeyBtnClick();
  void OnDefaultBtnClick();

  // The action waiting for its key, if any.
  std::optional<host::Key> Waiting() const { return waiting_; }

  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<PopupKeys>(*this); }

  template <class V>
  void describe(V& v) {
    PopupBase::describe(v);
    v("rows", rows);
    v("rowHeight", rowHeight);
    v("status", status);
  }

 protected:
  void OnCreated() override;
  void OnTick() override;
  void OnDismiss() override { Wait(std::nullopt); }
  void OnDisabled() override { Wait(std::nullopt); }

 private:
  void Build();
  void Refresh();
  void Wait(std::optional<host::Key> action);
  void Took(const std::string& name);
  void Say(const std::string& text);

  std::optional<host::Key> waiting_;
};

}  // namespace game
