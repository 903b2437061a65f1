// Owns the current level number and loads level scenes: level n is the scene with build
// index n + 1. Lives in the boot scene and survives every scene change; one per run, so it has
// no copies.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/ui/PopupBase.h"
#include "platform/host/Behaviour.h"
#include "platform/host/Scenes.h"

namespace game {

// One unit of the army a player fielded: its type and the column it was placed on.
struct KeptUnit {
  std::string unitName;
  int column = -1;
  bool operator==(const KeptUnit&) const = default;
};

class LevelManager : public host::Behaviour {
 public:
  static host::Ref<LevelManager> instance;
  int level = 0;

  void ReloadLevel();
  // Play again: ReloadLevel, and the level's next battle controller places `army` again for
  // the player (TakeKeptArmy). Any other load forgets it.
  void ReplayLevel(std::vector<KeptUnit> army);
  // The army kept for `forLevel` by ReplayLevel, given once; empty for any other level.
  std::vector<KeptUnit> TakeKeptArmy(int forLevel);
  void LoadNextLevel();
  // The level map's choice: plays level `n` (0-based) on an empty field, clamped to the levels
  // open to the player (0 to the level reached, within the build). The level reached stays.
  // The level it plays.
  int PlayLevel(int n);
  // The highest level the player may play: the saved level, within the build.
  static int LevelReached();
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
  std::vector<KeptUnit> keptArmy_;
  int keptLevel_ = -1;
};

}  // namespace game
