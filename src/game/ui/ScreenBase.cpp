/*
 * Keeps screens and popups in step with the game's data and closes popups. A data object syncs on
 * its first frame and again whenever it is enabled after that, while a screen also syncs on each
 * activation. Closing a popup starts its fade, books its destruction for the fade's end and tells
 * the manager at once.
 */
#include "game/ui/ScreenBase.h"

#include "game/ui/GUIManager.h"
#include "game/ui/PopupBase.h"
#include "platform/host/Runtime.h"
#include "platform/host/Tween.h"

namespace game {

void GameDataObject::OnFirstFrame() {
  inited = true;
  SyncGameData();
  isFirstTimeUpdateData = false;
}

void GameDataObject::OnEnabled() {
  if (inited) SyncGameData();
}

void ScreenBase::OnActive() {
  if (!isFirstTimeUpdateData) {
    isFirstTimeUpdateData = true;
    firstTimeInit();
  }
  SyncGameData();
}

void ScreenBase::firstTimeInit() {
  if (host::SceneObject* group = testGroup.Get(Object())) group->SetActive(false);
}

void PopupBase::OnCreate(const PopupArgs&) {}

void PopupBase::Dismiss() {
  OnDismiss();
  // The OnDismiss override just run may itself have removed the popup, so nothing of it is touched
  // before this check.
  if (!Alive() || !Object().Alive()) return;
  destroyed = true;
  host::SceneObject& o = Object();
  const float fadeOut = fadeOnShow ? 0.2f : 0.0f;
  auto& fade = host::TweenAlpha::Begin(o, fadeOut, 0);
  fade.ignoreTimeScale = true;
  fade.ClearOnFinished();
  GetRuntime().Destroy(o, fadeOut, true);  // as the fade: also while game time stands still
  if (GUIManager* manager = GUIManager::instance.Get()) manager->OnPopupClosed(this);
}

}  // namespace game
