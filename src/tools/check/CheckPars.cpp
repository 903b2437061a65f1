// Every level's par against the level as it is now: its army must be one a player could field
// there, and replayed as `simulate` plays it, it must still win keeping the share of its health
// the par says. A level whose entry or scene has problems of its own is not replayed: they say
// why already.
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "game/levels/LevelFile.h"
#include "platform/host/Log.h"
#include "tools/check/Check.h"
#include "tools/play/BattleRunner.h"

namespace tools {
namespace {

constexpr const char* kLevelList = "Configs/level.json";
constexpr double kMaxSeconds = 600;  // game time before a battle is called off, as simulate's

// Whether `file` (at `memberPrefix` or below it, when given) has a problem already.
bool HasProblems(const AssetCheck& check, const std::string& file, const std::string& memberPrefix = "") {
  return std::any_of(check.Problems().begin(), check.Problems().end(), [&](const Problem& p) {
    return !p.warning && p.file == file &&
           (memberPrefix.empty() || p.member == memberPrefix || p.member.starts_with(memberPrefix + "."));
  });
}

// Why `army` is not one a player could field on the level `offer` describes; "" when it is.
std::string NotFieldable(const std::vector<ArmyEntry>& army, const LevelOffer& offer, int level) {
  if (army.empty()) return "the par army has no unit";
  int cost = 0;
  std::set<int> columns;
  for (const ArmyEntry& e : army) {
    auto type =
        std::find_if(offer.types.begin(), offer.types.end(), [&](auto& t) { return t.first == e.type; });
    if (type == offer.types.end()) {
      std::string onSale;
      for (auto& [name, price] : offer.types) onSale += (onSale.empty() ? "" : ", ") + name;
      return fmt::format("{} is not on sale in level {} (on sale: {})", e.type, level, onSale);
    }
    if (std::find(offer.dropable.begin(), offer.dropable.end(), e.column) == offer.dropable.end())
      return fmt::format("column {} is not a free column of the player's", e.column);
    if (!columns.insert(e.column).second) return fmt::format("two units on column {}", e.column);
    cost += type->second;
  }
  if (cost > offer.budget)
    return fmt::format("the par army costs {}, over the budget of {}", cost, offer.budget);
  return "";
}

}  // namespace

void CheckPars(AssetCheck& check, const AssetCatalog& catalog) {
  if (!catalog.levels || !catalog.units) return;
  std::vector<std::string> scenes;
  {
    host::LogCapture quiet;  // a missing build list is the level check's line
    scenes = game::LevelSceneFiles();
  }
  const size_t levels = std::min(scenes.size(), catalog.levels->size());
  std::unique_ptr<BattleRunner> runner;
  for (size_t i = 0; i < levels; ++i) {
    const int level = static_cast<int>(i) + 1;
    const std::string at = fmt::format("[{}]", i);
    if (HasProblems(check, kLevelList, at) || HasProblems(check, scenes[i])) continue;
    const std::optional<game::LevelPar>& par = (*catalog.levels)[i].par;
    if (!par) {
      check.Add(kLevelList, at,
                fmt::format("level {} has no par: skirmish solve --level {} --objective health --write-par "
                            "writes it",
                            level, level));
      continue;
    }
    const std::string armyAt = at + ".par.army";
    std::string error;
    const std::vector<ArmyEntry> army = ParseArmy(par->army, error);
    if (!error.empty()) {
      check.Add(kLevelList, armyAt, fmt::format("level {}: {}", level, error));
      continue;
    }
    if (!runner) {
      runner = std::make_unique<BattleRunner>();
      if (!runner->StartError().empty()) {
        // The data the battles need did not check out; its own lines say why.
        if (!std::any_of(check.Problems().begin(), check.Problems().end(),
                         [](auto& p) { return !p.warning; }))
          check.Add(kLevelList, "", "the pars cannot be replayed: " + runner->StartError());
        return;
      }
    }
    const LevelOffer offer = runner->Offer(level);
    if (!offer.error.empty()) {
      check.Add(kLevelList, armyAt, fmt::format("level {}: {}", level, offer.error));
      continue;
    }
    if (std::string why = NotFieldable(army, offer, level); !why.empty()) {
      check.Add(kLevelList, armyAt, fmt::format("level {}: {}", level, why));
      continue;
    }
    const BattleOutcome out = runner->Play(level, army, kMaxSeconds, false);
    if (!out.error.empty()) {
      check.Add(kLevelList, armyAt, fmt::format("level {}: {}", level, out.error));
    } else if (!out.won) {
      check.Add(kLevelList, armyAt,
                fmt::format("level {}: the par army no longer wins ({})", level,
                            out.stalemate ? "a stalemate"
                            : out.ended   ? fmt::format("lost in turn {}", out.turns)
                                          : fmt::format("no end in {:.0f} s of game time", kMaxSeconds)));
    } else if (const double tolerance = 0.5 * std::pow(10.0, -game::LevelPar::DIGITS) + 1e-9;
               std::abs(out.health - par->health) > tolerance) {
      check.Add(
          kLevelList, at + ".par.health",
          fmt::format("level {}: the par army keeps {:.{}f} of its health, the par says {:.{}f}: solve the "
                      "par again",
                      level, out.health, game::LevelPar::DIGITS, par->health, game::LevelPar::DIGITS));
    }
  }
}

}  // namespace tools
