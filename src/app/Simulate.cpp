#include "app/Simulate.h"

#include <fmt/core.h>

#include <sstream>
#include <vector>

#include "app/GameSetup.h"
#include "game/battle/BattleCourse.h"
#include "game/battle/GameManager.h"
#include "game/config/ConfigsManager.h"
#include "game/map/HexagonMap.h"
#include "game/units/Unit.h"
#include "platform/host/HeadlessDriver.h"
#include "platform/host/Log.h"

namespace app {
namespace {

struct ArmyEntry {
  std::string type;
  int column = 0;
};

// "Archer@12,Knight@15" → entries; an error text for anything else.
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
      if (used != item.size() - at - 1) throw std::invalid_argument("trailing");
    } catch (const std::exception&) {
      error = fmt::format("bad column in \"{}\": a whole number is expected", item);
      return {};
    }
    out.push_back(e);
  }
  return out;
}

std::string Name(const game::Unit& u) {
  return fmt::format("{} {}#{}", u.team == game::TeamEnum::Ally ? "Ally" : "Enemy", u.unitName, u.id);
}

}  // namespace

int RunSimulate(const SimulateOptions& options) {
  std::string error;
  std::vector<ArmyEntry> army = ParseArmy(options.army, error);
  if (!error.empty()) {
    fmt::print(stderr, "simulate: {}\n", error);
    return 2;
  }
  host::RuntimeOptions ro;
  ro.prefsFile = ":memory:";  // a simulation never touches the player's progress
  host::Runtime runtime(ro);
  host::LogCapture log;  // the host's lines go into the course only when they matter
  StartRuntime(runtime, true);
  host::HeadlessDriver driver(runtime, static_cast<float>(1.0 / options.frameRate));
  const int levels = runtime.SceneCount() - 1;
  if (options.level < 1 || options.level > levels) {
    fmt::print(stderr, "simulate: there is no level {} (levels 1 to {})\n", options.level, levels);
    return 2;
  }
  runtime.LoadScene(options.level);
  driver.Step();
  game::GameManager* gm = game::GameManager::instance.Get();
  if (!gm || !gm->map || !log.Errors().empty()) {
    fmt::print(stderr, "simulate: level {} did not load:\n", options.level);
    for (auto& e : log.Errors()) fmt::print(stderr, "  {}\n", e);
    return 2;
  }
  game::HexagonMap& map = *gm->map;
  const int budget = gm->money;

  // Check the whole army before placing any of it.
  int cost = 0;
  std::vector<int> typeIndex;
  for (const ArmyEntry& e : army) {
    auto it = std::find(gm->unitNames.begin(), gm->unitNames.end(), e.type);
    if (it == gm->unitNames.end()) {
      std::string onSale;
      for (auto& n : gm->unitNames) onSale += (onSale.empty() ? "" : ", ") + n;
      fmt::print(stderr, "simulate: {} is not on sale in level {} (on sale: {})\n", e.type, options.level,
                 onSale);
      return 2;
    }
    if (!map.GetColumAt(e.column)) {
      fmt::print(stderr, "simulate: column {} is not on the map of level {} (columns 0 to {})\n", e.column,
                 options.level, map.columns.size() - 1);
      return 2;
    }
    if (map.IsColumnBlocked(e.column)) {
      fmt::print(stderr, "simulate: column {} is not free\n", e.column);
      return 2;
    }
    for (const ArmyEntry& other : army)
      if (&other != &e && other.column == e.column) {
        fmt::print(stderr, "simulate: two units on column {}\n", e.column);
        return 2;
      }
    cost += game::ConfigsManager::units().at(e.type).cost;
    typeIndex.push_back(static_cast<int>(it - gm->unitNames.begin()));
  }
  if (cost > budget) {
    fmt::print(stderr, "simulate: the army costs {}, the budget of level {} is {}\n", cost, options.level,
               budget);
    return 2;
  }
  for (size_t i = 0; i < army.size(); ++i) gm->SpawnUnit(typeIndex[i], army[i].column);

  std::vector<std::string> course;
  auto at = [&] { return fmt::format("{:7.2f}", runtime.GetTime().time); };
  host::Subscription<game::Unit*> began(game::BattleCourse::OnTurnBegan, [&](game::Unit* u) {
    if (u->target)
      course.push_back(fmt::format("{}  {} acts against {}", at(), Name(*u), Name(*u->target)));
    else
      course.push_back(fmt::format("{}  {} finds no target", at(), Name(*u)));
  });
  host::Subscription<game::Unit*, game::Unit*, int> hit(
      game::BattleCourse::OnHit, [&](game::Unit* a, game::Unit* v, int dmg) {
        course.push_back(fmt::format("{}  {} hits {} for {} ({} left)", at(), Name(*a), Name(*v), dmg,
                                     std::max(0, v->hp - dmg)));
      });
  host::Subscription<game::Unit*> died(game::GameManager::OnUnitDespawned, [&](game::Unit* u) {
    course.push_back(fmt::format("{}  {} dies", at(), Name(*u)));
  });

  fmt::print("level {}: budget {}, army cost {}\n", options.level, budget, cost);
  gm->StartGame();
  int lastTurn = 0;
  bool ended = driver.RunUntil(
      [&] {
        if (gm->turn != lastTurn) {
          lastTurn = gm->turn;
          course.push_back(fmt::format("{}  turn {}", at(), gm->turn));
        }
        return gm->Over();
      },
      options.maxSeconds, static_cast<long>(options.maxSeconds * options.frameRate) + 10);

  const char* result = !ended            ? "called off"
                       : gm->Stalemate() ? "loss (stalemate)"
                       : gm->Won()       ? "win"
                                         : "loss";
  fmt::print("result: {}\nturns: {}\ngame time: {:.2f} s\n", result, gm->turn, runtime.GetTime().time);
  if (!options.quiet) {
    fmt::print("course:\n");
    for (auto& line : course) fmt::print("{}\n", line);
  }
  return ended && gm->Won() ? 0 : 1;
}

}  // namespace app
