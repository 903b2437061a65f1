#include "game/hud/PopupPause.h"

#include "game/battle/GameManager.h"
#include "game/hud/PlayAgain.h"
#include "game/ui/GUIManager.h"
#include "platform/host/Runtime.h"

namespace game {

void PopupPause::OnCreated() {
  OnMessage("OnResumeBtnClick", [this] { OnResumeBtnClick(); });
  OnMessage("OnPlayAgainBtnClick", [this] { OnPlayAgainBtnClick(); });
  OnMessage("OnSettingsBtnClick", [this] { OnSettingsBtnClick(); });
  OnMessage("OnQuitBtnClick", [this] { OnQuitBtnClick(); });
}

void PopupPause::OnCreate(const PopupArgs& /*args*/) {
  paused_ = host::Ref<GameManager>(GameManager::instance.Get());
  GetRuntime().HoldScene(true);
  const bool canQuit = GetRuntime().Settings().canQuit;
  if (host::SceneObject* quit = quitBtn.Get(Object()); quit && !canQuit) {
    quit->SetActive(false);
    // The others move down by half a step, so the column stays centred in the window.
    if (host::SceneObject* column = buttons.Get(Object()))
      column->SetLocalPosition(column->LocalPosition() - host::Vec3{0, buttonStep / 2, 0});
  }
}

void PopupPause::OnDismiss() {
  GetRuntime().HoldScene(false);
}

void PopupPause::OnDestroyed() {
  // Closed without Dismiss (popups cleared at once): the battle must not stay held.
  if (!destroyed) GetRuntime().HoldScene(false);
}

void PopupPause::OnTick() {
  // The level went (progress reset from the settings): there is nothing left to resume.
  if (!destroyed && paused_.Get() != GameManager::instance.Get()) Dismiss();
}

void PopupPause::OnResumeBtnClick() {
  if (!destroyed) Dismiss();
}

void PopupPause::OnPlayAgainBtnClick() {
  if (destroyed) return;
  Dismiss();
  PlayLevelAgain();
}

void PopupPause::OnSettingsBtnClick() {
  if (destroyed) return;
  // Over the menu, which stays: closing the settings comes back to it.
  if (GUIManager* ui = GUIManager::instance.Get()) ui->CreatePopupOfClass(POPUP_SETTINGS);
}

void PopupPause::OnQuitBtnClick() {
  if (destroyed) return;
  // As the window's close: whoever holds the close (nothing in the game) is asked, then every
  // behaviour hears OnQuitting, which saves the progress, and the window loop ends.
  host::Runtime& runtime = GetRuntime();
  if (runtime.AskToQuit()) runtime.Quit();
}

}  // namespace game
