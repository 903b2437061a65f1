/*
 * Boots a host runtime, loads a level into it, places armies and runs the battle to its end.
 * Offer, Prepare, Play and PlaySandbox all begin with LoadLevel, which boots a new runtime when
 * the present one has already been used for a level. From there the battle is reached through the
 * global `GameManager::instance`, so PlaceArmy must not be called before a level is loaded. Play
 * and PlaySandbox place units under different rules, then share Run, which starts the battle and
 * measures it. A failed load or placement comes back as an error text and no battle is started.
 */
#include "tools/play/BattleRunner.h"

#include <fmt/core.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "game/battle/BattleCourse.h"
#include "game/battle/GameManager.h"
#include "game/boot/GameSetup.h"
#include "game/boot/StartCheck.h"
#include "game/config/ConfigsManager.h"
#include "game/config/GameData.h"
#include "game/map/HexagonMap.h"
#include "game/units/Unit.h"
#include "platform/host/Log.h"
#include "tools/play/SandboxArmy.h"

namespace tools {
namespace {

host::RuntimeOptions ToolOptions() {
  host::RuntimeOptions o;
  o.prefsFile = ":memory:";  // tools never touch the player's progress
  return o;
}

std::string Name(const game::Unit& u) {
  return fmt::format("{} {}#{}", u.team == game::TeamEnum::Ally ? "Ally" : "Enemy", u.unitName, u.id);
}

}  // namespace

// Splits at commas, then each entry at its first '@'. An empty text gives an empty army and leaves
// `error` as it was. One trailing comma passes, because getline yields no item after it, but an
// empty entry between two commas is refused. One bad entry discards those already read.
std::vector<ArmyEntry> ParseArmy(const std::string& text, std::string& error) {
  std::vector<ArmyEntry> out;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');) {
    auto at = item.find('@');
    if (item.empty() || at == std::string::npos || at == 0 || at + 1 == item.size()) {
      error = fmt::format("bad army entry \"{}\": write TYPE@COLUMN, e.g. Archer@12", item);
      return {};
    }
    ArmyEntry e{item.substr(0, at), 0};
    try {
      size_t used = 0;
      e.column = std::stoi(item.substr(at + 1), &used);
      // stoi stops quietly at the first character that is not part of the number, so the length it
      // used is compared with the whole text. For "Archer@12x" it uses 2 of 3 characters and the
      // entry is refused.
      if (used != item.size() - at - 1) throw std::invalid_argument("trailing");
    } catch (const std::exception&) {
      error = fmt::format("bad column in \"{}\": a whole number is expected", item);
      return {};
    }
    out.push_back(e);
  }
  return out;
}

std::string ArmyText(const std::vector<ArmyEntry>& army) {
  std::string out;
  for (auto& e : army) out += (out.empty() ? "" : ",") + fmt::format("{}@{}", e.type, e.column);
  return out;
}

// Works in two passes: the first checks every entry and adds up the cost, the second spawns. A
// refused army therefore leaves the level without any of its units. `costOut` is written once
// every entry has passed, so it is also set when the army turns out too dear, but not when a type
// or column is refused.
std::string PlaceArmy(const std::vector<ArmyEntry>& army, int level, int* costOut) {
  game::GameManager& gm = *game::GameManager::instance;
  game::HexagonMap& map = *gm.map;
  int cost = 0;
  std::vector<int> typeIndex;
  for (const ArmyEntry& e : army) {
    auto it = std::find(gm.unitNames.begin(), gm.unitNames.end(), e.type);
    if (it == gm.unitNames.end()) {
      std::string onSale;
      for (auto& n : gm.unitNames) onSale += (onSale.empty() ? "" : ", ") + n;
      return fmt::format("{} is not on sale in level {} (on sale: {})", e.type, level, onSale);
    }
    if (!map.GetColumAt(e.column))
      return fmt::format("column {} is not on the map of level {} (columns 0 to {})", e.column, level,
                         map.columns.size() - 1);
    if (map.IsColumnBlocked(e.column)) return fmt::format("column {} is not free", e.column);
    // Nothing has been spawned yet, so the blocked check above cannot notice two entries of the
    // same army sharing a column. The count includes the entry itself, hence more than 1.
    if (std::count_if(army.begin(), army.end(), [&](const ArmyEntry& o) { return o.column == e.column; }) > 1)
      return fmt::format("two units on column {}", e.column);
    cost += game::ConfigsManager::units().at(e.type).cost;
    // The unit is spawned by its position in `unitNames`, which is kept here so that the second
    // pass need not search again.
    typeIndex.push_back(static_cast<int>(it - gm.unitNames.begin()));
  }
  if (costOut) *costOut = cost;
  if (cost > gm.money)
    return fmt::format("the army costs {}, the budget of level {} is {}", cost, level, gm.money);
  for (size_t i = 0; i < army.size(); ++i) gm.SpawnUnit(typeIndex[i], army[i].column);
  return "";
}

