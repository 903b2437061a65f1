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
  // The battle of the current level is won: the level after it becomes the level reached and is
  // saved at once, so a game closed while the result shows starts on it.
  void LevelWon();
  static int GetLevelBySceneIndex();
  // The number of levels in the build: every scene but the boot scene.
  static int LevelCount();

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void LoadLevel(int newLevel);
  // The level "next" leads to from `from`: the one after it, the last one again at the end.
  static int NextLevel(int from);
  // Raises the saved level to `reached`; playing an earlier level again never lowers it.
  static void Reach(int reached);
  host::Routine ShowLoadingPopup(std::shared_ptr<host::SceneLoad> loadAsync);
  void OnLoadSceneCompleted(host::SceneLoad& loadAsync);

  host::Ref<PopupBase> popup;
};

}  // namespace game
