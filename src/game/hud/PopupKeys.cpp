/*
 * Lists the rebindable actions in rows and gives the next key pressed to the action whose row was
 * tapped. waiting_ carries the state: OnKeyBtnClick sets it through Wait, OnTick hands the pressed
 * key to Took, and Took ends the wait and tries the binding. Wait also mirrors the state into the
 * bindings' capturing flag, so change waiting_ only through it.
 */
#include "game/hud/PopupKeys.h"

#include <string_view>
#include <vector>

#include "game/config/PlayerSettings.h"
#include "game/ui/LocalisedFormat.h"
#include "platform/host/KeyBindings.h"
#include "platform/host/Runtime.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Localization.h"

namespace game {
namespace {

std::string Joined(const std::vector<std::string>& keys) {
  std::string text;
  for (const std::string& k : keys) text += (text.empty() ? "" : " / ") + k;
  return text;
}

std::string ActionText(host::Key action) {
  return widgets::Localization::Current().Get("keys_action_" + std::string(host::ActionName(action)), true);
}

widgets::Label* LabelAt(host::SceneObject& row, const char* path) {
  host::SceneObject* o = row.FindChild(path);
  return o ? o->GetComponent<widgets::Label>() : nullptr;
}

}  // namespace

void PopupKeys::OnCreated() {
  OnMessage("OnCloseBtnClick", [this] { OnCloseBtnClick(); });
  OnMessage("OnKeyBtnClick", [this] { OnKeyBtnClick(); });
  OnMessage("OnDefaultBtnClick", [this] { OnDefaultBtnClick(); });
}

void PopupKeys::OnCreate(const PopupArgs& /*args*/) {
  Build();
  Say("");
  Refresh();
}

void PopupKeys::Build() {
  host::SceneObject* container = rows.Get(Object());
  if (!container || container->ChildCount() == 0) return;
  host::SceneObject* first = container->Child(0);
  const host::Vec3 top = first->LocalPosition();
  int i = 0;
  for (host::Key action : host::kRebindable) {
    // Rows already present are reused, so opening the popup again adds no duplicates.
    host::SceneObject* row =
        i < container->ChildCount() ? container->Child(i) : GetRuntime().Clone(*first, container).Get();
    if (!row) return;
    // Refresh finds the row by this name and OnKeyBtnClick maps it back to an action, so it must
    // stay the plain action name and not a translated one.
    row->SetName(std::string(host::ActionName(action)));
    // Rows hang down from the first one: with a rowHeight of 50 the third sits 100 below it.
    row->SetLocalPosition({top.x, top.y - rowHeight * static_cast<float>(i), top.z});
    row->SetActive(true);
    if (widgets::Label* l = LabelAt(*row, "Action"))
      l->key = "keys_action_" + std::string(host::ActionName(action));
    ++i;
  }
}

void PopupKeys::Refresh() {
  host::SceneObject* container = rows.Get(Object());
  if (!container) return;
  const host::KeyBindings& keys = GetRuntime().InputEvents().Bindings();
  for (host::Key action : host::kRebindable) {
    host::SceneObject* row = container->FindChild(std::string(host::ActionName(action)));
    if (!row) continue;
    if (widgets::Label* l = LabelAt(*row, "Key/Label"))
      l->SetText(waiting_ == action ? "\u2026" : Joined(keys.KeysOf(action)));
    if (widgets::Label* l = LabelAt(*row, "Pad")) l->SetText(keys.Defaults(action).button);
  }
}

void PopupKeys::Say(const std::string& text) {
  if (widgets::Label* l = status.Get(Object())) l->SetText(text);
}

void PopupKeys::Wait(std::optional<host::Key> action) {
  waiting_ = action;
  // Dismissal and disabling come here too, so the runtime is reached only while attached; waiting_
  // is updated either way.
  if (!Attached()) return;
  GetRuntime().InputEvents().Bindings().capturing = action.has_value();
}

void PopupKeys::OnCloseBtnClick() {
  Wait(std::nullopt);
  if (!destroyed) Dismiss();
}

void PopupKeys::OnKeyBtnClick() {
  const widgets::Button* button = widgets::Button::current;
  // The key button must stay a direct child of its row, because the row's name identifies the
  // action.
  const host::SceneObject* row = button ? button->Object().Parent() : nullptr;
  if (destroyed || !row) return;
  for (host::Key action : host::kRebindable)
    if (host::ActionName(action) == row->Name()) {
      Wait(action);
      Say(LocalisedFormat("keys_wait", ActionText(action)));
      Refresh();
      return;
    }
}

void PopupKeys::OnDefaultBtnClick() {
  Wait(std::nullopt);
  GetRuntime().InputEvents().Bindings().ResetAll();
  PlayerSettings::SaveKeys(GetRuntime());
  Say(widgets::Localization::Current().Get("keys_defaults_back", true));
  Refresh();
}

void PopupKeys::Took(const std::string& name) {
  // Read before Wait clears it; the caller must have checked that an action is waiting.
  const host::Key action = *waiting_;
  Wait(std::nullopt);
  host::KeyBindings& keys = GetRuntime().InputEvents().Bindings();
  // Escape cancels the wait, so it cannot be bound from here.
  if (name == "Escape") {
    Say("");
  } else if (keys.Bind(action, name)) {
    PlayerSettings::SaveKeys(GetRuntime());
    Say(LocalisedFormat("keys_bound", name, ActionText(action)));
  } else if (std::optional<host::Key> other = keys.ActionOf(name, action);
             other && host::Rebindable(*other)) {
    Say(LocalisedFormat("keys_taken", name, ActionText(*other)));
  } else {
    // Reached when the key's other action is not rebindable or none is found, so no action is
    // named.
    Say(LocalisedFormat("keys_taken_game", name));
  }
  Refresh();
}

void PopupKeys::OnTick() {
  const host::InputSnapshot& in = GetRuntime().Input();
  if (waiting_) {
    if (!in.keyName.empty()) Took(in.keyName);
    // Returning here keeps the Escape that cancels a wait from also closing the popup.
    return;
  }
  if (in.KeyDown(host::Key::Escape) && !destroyed) Dismiss();
}

}  // namespace game