LevelOffer CurrentOffer() {
  LevelOffer offer;
  game::GameManager* gm = game::GameManager::instance.Get();
  if (!gm || !gm->map) {
    offer.error = "no level is loaded";
    return offer;
  }
  offer.budget = gm->money;
  for (auto& n : gm->unitNames) offer.types.emplace_back(n, game::ConfigsManager::units().at(n).cost);
  // Columns are numbered from 0 without gaps as far as this walk is concerned: the first null
  // column ends it. Blocked columns go into neither list.
  for (int i = 0; game::HexColumn* c = gm->map->GetColumAt(i); ++i)
    if (!gm->map->IsColumnBlocked(i)) (c->dropable ? offer.dropable : offer.otherFree).push_back(i);
  return offer;
}

// Shuffles the droppable columns once, then buys one unit for each in turn until the columns or
// the money run out. The same seed and offer give the same army with the same standard library;
// the shuffle and the distribution may draw differently in another one.
std::vector<ArmyEntry> RandomArmy(const LevelOffer& offer, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<ArmyEntry> army;
  int money = offer.budget;
  std::vector<int> columns = offer.dropable;
  std::shuffle(columns.begin(), columns.end(), rng);
  for (size_t next = 0; next < columns.size();) {
    // Rebuilt for each purchase, because the money left shrinks. With a budget of 100 and types at
    // 30 and 50, buying 50 and then 30 leaves 20, nothing is affordable and the army stops at two
    // units. A type may be bought repeatedly.
    std::vector<size_t> affordable;
    for (size_t i = 0; i < offer.types.size(); ++i)
      if (offer.types[i].second <= money) affordable.push_back(i);
    if (affordable.empty()) break;
    auto& pick =
        offer.types[affordable[std::uniform_int_distribution<size_t>(0, affordable.size() - 1)(rng)]];
    money -= pick.second;
    army.push_back({pick.first, columns[next++]});
  }
  return army;
}

BattleRunner::BattleRunner(float frameRate, bool withInterface)
    : frameRate_(frameRate), withInterface_(withInterface) {
  Boot();
  startError_ = game::CheckGameData(*runtime_);
  // A fault in the game data is reported ahead of an interface that did not build. Either one
  // makes every later LoadLevel fail with this text.
  if (startError_.empty()) startError_ = interfaceError_;
}

// Members are destroyed in reverse order of declaration, so the driver goes before the runtime it
// was built on. Keep that order in the class.
BattleRunner::~BattleRunner() = default;

// Replaces the runtime and everything tied to it. The driver is dropped first because it was built
// on the old runtime. References handed out by GetRuntime and Driver dangle after this.
void BattleRunner::Boot() {
  driver_.reset();
  runtime_.reset();  // one runtime per process at a time
  // A static counter outlives the runtime, so it is set back by hand; otherwise unit ids would
  // depend on the battles played before.
  game::Unit::idGenerator = 0;
  runtime_ = std::make_unique<host::Runtime>(ToolOptions());
  driver_ = std::make_unique<host::HeadlessDriver>(*runtime_, 1.0f / frameRate_);
  // A new runtime does not know the caller's choice, so it is passed on from `skipWaiting_` at
  // each boot.
  runtime_->SetSkipWaitingFrames(skipWaiting_);
  host::LogCapture quiet;  // loading problems surface through the data check and LoadLevel
  game::StartGame(*runtime_, game::kToolStart);
  if (withInterface_) {
    interfaceError_ = game::RegisterGameInterface(*runtime_);
    runtime_->Instantiate("UI/UIRoot");       // as the game's boot scene makes it
    game::GameData::Load(runtime_->Prefs());  // a new player's: the tutorial from its start
  }
  used_ = false;
}

int BattleRunner::LevelCount() const {
  // Scene 0 is not a level. The levels are scenes 1 and up, so a level number serves directly as
  // the scene index: with 11 scenes there are levels 1 to 10.
  return runtime_->SceneCount() - 1;
}

bool BattleRunner::LoadLevel(int level, std::string& error) {
  if (!startError_.empty()) {
    error = startError_;
    return false;
  }
  if (level < 1 || level > LevelCount()) {
    error = fmt::format("there is no level {} (levels 1 to {})", level, LevelCount());
    return false;
  }
  if (used_) Boot();
  // Set before loading, so that a load that fails also makes the next one start from a fresh
  // runtime.
  used_ = true;
  host::LogCapture log;
  runtime_->LoadScene(level);
  // The first frame runs under the same log capture as the load, so an error logged in either
  // makes the level count as not loaded, even if its controller exists.
  driver_->Step();
  game::GameManager* gm = game::GameManager::instance.Get();
  if (!gm || !gm->map || !log.Errors().empty()) {
    error = fmt::format("level {} did not load", level);
    for (auto& e : log.Errors()) error += "\n  " + e;
    return false;
  }
  return true;
}

LevelOffer BattleRunner::Offer(int level) {
  LevelOffer offer;
  if (!LoadLevel(level, offer.error)) return offer;
  return CurrentOffer();
}

