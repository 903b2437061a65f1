/*
 * Replays the level with the army the battle manager keeps, or an empty one when no battle exists.
 */
#include "game/hud/PlayAgain.h"

#include "game/battle/GameManager.h"
#include "game/levels/LevelManager.h"

namespace game {

void PlayLevelAgain() {
  LevelManager* levels = LevelManager::instance.Get();
  if (!levels) return;
  GameManager* gm = GameManager::instance.Get();
  levels->ReplayLevel(gm ? gm->ArmyToKeep() : std::vector<KeptUnit>{});
}

}  // namespace game
