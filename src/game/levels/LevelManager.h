// Owns the current level number and loads level scenes: level n is the scene with build
// index n + 1. Lives in the boot scene and survives every scene change; one per run, so it has
// no copies.
#pragma once

#include <memory>

#include "game/ui/PopupBase.h"
#include "platform/host/Behaviour.h"
#include "platform/host/Scenes.h"

namespace game {

class LevelManager : public host::Behaviour {
 public:
  static host::Ref<LevelManager> instance;
  int level = 0;

  void ReloadLevel();
  void LoadNextLevel();
  static int GetLevelBySceneIndex();
  // The number of levels in the build: every scene but the boot scene.
  static int LevelCount();

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void LoadLevel(int newLevel);
  host::Routine ShowLoadingPopup(std::shared_ptr<host::SceneLoad> loadAsync);
  void OnLoadSceneCompleted(host::SceneLoad& loadAsync);

  host::Ref<PopupBase> popup;
};

}  // namespace game