std::string BattleRunner::Prepare(int level, const std::vector<ArmyEntry>& army) {
  std::string error;
  if (!LoadLevel(level, error)) return error;
  return PlaceArmy(army, level);
}

BattleOutcome BattleRunner::Play(int level, const std::vector<ArmyEntry>& army, double maxSeconds,
                                 bool recordCourse, int budget) {
  BattleOutcome out;
  if (!LoadLevel(level, out.error)) return out;
  game::GameManager& gm = *game::GameManager::instance;
  // Must come after the load, which brings in a new controller, and before PlaceArmy, which
  // compares the cost with `gm.money`. A budget of 0 is a real budget; only a negative one keeps
  // the level's.
  if (budget >= 0) gm.money = budget;
  out.budget = gm.money;

  out.error = PlaceArmy(army, level, &out.cost);
  if (!out.error.empty()) return out;
  Run(out, maxSeconds, recordCourse);
  return out;
}

// Both armies go through one list, marked by team, and PlaceSandboxArmy replaces the checks of
// PlaceArmy. No budget applies, so `budget` and `cost` stay 0 in the outcome.
BattleOutcome BattleRunner::PlaySandbox(int level, const std::vector<ArmyEntry>& army,
                                        const std::vector<ArmyEntry>& enemies, double maxSeconds,
                                        bool recordCourse) {
  BattleOutcome out;
  if (!LoadLevel(level, out.error)) return out;
  game::GameManager& gm = *game::GameManager::instance;
  // The live sandbox takes the level over one frame after it loaded: so does this.
  driver_->Step();
  game::MakeSandbox(gm);
  std::vector<game::SandboxUnit> pair;
  for (const ArmyEntry& e : army) pair.push_back({e.type, e.column, game::TeamEnum::Ally});
  for (const ArmyEntry& e : enemies) pair.push_back({e.type, e.column, game::TeamEnum::Enemy});
  out.error = game::PlaceSandboxArmy(gm, pair);
  if (!out.error.empty()) return out;
  Run(out, maxSeconds, recordCourse);
  return out;
}

void BattleRunner::Run(BattleOutcome& out, double maxSeconds, bool recordCourse) {
  game::GameManager& gm = *game::GameManager::instance;
  auto at = [&] { return fmt::format("{:7.2f}", runtime_->GetTime().time); };
  std::vector<host::Subscription<game::Unit*>> subs;
  host::Subscription<game::Unit*, game::Unit*, int> hit;
  if (recordCourse) {
    // `lastTurn` lives in the handler, so the turn heading is written once, ahead of the first
    // unit to act after the turn number changes.
    subs.emplace_back(game::BattleCourse::OnTurnBegan, [&, lastTurn = 0](game::Unit* u) mutable {
      if (gm.turn != lastTurn) {
        lastTurn = gm.turn;
        out.course.push_back(fmt::format("{}  turn {}", at(), gm.turn));
      }
      out.course.push_back(u->target ? fmt::format("{}  {} goes for {}", at(), Name(*u), Name(*u->target))
                                     : fmt::format("{}  {} finds no target", at(), Name(*u)));
    });
    subs.emplace_back(game::GameManager::OnUnitDespawned, [&](game::Unit* u) {
      out.course.push_back(fmt::format("{}  {} dies", at(), Name(*u)));
    });
    hit = host::Subscription<game::Unit*, game::Unit*, int>(
        game::BattleCourse::OnHit, [&](game::Unit* a, game::Unit* v, int dmg) {
          out.course.push_back(fmt::format("{}  {} hits {} for {} ({} left)", at(), Name(*a), Name(*v), dmg,
                                           std::max(0, v->hp - dmg)));
        });
  }
  // A unit placed now reads its stats on its first frame: its starting hp is its type's.
  std::vector<host::Ref<game::Unit>> allies;
  // Only allies count, and they are gathered before the start, while the whole army is still there
  // to be summed.
  long startHp = 0;
  for (game::Unit* u : gm.Object().GetComponentsInChildren<game::Unit>())
    if (u->team == game::TeamEnum::Ally) {
      allies.emplace_back(u);
      auto type = game::ConfigsManager::units().find(u->unitName);
      if (type != game::ConfigsManager::units().end()) startHp += type->second.hp;
    }
  host::LogCapture log;
  const double start = runtime_->GetTime().time;
  gm.StartGame();
  const double fps = 1.0 / driver_->Dt();
  out.ended =
      driver_->RunUntil([&] { return gm.Over(); }, maxSeconds, static_cast<long>(maxSeconds * fps) + 10);
  // A battle cut off by the limits is never a win, whatever the controller says at that moment.
  out.won = out.ended && gm.Won();
  out.stalemate = gm.Stalemate();
  out.turns = gm.turn;
  out.seconds = runtime_->GetTime().time - start;
  long leftHp = 0;
  for (auto& u : allies)
    if (u && !u->died) leftHp += std::max(0, u->hp);
  out.health = startHp > 0 ? static_cast<double>(leftHp) / static_cast<double>(startHp) : 0;
}

}  // namespace tools
