/*
 * Checks the loaded configuration for values that parse but cannot work in a battle. CheckConfigs
 * runs one Checker over units, combat timings and levels in that order, and each check appends to
 * the same list. Nothing stops at the first problem, so one run reports them all. The records come
 * from ConfigsManager's static holders, which must therefore be loaded beforehand.
 */
#include "game/config/ConfigCheck.h"

#include <fmt/core.h>

#include <cmath>

#include "game/config/ConfigsManager.h"

namespace game {
namespace {

constexpr const char* kUnitFile = "Configs/unit.json";
constexpr const char* kCombatFile = "Configs/combat.json";
constexpr const char* kLevelFile = "Configs/level.json";

class Checker {
 public:
  void Error(const char* file, const std::string& member, const std::string& problem) {
    out.push_back({true, fmt::format("{}: {}: {}", file, member, problem)});
  }
  void Warn(const char* file, const std::string& member, const std::string& problem) {
    out.push_back({false, fmt::format("{}: {}: {}", file, member, problem)});
  }

  void Units() {
    if (ConfigsManager::units().empty()) Error(kUnitFile, "(top)", "no unit types");
    for (const auto& entry : ConfigsManager::units()) {
      const std::string& name = entry.first;
      const UnitConfig& u = entry.second;
      // Builds the member path from the current entry's name; zero is rejected along with negative
      // values.
      auto above0 = [&](const char* member, int value, const char* why) {
        if (value <= 0) Error(kUnitFile, name + "." + member, fmt::format("{}: {}", value, why));
      };
      // An hp of 0 dies at the first blow of anything; below 0 it never dies cleanly.
      above0("hp", u.hp, "a unit needs hp above 0");
      above0("damage", u.damage, "a unit that does no damage can never end a battle");
      above0("speed", u.speed, "a unit needs a speed above 0 to move and take its turn in order");
      above0("cost", u.cost, "a unit must cost something, or any budget buys units without end");
      if (u.character.empty()) Warn(kUnitFile, name + ".character", "no character: the unit shows nothing");
    }
  }

  void Combat() {
    const auto& combat = ConfigsManager::combat;
    // A missing combat text is only a warning, and returning here keeps the lists below from being
    // read through an empty optional.
    if (!combat) {
      Warn(kCombatFile, "(top)", "no combat text: every weapon uses the built-in timings");
      return;
    }
    List("attackAnimTime", combat->attackAnimTime, false);
    List("bulletSpeed", combat->bulletSpeed, true);
  }

  void Levels(int levelScenes) {
    const auto& levels = ConfigsManager::levels;
    // Only too few entries is an error; levels beyond the scene count pass and are still checked
    // below.
    if (static_cast<int>(levels.size()) < levelScenes)
      Error(kLevelFile, "(top)",
            fmt::format("{} levels, but the build has {} level scenes: each needs its entry", levels.size(),
                        levelScenes));
    for (size_t i = 0; i < levels.size(); ++i) {
      const LevelConfig& l = levels[i];
      std::string at = fmt::format("[{}]", i);
      if (l.money < 0)
        Error(kLevelFile, at + ".money", fmt::format("{}: a budget cannot be below 0", l.money));
      if (l.units.empty()) Warn(kLevelFile, at + ".units", "nothing on sale: the player can place no unit");
      // Zero means no price found yet. With units costing 30 and 20 it ends at 20, so a budget of
      // 10 gets the warning below.
      int cheapest = 0;
      for (size_t k = 0; k < l.units.size(); ++k) {
        auto it = ConfigsManager::units().find(l.units[k]);
        if (it == ConfigsManager::units().end()) {
          Error(kLevelFile, fmt::format("{}.units[{}]", at, k),
                fmt::format("no unit type \"{}\" in {}", l.units[k], kUnitFile));
          // An unknown name has no record to take a cost from, so it is reported and left out of
          // the price search.
          continue;
        }
        if (cheapest == 0 || it->second.cost < cheapest) cheapest = it->second.cost;
      }
      // Stays quiet when no listed unit gave a price above 0, since there is then nothing to
      // compare the budget with.
      if (cheapest > 0 && l.money < cheapest)
        Warn(kLevelFile, at + ".money",
             fmt::format("{} buys nothing (the cheapest unit on sale costs {})", l.money, cheapest));
    }
  }

  std::vector<DataProblem> out;

 private:
  // One entry per weapon, indexed by the weapon's value; `projectile`: Bow and Gun shoot.
  void List(const char* member, const std::vector<float>& values, bool projectile) {
    constexpr size_t kWeapons = 3;
    // A short list is reported once, and the entries it does have are still checked.
    if (values.size() < kWeapons)
      Error(kCombatFile, member,
            fmt::format("{} entries, one per weapon (Sword, Bow, Gun) is needed", values.size()));
    for (size_t w = 0; w < values.size(); ++w) {
      std::string at = fmt::format("{}[{}]", member, w);
      float v = values[w];
      // NaN compares false with everything, so the sign test alone would let it through; isfinite
      // catches it and infinity. The branch after this one rejects speed 0 for indexes 1 and 2
      // only, as the Sword at index 0 fires nothing.
      if (!std::isfinite(v) || v < 0)
        Error(kCombatFile, at, fmt::format("{}: a number of 0 or more is expected", v));
      else if (projectile && w > 0 && w < kWeapons && v == 0)
        Error(kCombatFile, at, "0: a shot at speed 0 never lands");
    }
  }
};

}  // namespace

std::vector<DataProblem> CheckConfigs(int levelScenes) {
  Checker c;
  c.Units();
  c.Combat();
  c.Levels(levelScenes);
  // The list is a member of c, so without the move it would be copied.
  return std::move(c.out);
}

// Warnings are skipped, and list order decides: a unit error comes before a combat or level one.
std::string FirstError(const std::vector<DataProblem>& problems) {
  for (const DataProblem& p : problems)
    if (p.error) return p.text;
  return "";
}

}  // namespace game
