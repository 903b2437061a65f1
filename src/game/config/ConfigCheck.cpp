/*
 * Judges the loaded configuration records and gathers what it finds into one list, so a single run
 * reports several mistakes instead of stopping at the first. The records come from
 * ConfigsManager's static holders, so loading has to happen before the check. Besides value ranges
 * it covers what a range cannot express: missing entries, unit names that must exist in another
 * text, a budget that buys nothing. FirstError then reduces the list to the text that counts as a
 * failure, passing over warnings.
 */
#include "game/config/ConfigCheck.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>

#include "game/config/ConfigsManager.h"
#include "platform/host/Assets.h"
#include "platform/records/RangeCheck.h"

namespace game {
namespace {

constexpr const char* kUnitFile = "Configs/unit.json";
constexpr const char* kCombatFile = "Configs/combat.json";
constexpr const char* kLevelFile = "Configs/level.json";
constexpr const char* kTutorialFile = "Configs/tutorial.json";

class Checker {
 public:
  void Error(const char* file, const std::string& member, const std::string& problem) {
    out.push_back({true, fmt::format("{}: {}: {}", file, member, problem)});
  }
  void Warn(const char* file, const std::string& member, const std::string& problem) {
    out.push_back({false, fmt::format("{}: {}: {}", file, member, problem)});
  }

  // Values a text could not have given read already; these are the defaults of members it
  // leaves out.
  template <class T>
  void Ranges(const char* file, const T& record) {
    for (const records::RangeProblem& p : records::OutOfRangeFields(record)) Error(file, p.path, p.problem);
  }

  void Units() {
    if (ConfigsManager::units().empty()) {
      // A text that is there and does not read has stopped the loading already.
      const std::string why = host::Assets::ReadProblem(kUnitFile);
      // A read problem takes the place of the member and problem parts, so this entry is built
      // here and not through Error.
      out.push_back({true, why.empty() ? fmt::format("{}: (top): no unit types", kUnitFile)
                                       : fmt::format("{}: {}", kUnitFile, why)});
    }
    Ranges(kUnitFile, ConfigsManager::units());
    for (const auto& [name, u] : ConfigsManager::units())
      if (u.character.empty()) Warn(kUnitFile, name + ".character", "no character: the unit shows nothing");
  }

  void Combat() {
    const auto& combat = ConfigsManager::combat;
    if (!combat) {
      Warn(kCombatFile, "(top)", "no combat text: every weapon uses the built-in timings");
      return;
    }
    // One entry per weapon, indexed by the weapon's value.
    for (auto [member, values] : {std::pair{"attackAnimTime", &combat->attackAnimTime},
                                  std::pair{"bulletSpeed", &combat->bulletSpeed}})
      if (values->size() < 3)
        Error(kCombatFile, member,
              fmt::format("{} entries, one per weapon (Sword, Bow, Gun) is needed", values->size()));
    Ranges(kCombatFile, *combat);
    // Starts at 1 because entry 0, the sword, may be 0; the cap at 3 and at the list's size keeps
    // a short list, reported above, from being read past its end.
    for (size_t w = 1; w < std::min<size_t>(combat->bulletSpeed.size(), 3); ++w)
      if (combat->bulletSpeed[w] == 0)
        Error(kCombatFile, fmt::format("bulletSpeed[{}]", w), "0: a shot at speed 0 never lands");
  }

  void Levels(int levelScenes) {
    const auto& levels = ConfigsManager::levels;
    // Only too few entries is an error; levels beyond the last scene pass and are still checked
    // below.
    if (static_cast<int>(levels.size()) < levelScenes)
      Error(kLevelFile, "(top)",
            fmt::format("{} levels, but the build has {} level scenes: each needs its entry", levels.size(),
                        levelScenes));
    Ranges(kLevelFile, levels);
    for (size_t i = 0; i < levels.size(); ++i) {
      const LevelConfig& l = levels[i];
      std::string at = fmt::format("[{}]", i);
      if (l.units.empty()) Warn(kLevelFile, at + ".units", "nothing on sale: the player can place no unit");
      // 0 stands for no known unit seen yet, which keeps the money warning quiet for a level with
      // nothing valid on sale.
      int cheapest = 0;
      std::set<std::string> onSale;
      for (size_t k = 0; k < l.units.size(); ++k) {
        auto it = ConfigsManager::units().find(l.units[k]);
        if (it == ConfigsManager::units().end()) {
          Error(kLevelFile, fmt::format("{}.units[{}]", at, k),
                fmt::format("no unit type \"{}\" in {}", l.units[k], kUnitFile));
          // An unknown name has no cost to compare and never enters onSale, so listing it twice
          // gives two unknown-type errors and no "on sale twice".
          continue;
        }
        // The battle screen shows one icon per entry: two of the same would look alike.
        if (!onSale.insert(l.units[k]).second)
          Error(kLevelFile, fmt::format("{}.units[{}]", at, k),
                fmt::format("\"{}\" is on sale twice", l.units[k]));
        if (cheapest == 0 || it->second.cost < cheapest) cheapest = it->second.cost;
      }
      // With units costing 30 and 20, cheapest ends at 20: money 15 warns, money 20 does not.
      if (cheapest > 0 && l.money < cheapest)
        Warn(kLevelFile, at + ".money",
             fmt::format("{} buys nothing (the cheapest unit on sale costs {})", l.money, cheapest));
    }
  }

  void Tutorial() {
    if (ConfigsManager::tutorial) Ranges(kTutorialFile, *ConfigsManager::tutorial);
  }

  std::vector<DataProblem> out;
};

}  // namespace

std::vector<DataProblem> CheckConfigs(int levelScenes) {
  Checker c;
  c.Units();
  c.Combat();
  c.Levels(levelScenes);
  c.Tutorial();
  // The move is spelled out because a member of a local object is not moved implicitly on return;
  // without it the list would be copied.
  return std::move(c.out);
}

std::string FirstError(const std::vector<DataProblem>& problems) {
  for (const DataProblem& p : problems)
    if (p.error) return p.text;
  return "";
}

}  // namespace game
