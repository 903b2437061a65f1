#include "game/levels/LevelManager.h"

#include <fmt/core.h>

#include <algorithm>

#include "game/config/Campaign.h"
#include "game/config/ConfigsManager.h"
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
  if (const LevelManager* lm = instance.Get(); lm && lm->dailyScene_ > 0) return lm->dailyScene_ - 1;
  return host::Runtime::Current().SceneCount() - 1;
}

void LevelManager::LoadLevel(int newLevel) {
  keptArmy_.clear();
  keptLevel_ = -1;
  level = newLevel;
  if (!IsDaily(newLevel)) Reach(newLevel);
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
  return from + 1 < LevelCount() ? from + 1 : from;
}

void LevelManager::LoadNextLevel() {
  // From the daily challenge back to the campaign, where the player had got to.
  LoadLevel(IsDaily(level) ? LevelReached() : NextLevel(level));
}

void LevelManager::LevelWon() {
  if (!IsDaily(level)) Reach(NextLevel(level));
}

bool LevelManager::DailyAvailable() {
  if (DailyChallenge::startJob) return true;
  const LevelManager* lm = instance.Get();
  return lm && lm->daily_ && lm->daily_->day == DailyChallenge::Today();
}

bool LevelManager::PlayDaily() {
  const std::string today = DailyChallenge::Today();
  if (daily_ && daily_->day == today) {
    PlayMadeDaily();
    return true;
  }
  if (auto kept = DailyChallenge::Kept(GetRuntime().Prefs(), today)) {
    daily_ = std::make_unique<DailyLevel>(std::move(*kept));
    PlayMadeDaily();
    return true;
  }
  if (dailyJob_) return true;  // on its way
  if (!DailyChallenge::startJob) return false;
  dailyJob_ = DailyChallenge::startJob(DailyRequestFor(today));
  if (!dailyJob_) return false;
  // Made in about two seconds: the popup says so at once rather than after the usual second.
  if (GUIManager* ui = GUIManager::instance.Get())
    popup = host::Ref<PopupBase>(ui->CreatePopupOfClass(POPUP_LOADING));
  StartRoutine(WaitForDaily(today));
  return true;
}

host::Routine LevelManager::WaitForDaily(std::string day) {
  const double asked = GetRuntime().GetTime().unscaledTime;
  while (dailyJob_ && !dailyJob_->Done()) co_await host::NextFrame();
  if (!dailyJob_) co_return;
  const std::unique_ptr<DailyLevelJob> job = std::move(dailyJob_);
  std::string error = job->Error();
  if (error.empty()) {
    try {
      auto made = std::make_unique<DailyLevel>(DailyChallenge::Read(day, job->Text()));
      DailyChallenge::Keep(GetRuntime().Prefs(), day, made->text);
      daily_ = std::move(made);
    } catch (const std::exception& e) {
      error = e.what();
    }
  }
  if (!error.empty()) {
    host::Log::Error("the daily challenge of " + day + " could not be made: " + error);
    if (popup && !popup->destroyed) popup->Dismiss();
    co_return;
  }
  // How long the player waited, as the frames went by (real time in a window).
  host::Log::Info(fmt::format("the daily challenge of {} made in {:.1f} s", day,
                              GetRuntime().GetTime().unscaledTime - asked));
  PlayMadeDaily();
}

void LevelManager::PlayMadeDaily() {
  host::Runtime& runtime = GetRuntime();
  if (dailyScene_ < 0) {
    dailyScene_ = runtime.SceneCount();
    host::Ref<LevelManager> self(this);
    runtime.AddScene({"Daily challenge", [self](host::Runtime& r) {
                        if (self && self->daily_ && self->buildLevelScene)
                          self->buildLevelScene(r, self->daily_->file);
                      }});
  }
  const int number = dailyScene_ - 1;
  // The battle reads its budget and wares from the level list: this run's copy has the day's.
  auto& entries = ConfigsManager::levels;
  if (static_cast<int>(entries.size()) <= number) entries.resize(static_cast<size_t>(number) + 1);
  entries[static_cast<size_t>(number)] = daily_->entry;
  if (Campaign* campaign = Campaign::Instance.get()) {
    campaign->dailyLevel = number;
    campaign->dailyDay = daily_->day;
  }
  LoadLevel(number);
}

int LevelManager::GetLevelBySceneIndex() {
  return host::Runtime::Current().ActiveSceneIndex() - 1;
}

}  // namespace game
