/*
 * Shows how a sandbox battle ended and hands the three buttons on to SandboxHud. OnCreated ties
 * the button messages to their handlers, and OnCreate fills the labels from the argument and the
 * live GameManager. Again and Edit dismiss the popup before the hud reloads the level, while Save
 * leaves it open and shows the returned text in the status label.
 */
#include "tools/sandbox/PopupSandboxEnd.h"

#include <fmt/core.h>

#include "game/battle/GameManager.h"
#include "game/ui/PopupArgReader.h"
#include "platform/widgets/Localization.h"
#include "tools/sandbox/SandboxHud.h"

namespace game {

void PopupSandboxEnd::OnCreated() {
  OnMessage("OnAgainBtnClick", [this] { OnAgainBtnClick(); });
  OnMessage("OnEditBtnClick", [this] { OnEditBtnClick(); });
  OnMessage("OnSaveBtnClick", [this] { OnSaveBtnClick(); });
}

void PopupSandboxEnd::OnCreate(const PopupArgs& args) {
  bool win = false;
  {
    PopupArgReader read(CLASS_NAME, args, {"win: bool"}, 1);
    const bool* w = read.Get<bool>(0);
    // A null from the reader counts as a battle not won.
    win = w && *w;
  }
  GameManager* gm = GameManager::instance.Get();
  const bool stalemate = gm && gm->Stalemate();
  // A stalemate outranks the win flag, which only then picks the side to name.
  if (widgets::Label* title = titleLbl.Get(Object()))
    title->key = stalemate ? "sandbox_stalemate" : win ? "sandbox_player_wins" : "sandbox_enemy_wins";
  if (widgets::Label* turns = turnsLbl.Get(Object())) {
    std::string format = widgets::Localization::Current().Get("sandbox_turns", true);
    try {
      // The format comes from a translation at run time, so fmt cannot check it while compiling
      // and throws on a broken one.
      turns->SetText(fmt::format(fmt::runtime(format), gm ? gm->turn : 0));
    } catch (const std::exception&) {
      turns->SetText(format);  // a translation with a broken format still shows something
    }
  }
  if (widgets::Label* status = statusLbl.Get(Object())) status->SetText("");
}

// A popup on its way out takes no more clicks: a double tap must not load the level twice.

void PopupSandboxEnd::OnAgainBtnClick() {
  if (destroyed) return;
  Dismiss();
  if (SandboxHud* sandbox = SandboxHud::instance.Get()) sandbox->Again();
}

void PopupSandboxEnd::OnEditBtnClick() {
  if (destroyed) return;
  Dismiss();
  if (SandboxHud* sandbox = SandboxHud::instance.Get()) sandbox->EditArmies();
}

void PopupSandboxEnd::OnSaveBtnClick() {
  if (destroyed) return;
  SandboxHud* sandbox = SandboxHud::instance.Get();
  // With no SandboxHud the text is empty, which clears the status label.
  std::string said = sandbox ? sandbox->SaveReplay() : std::string();
  if (widgets::Label* status = statusLbl.Get(Object())) status->SetText(said);
}

}  // namespace game
