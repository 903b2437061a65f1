#include "game/hud/PopupPause.h"

#include <vector>

#include "game/battle/GameManager.h"
#include "game/hud/LevelsEntry.h"
#include "game/hud/PlayAgain.h"
#include "game/ui/GUIManager.h"
#include "platform/host/Runtime.h"

namespace game {

void PopupPause::OnCreated() {
  OnMessage("OnResumeBtnClick", [this] { OnResumeBtnClick(); });
  OnMessage("OnPlayAgainBtnClick", [this] { OnPlayAgainBtnClick(); });
  OnMessage("OnLevelsBtnClick", [this] { OnLevelsBtnClick(); });
  OnMessage("OnSettingsBtnClick", [this] { OnSettingsBtnClick(); });
  OnMessage("OnQuitBtnClick", [this] { OnQuitBtnClick(); });
}

void PopupPause::OnCreate(const PopupArgs& /*args*/) {
  paused_ = host::Ref<GameManager>(GameManager::instance.Get());
  GetRuntime().HoldScene(true);
  if (host::SceneObject* quit = quitBtn.Get(Object())) quit->SetActive(GetRuntime().Settings().canQuit);
  if (host::SceneObject* levels = levelsBtn.Get(Object())) levels->SetActive(!TutorialUnderWay());
  // The buttons left close up a step apart, so the column stays centred in the window.
  if (host::SceneObject* column = buttons.Get(Object())) {
    std::vector<host::SceneObject*> shown;
    for (host::SceneObject* b : column->Children())
      if (b->ActiveSelf()) shown.push_back(b);
    for (size_t i = 0; i < shown.size(); ++i) {
      const host::Vec3 at = shown[i]->LocalPosition();
      const float y = (static_cast<float>(shown.size() - 1) / 2 - static_cast<float>(i)) * buttonStep;
      shown[i]->SetLocalPosition({at.x, y, at.z});
    }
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

void PopupPause::OnLevelsBtnClick() {
  if (destroyed) return;
  // In place of the menu: closing the map goes back to the battle.
  Dismiss();
  OpenLevelMap();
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
