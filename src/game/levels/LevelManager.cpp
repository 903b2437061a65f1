#include "game/levels/LevelManager.h"

#include <fmt/core.h>

#include <algorithm>

#include "game/config/Campaign.h"
#include "game/config/GameData.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PopupNames.h"
#include "platform/host/Log.h"
#include "platform/host/Runtime.h"

namespace game {

host::Ref<LevelManager> LevelManager::instance;

void LevelManager::OnCreated() {
  instance = host::Ref<LevelManager>(this);
  Object().KeepAcrossScenes();
  GameData::Load();
  Campaign::Load();
}

void LevelManager::OnDestroyed() {
  if (instance.Get() == this) instance.Reset();
}

void LevelManager::OnFirstFrame() {
  int saved = GameData::Instance ? GameData::Instance->level : 0;
  // A saved level the build no longer has (an older, longer build) starts over at the last one.
  if (saved >= LevelCount()) {
    host::Log::Error(fmt::format("saved level {} is not in this build of {} levels; playing level {}",
                                 saved + 1, LevelCount(), LevelCount()));
    saved = LevelCount() - 1;
  }
  if (saved < 0) saved = 0;
  if (GameData::Instance) GameData::Instance->level = saved;
  LoadLevel(saved);
}

int LevelManager::LevelCount() {
  return host::Runtime::Current().SceneCount() - 1;
}

void LevelManager::LoadLevel(int newLevel) {
  keptArmy_.clear();
  keptLevel_ = -1;
  level = newLevel;
  Reach(newLevel);
  auto load = GetRuntime().LoadSceneAsync(newLevel + 1);
  StartRoutine(ShowLoadingPopup(load));
  host::Ref<LevelManager> self(this);
  load->OnCompleted([self](host::SceneLoad& l) {
    if (self) self->OnLoadSceneCompleted(l);
  });
}

host::Routine LevelManager::ShowLoadingPopup(std::shared_ptr<host::SceneLoad> loadAsync) {
  co_await host::Seconds(1);
  if (loadAsync->isDone) co_return;
  // Without an interface manager no popup shows and the load goes on.
  if (GUIManager* ui = GUIManager::instance.Get())
    popup = host::Ref<PopupBase>(ui->CreatePopupOfClass(POPUP_LOADING));
}

void LevelManager::OnLoadSceneCompleted(host::SceneLoad& /*loadAsync*/) {
  // A popup already on its way out is not dismissed twice (that would count it closed twice).
  if (popup && !popup->destroyed) popup->Dismiss();
}

void LevelManager::Reach(int reached) {
  GameData* data = GameData::Instance.get();
  if (!data) return;
  data->level = std::max(data->level, reached);
  // Saved at once: a level reached must survive a crash or a kill, not only a quit.
  GameData::Save();
}

void LevelManager::ReloadLevel() {
  LoadLevel(level);
}

void LevelManager::ReplayLevel(std::vector<KeptUnit> army) {
  ReloadLevel();
  keptArmy_ = std::move(army);
  keptLevel_ = level;
}

std::vector<KeptUnit> LevelManager::TakeKeptArmy(int forLevel) {
  std::vector<KeptUnit> army;
  if (forLevel == keptLevel_) army = std::move(keptArmy_);
  keptArmy_.clear();
  keptLevel_ = -1;
  return army;
}

int LevelManager::LevelReached() {
  const int saved = GameData::Instance ? GameData::Instance->level : 0;
  return std::clamp(saved, 0, std::max(LevelCount() - 1, 0));
}

int LevelManager::PlayLevel(int n) {
  const int chosen = std::clamp(n, 0, LevelReached());
  LoadLevel(chosen);
  return chosen;
}

int LevelManager::NextLevel(int from) {
  return from + 2 < host::Runtime::Current().SceneCount() ? from + 1 : from;
}

void LevelManager::LoadNextLevel() {
  LoadLevel(NextLevel(level));
}

void LevelManager::LevelWon() {
  Reach(NextLevel(level));
}

int LevelManager::GetLevelBySceneIndex() {
  return host::Runtime::Current().ActiveSceneIndex() - 1;
}

}  // namespace game
