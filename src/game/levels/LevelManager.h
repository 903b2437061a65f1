// Owns the current level number and loads level scenes: level n is the scene with build
// index n + 1. Lives in the boot scene and survives every scene change; one per run, so it has
// no copies. The daily challenge is played as the level after the campaign's last, from a scene
// added for it on its first play; it never moves the level reached.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/levels/DailyChallenge.h"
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
  // Builds a level scene from a level file (the composition root's, game/boot); the daily
  // challenge's scene is built by it.
  std::function<void(host::Runtime&, const LevelFile&)> buildLevelScene;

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
  // The number of levels in the build: every scene but the boot scene (and the daily's).
  static int LevelCount();

  // The map's daily challenge: today's level, kept from an earlier play that day or made now
  // (the loading popup shows meanwhile), played on an empty field. False when this run has no
  // way to make it; a level that fails to be made leaves the battle where it is.
  bool PlayDaily();
  bool PlayingDaily() const { return IsDaily(level); }
  // Today's level is being made.
  bool MakingDaily() const { return dailyJob_ != nullptr; }
  // The daily challenge can be played: a level of today is kept, or one can be made.
  static bool DailyAvailable();
  // The level of the daily challenge last played in this run; none before the first.
  const DailyLevel* Daily() const { return daily_.get(); }

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void LoadLevel(int newLevel);
  bool IsDaily(int n) const { return dailyScene_ > 0 && n == dailyScene_ - 1; }
  // Puts `daily_` in place as the level after the campaign's and loads it.
  void PlayMadeDaily();
  host::Routine WaitForDaily(std::string day);
  // The level "next" leads to from `from`: the one after it, the last one again at the end.
  static int NextLevel(int from);
  // Raises the saved level to `reached`; playing an earlier level again never lowers it.
  static void Reach(int reached);
  host::Routine ShowLoadingPopup(std::shared_ptr<host::SceneLoad> loadAsync);
  void OnLoadSceneCompleted(host::SceneLoad& loadAsync);

  host::Ref<PopupBase> popup;
  std::vector<KeptUnit> keptArmy_;
  int keptLevel_ = -1;
  std::unique_ptr<DailyLevel> daily_;
  std::unique_ptr<DailyLevelJob> dailyJob_;
  int dailyScene_ = -1;  // its build index once added
};

}  // namespace game
