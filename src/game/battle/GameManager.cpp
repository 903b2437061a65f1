#include "game/battle/GameManager.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/config/Campaign.h"
#include "game/config/ConfigsManager.h"
#include "game/config/GameData.h"
#include "game/levels/LevelManager.h"
#include "game/levels/Stars.h"
#include "game/map/HexagonMap.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PopupNames.h"
#include "game/units/Unit.h"
#include "platform/host/Log.h"
#include "platform/host/Runtime.h"
#include "platform/host/Tween.h"
#include "platform/records/FieldPath.h"

namespace game {

host::Ref<GameManager> GameManager::instance;
host::Event<Unit*> GameManager::OnUnitSpawned;
host::Event<Unit*> GameManager::OnUnitDespawned;
host::Event<Unit*, int> GameManager::OnUnitTakeDamage;
host::Event<> GameManager::OnMoneyChanged;
host::Event<> GameManager::OnGameStarted;
host::Event<> GameManager::OnLevelLoaded;
host::Event<> GameManager::OnUnitSelected;
host::Event<Unit*> GameManager::OnEnemyTapped;

// ---- life ------------------------------------------------------------------------------------

void GameManager::OnCreated() {
  instance = host::Ref<GameManager>(this);
  if (!GUIManager::instance && !uiRootPref.Empty()) GetRuntime().Instantiate(uiRootPref.path);
}

void GameManager::OnFirstFrame() {
  if (touch::TouchInputController* tic = touchInputController.Get())
    dragStartSubscription_ = host::Subscription<host::Vec3, bool>(
        tic->OnDragStart, [this](host::Vec3 pos, bool isLongTap) { OnDragStart(pos, isLongTap); });
  unitNames.clear();
  level_ = LevelManager::instance ? LevelManager::instance->level : LevelManager::GetLevelBySceneIndex();
  const auto& levels = ConfigsManager::levels;
  if (level_ < 0 || level_ >= static_cast<int>(levels.size())) {
    host::Log::Error(fmt::format("level {}: there is no such level in the level configuration", level_ + 1));
    return;
  }
  const LevelConfig& record = levels[static_cast<size_t>(level_)];
  for (const std::string& name : record.units) {
    if (!ConfigsManager::units().count(name)) {
      host::Log::Error(
          fmt::format("level {}: no unit type \"{}\" in the unit configuration", level_ + 1, name));
      return;
    }
    unitNames.push_back(name);
  }
  spawningUnit = -1;
  money = record.money;
  for (Unit* u : UnitsInScene()) OnUnitSpawned.Raise(u);
  OnLevelLoaded.Raise();
  // Play again fields the last army again, but not while the tutorial teaches buying: its
  // steps wait for the purchases and placements themselves.
  const bool inTutorial =
      ConfigsManager::tutorial && GameData::Instance &&
      GameData::Instance->tutorial < static_cast<int>(ConfigsManager::tutorial->steps.size());
  if (LevelManager* lm = LevelManager::instance.Get()) {
    std::vector<KeptUnit> army = lm->TakeKeptArmy(level_);
    if (!army.empty() && !inTutorial) StartRoutine(PlaceKeptArmy(std::move(army)));
  }
}

void GameManager::OnTick() {
  HandleTaps();
#if SKIRMISH_DEBUG_CHECKS
  if (actingUnit_ && GetRuntime().GetTime().time - actingSince_ > kTurnBoundSeconds) {
    host::Log::Error(fmt::format("turn check: the turn of unit {} {} has not ended in {} s", actingUnit_->id,
                                 actingUnit_->unitName, kTurnBoundSeconds));
    std::abort();
  }
#endif
}

// A skipped frame has no input, so no tap to handle. The turn bound is a clock check: frames
// skipped by StepUntouched do not make it, the next frame that runs does (and a battle in which
// everything waits for ever ends at its runner's time cap).
bool GameManager::TickWaits() const {
#if SKIRMISH_DEBUG_CHECKS
  if (actingUnit_ && GetRuntime().GetTime().time - actingSince_ > kTurnBoundSeconds) return false;
#endif
  return true;
}

void GameManager::OnDestroyed() {
  dragStartSubscription_.Reset();
  if (instance.Get() == this) instance.Reset();
}

records::FieldValue GameManager::GetValueByField(std::string_view fieldPath) {
  return records::GetValueByPath(*this, fieldPath);
}

std::vector<Unit*> GameManager::UnitsInScene() const {
  return Object().GetComponentsInChildren<Unit>(false);
}

// ---- the turn cycle -----------------------------------------------------------------------

void GameManager::StartGame() {
  SetSelectUnit(nullptr);
  SetFieldCursor(-1);
  startArmy_ = PlacedArmy();
  started = true;
  StartRoutine(SetUpBattle());
  OnGameStarted.Raise();
  if (map)
    for (int i = 0; map->GetColumAt(i); ++i) map->GetColumAt(i)->SetColor(host::Color::White());
}

host::Routine GameManager::SetUpBattle() {
  co_await host::Seconds(0.1);
  for (Unit* u : UnitsInScene()) {
    // A unit whose type is missing (an error already logged) has no stats and no column
    // count: in a team it would be a target that cannot die cleanly and a turn that cannot end.
    if (!u->ConfigLoaded()) continue;
    if (!teams.count(u->team)) {
      teams[u->team].id = u->team;
      teamOrder_.push_back(u->team);
    }
    teams[u->team].units.emplace_back(u);
  }
  // A side with nobody on it has lost before the first turn.
  for (TeamEnum id : {TeamEnum::Enemy, TeamEnum::Ally})
    if (!teams.count(id)) {
      teams[id].id = id;
      teamOrder_.push_back(id);
    }
  for (TeamEnum id : teamOrder_)
    for (const host::Ref<Unit>& u : teams[id].units) {
      fielded_[id].push_back(u->unitName);
      auto type = ConfigsManager::units().find(u->unitName);
      if (type != ConfigsManager::units().end()) startHp_[id] += type->second.hp;
    }
  startTime_ = GetRuntime().GetTime().time;
  if (CheckResult()) co_return;
  BeginTurn();
}

std::vector<std::string> GameManager::Fielded(TeamEnum team) const {
  auto it = fielded_.find(team);
  return it == fielded_.end() ? std::vector<std::string>{} : it->second;
}

int GameManager::Survivors(TeamEnum team) const {
  int n = 0;
  if (auto it = teams.find(team); it != teams.end())
    for (const host::Ref<Unit>& u : it->second.units) n += u && !u->died;
  return n;
}

double GameManager::HealthLeft(TeamEnum team) const {
  auto start = startHp_.find(team);
  auto side = teams.find(team);
  if (start == startHp_.end() || start->second <= 0 || side == teams.end()) return 0;
  long left = 0;
  for (const host::Ref<Unit>& u : side->second.units)
    if (u && !u->died) left += std::max(0, u->hp);
  return std::min(1.0, static_cast<double>(left) / static_cast<double>(start->second));
}

double GameManager::BattleSeconds() const {
  if (startTime_ < 0) return 0;
  return (endTime_ >= 0 ? endTime_ : GetRuntime().GetTime().time) - startTime_;
}

void GameManager::BeginTurn() {
  // A whole turn in which no unit turn lasted beyond the frame it began in: nobody can reach
  // anybody, and nothing will ever change.
  if (turn > 0 && !turnTookTime_) {
    stalemate_ = true;
    host::Log::Info(
        fmt::format("stalemate in turn {}: no unit can reach an enemy; the battle is lost", turn));
    EndBattle(false);
    return;
  }
  turnTookTime_ = false;
  ++turn;
  for (TeamEnum id : teamOrder_) {
    Team& t = teams[id];
    SortTeamBySpeed(t);
    t.unitTurn = 0;
    for (auto& u : t.units)
      if (u) u->hasTurn = true;
  }
  teamTurn = TeamEnum::Ally;
  StartUnitTurn();
}

// Equal speeds keep the order they stand in the list. An unstable sort leaves it to the
// standard library, and libstdc++ and libc++ part ties differently, so one replay would play
// two battles.
void GameManager::SortTeamBySpeed(Team& team) {
  std::stable_sort(team.units.begin(), team.units.end(),
                   [](const host::Ref<Unit>& a, const host::Ref<Unit>& b) {
                     return (a ? a->speed : 0) > (b ? b->speed : 0);
                   });
}

void GameManager::StartUnitTurn() {
  if (over_) return;
  // Unit turns that end at once hand over within one call chain; past a depth the chain goes
  // on in the next frame so the stack stays small.
  if (chainDepth_ >= kMaxTurnChain) {
    StartRoutine(HandOverNextFrame());
    return;
  }
  ++chainDepth_;
  if (!UpdateTeamTurn()) {
    unitTurnStartFrame_ = GetRuntime().GetTime().frameCount;
    Team& t = teams[teamTurn];
#if SKIRMISH_DEBUG_CHECKS
    actingUnit_ = host::Ref<Unit>(t.GetUnitTurn());
    actingSince_ = GetRuntime().GetTime().time;
#endif
    t.BeginUnitTurn();
  }
  --chainDepth_;
}

host::Routine GameManager::HandOverNextFrame() {
  co_await host::NextFrame();
  StartUnitTurn();
}

bool GameManager::UpdateTeamTurn() {
  Unit* a = teams.count(TeamEnum::Ally) ? teams[TeamEnum::Ally].GetUnitTurn() : nullptr;
  Unit* e = teams.count(TeamEnum::Enemy) ? teams[TeamEnum::Enemy].GetUnitTurn() : nullptr;
  Unit* chosen = nullptr;
  if (!a)
    chosen = e;
  else if (!e)
    chosen = a;
  else if (a->speed != e->speed)
    chosen = a->speed > e->speed ? a : e;
  else
    chosen = teamTurn == TeamEnum::Ally ? e : a;
  if (!chosen) {
    BeginTurn();
    return true;
  }
  teamTurn = chosen->team;
  return false;
}

void GameManager::OnUnitEndTurn(Unit& unit) {
#if SKIRMISH_DEBUG_CHECKS
  if (actingUnit_.Get() != &unit) {
    host::Log::Error(
        fmt::format("turn check: unit {} {} ended a turn it was not given", unit.id, unit.unitName));
    std::abort();
  }
  actingUnit_.Reset();
#endif
  if (GetRuntime().GetTime().frameCount != unitTurnStartFrame_) turnTookTime_ = true;
  // Its turn is over, so it has none left in this turn. A unit that found no target keeps
  // hasTurn set; were it killed later in the turn, its removal would count it as still to act
  // and take the next unit's turn instead.
  unit.hasTurn = false;
  teams[teamTurn].unitTurn += 1;
  if (over_) return;
  if (!CheckResult()) StartUnitTurn();
}

bool GameManager::CheckResult() {
  bool anyEmpty = false;
  TeamEnum empty = TeamEnum::None;
  for (TeamEnum id : teamOrder_) {
    Team& t = teams[id];
    for (size_t i = 0; i < t.units.size();) {
      Unit* u = t.units[i].Get();
      if (u && !u->died) {
        ++i;
        continue;
      }
      if (u) {
        if (!u->hasTurn) t.unitTurn -= 1;
        RemoveMapBlock(u->column);
      }
      t.units.erase(t.units.begin() + static_cast<long>(i));
    }
    if (t.units.empty()) {
      anyEmpty = true;
      empty = id;
    }
  }
  if (!anyEmpty) return false;
  EndBattle(empty == TeamEnum::Enemy);
  return true;
}

void GameManager::EndBattle(bool win) {
  over_ = true;
  won_ = win;
  endTime_ = GetRuntime().GetTime().time;
  std::optional<double> par;
  if (level_ >= 0 && level_ < static_cast<int>(ConfigsManager::levels.size()))
    if (const auto& p = ConfigsManager::levels[static_cast<size_t>(level_)].par) par = p->health;
  stars_ = StarsFor(win, HealthLeft(TeamEnum::Ally), par);
  KeepBest();
  host::Log::Info(win ? "battle won" : "battle lost");
  // The win is kept the moment it is decided, not when the player moves on from the popup.
  if (LevelManager* levels = LevelManager::instance.Get(); win && levels) levels->LevelWon();
  StartRoutine(ShowPopupEndGame(win));
}

void GameManager::KeepBest() {
  Campaign* campaign = Campaign::Instance.get();
  if (!campaign || level_ < 0) return;
  if (auto best = campaign->Best(level_)) bestBefore_ = best->stars;
  // Saved at once, as the level reached is: the popup's figures must survive a closed game.
  if (!won_) {
    campaign->CountLoss(level_);
    Campaign::Save();
    return;
  }
  coinsEarned_ = CoinsForStars(stars_, bestBefore_);
  if (campaign->Improve(level_, stars_, HealthLeft(TeamEnum::Ally))) Campaign::Save();
  if (GameData* data = GameData::Instance.get(); data && coinsEarned_ > 0) data->AddCoin(coinsEarned_);
}

host::Routine GameManager::ShowPopupEndGame(bool win) {
  co_await host::Seconds(2);
  if (GUIManager* ui = GUIManager::instance.Get()) ui->CreatePopupOfClass(endPopup, {PopupArg(win)});
}

void GameManager::ForgetUnit(Unit& unit) {
  for (TeamEnum id : teamOrder_) {
    Team& t = teams[id];
    int i = t.IndexOf(&unit);
    if (i < 0) continue;
    if (!unit.hasTurn) t.unitTurn -= 1;
    RemoveMapBlock(unit.column);
    t.units.erase(t.units.begin() + i);
  }
}

void GameManager::RemoveUnit(Unit& unit) {
  if (unit.hasTurn) RemoveUnitTurn(unit);
  OnUnitDespawned.Raise(&unit);
}

void GameManager::RemoveUnitTurn(Unit& unit) {
  unit.hasTurn = false;
  Team& t = GetUnitTeam(unit);
  int i = t.IndexOf(&unit);
  if (i >= 0) {
    host::Ref<Unit> moved = t.units[static_cast<size_t>(i)];
    t.units.erase(t.units.begin() + i);
    t.units.insert(t.units.begin(), moved);
  }
  t.unitTurn += 1;
}

bool GameManager::IsUnitHasTurn(const Unit& unit) const {
  if (unit.team != teamTurn) return false;
  auto it = teams.find(unit.team);
  if (it == teams.end()) return false;
  return it->second.IndexOf(&unit) >= it->second.unitTurn;
}

Team& GameManager::GetUnitTeam(const Unit& unit) {
  if (!teams.count(unit.team)) {
    teams[unit.team].id = unit.team;
    teamOrder_.push_back(unit.team);
  }
  return teams[unit.team];
}

void GameManager::UnitTakeDamage(Unit& unit, int damage) {
  OnUnitTakeDamage.Raise(&unit, damage);
}

void GameManager::AddMapBlock(int column) {
  if (!map) return;
  map->blocks[column] += 1;
}

void GameManager::RemoveMapBlock(int column) {
  if (!map) return;
  auto it = map->blocks.find(column);
  if (it != map->blocks.end()) it->second -= 1;
}

host::Vec3 GameManager::GetColumnPosition(int column) const {
  const GameManager* gm = instance ? instance.Get() : this;
  HexColumn* c = gm->map ? gm->map->GetColumAt(column) : nullptr;
  return c ? c->Object().LocalPosition() : host::Vec3{};
}

host::Vec3 GameManager::GetUnitPosition(int column) const {
  return GetColumnPosition(column) + host::Vec3{0, UNIT_POS_Y, 0};
}

}  // namespace game
