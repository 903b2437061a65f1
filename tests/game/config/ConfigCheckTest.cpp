// Values that read but cannot work in a battle are errors naming the file and the member; odd
// ones are warnings; the shipped texts give neither.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/config/ConfigCheck.h"
#include "game/config/ConfigsManager.h"
#include "platform/host/Log.h"

namespace game {
namespace {

// The tables under test are static members of ConfigsManager, so they are cleared on both sides of
// each test. Tests that need a broken value call LoadSound and then change one thing in the
// tables.
class ConfigCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { ConfigsManager::ClearAll(); }
  void TearDown() override { ConfigsManager::ClearAll(); }
  // A sound set of records: one unit type, the three weapons, one level selling it.
  static void LoadSound() {
    ConfigsManager::ClearAll();
    // The hook is asked for paths without an extension, whereas the problem texts name the file
    // with .json. Paths other than the three below get an empty list.
    ConfigsManager::loadTextAssetFunction = [](const std::string& path) -> std::optional<std::string> {
      if (path == "Configs/unit")
        return R"({"Foot": {"speed": 3, "damage": 10, "hp": 30, "character": "Swordsman", "cost": 4}})";
      if (path == "Configs/combat")
        return R"({"attackAnimTime": [0.4, 0.5, 0.6], "bulletSpeed": [0, 20, 30]})";
      if (path == "Configs/level") return R"([{"money": 10, "units": ["Foot"]}])";
      return "[]";
    };
    // An exception is swallowed so that control still reaches the reset of the hook below. Whether
    // the records came out right is left to ASoundSetHasNoProblems.
    try {
      ConfigsManager::LoadAllConfigs();
    } catch (const std::exception&) {
    }
    // The hook is static too: left set, it would hand these small texts to later loads.
    ConfigsManager::loadTextAssetFunction = nullptr;
  }
  // units() gives read-only access, so the cast is what lets a case spoil the record in place.
  // at() throws if LoadSound did not produce "Foot".
  static UnitConfig& Foot() { return const_cast<UnitConfig&>(ConfigsManager::units().at("Foot")); }
};

TEST_F(ConfigCheckTest, TheShippedTextsHaveNoProblems) {
  host::LogCapture log;
  ConfigsManager::LoadAllConfigs();
  // The argument is the number of level scenes in the build. Taken from the level list itself, it
  // agrees by construction, so this test covers the other rules and not the scene count.
  EXPECT_EQ(CheckConfigs(static_cast<int>(ConfigsManager::levels.size())), std::vector<DataProblem>{});
}

TEST_F(ConfigCheckTest, ASoundSetHasNoProblems) {
  LoadSound();
  // The baseline for the two tables below: since the untouched set gives nothing, whatever they
  // find comes from the value they spoiled.
  EXPECT_EQ(CheckConfigs(1), std::vector<DataProblem>{});
}

TEST_F(ConfigCheckTest, ValuesThatCannotWorkAreErrors) {
  // Comparisons with NaN are false, so a range check written as "below the minimum or above the
  // maximum" would let it through.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each row breaks one thing in the sound set. A bullet speed of 0 is an error at index 2 (Gun),
  // yet the sound set has 0 at index 0 (Sword) without complaint. Having no tutorial is fine as
  // well, but emplace() makes one whose camSize is 0, outside 1 to 50. List positions count from
  // 0, so a second type on sale is units[1].
  const struct {
    const char* what;
    std::function<void()> spoil;
    std::string error;
  } cases[] = {
      {"hp missing", [] { Foot().hp = 0; }, "Configs/unit.json: Foot.hp: 0 is out of range (1 to 10000)"},
      {"hp negative", [] { Foot().hp = -5; }, "Configs/unit.json: Foot.hp: -5 is out of range (1 to 10000)"},
      {"no damage", [] { Foot().damage = 0; },
       "Configs/unit.json: Foot.damage: 0 is out of range (1 to 10000)"},
      {"speed 0", [] { Foot().speed = 0; }, "Configs/unit.json: Foot.speed: 0 is out of range (1 to 20)"},
      {"speed negative", [] { Foot().speed = -1; },
       "Configs/unit.json: Foot.speed: -1 is out of range (1 to 20)"},
      {"free unit", [] { Foot().cost = 0; }, "Configs/unit.json: Foot.cost: 0 is out of range (1 to 10000)"},
      {"short list", [] { ConfigsManager::combat->bulletSpeed.resize(2); },
       "Configs/combat.json: bulletSpeed: 2 entries, one per weapon (Sword, Bow, Gun) is needed"},
      {"not a number", [nan] { ConfigsManager::combat->attackAnimTime[1] = nan; },
       "Configs/combat.json: attackAnimTime[1]: nan is out of range (0 to 5)"},
      {"shots that never land", [] { ConfigsManager::combat->bulletSpeed[2] = 0; },
       "Configs/combat.json: bulletSpeed[2]: 0: a shot at speed 0 never lands"},
      {"budget below 0", [] { ConfigsManager::levels[0].money = -1; },
       "Configs/level.json: [0].money: -1 is out of range (0 to 1000000)"},
      {"unknown type on sale", [] { ConfigsManager::levels[0].units.push_back("Archer"); },
       "Configs/level.json: [0].units[1]: no unit type \"Archer\" in Configs/unit.json"},
      {"a type on sale twice: two icons alike", [] { ConfigsManager::levels[0].units.push_back("Foot"); },
       "Configs/level.json: [0].units[1]: \"Foot\" is on sale twice"},
      {"a reach below melee", [] { Foot().range = -4; },
       "Configs/unit.json: Foot.range: -4 is out of range (0 to 18)"},
      {"an attack that lasts for ages", [] { ConfigsManager::combat->attackAnimTime[2] = 1e9f; },
       "Configs/combat.json: attackAnimTime[2]: 1000000000 is out of range (0 to 5)"},
      {"a tutorial without a camera size", [] { ConfigsManager::tutorial.emplace(); },
       "Configs/tutorial.json: camSize: 0 is out of range (1 to 50)"},
      {"a scene without its entry", [] { ConfigsManager::levels.clear(); },
       "Configs/level.json: (top): 0 levels, but the build has 1 level scenes: each needs its entry"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Reloaded for every row; otherwise the hp of 0 from the first row would still be there in all
    // the later ones.
    LoadSound();
    c.spoil();
    // Looks at the first error only, so further findings caused by the same change do not matter
    // here.
    EXPECT_EQ(FirstError(CheckConfigs(1)), c.error);
  }
}

TEST_F(ConfigCheckTest, OddValuesAreWarnings) {
  // With Foot at cost 4 as the only type on sale, a budget of 3 is the largest that buys nothing.
  const struct {
    const char* what;
    std::function<void()> spoil;
    std::string warning;
  } cases[] = {
      {"nothing on sale", [] { ConfigsManager::levels[0].units.clear(); },
       "Configs/level.json: [0].units: nothing on sale: the player can place no unit"},
      {"a budget that buys nothing", [] { ConfigsManager::levels[0].money = 3; },
       "Configs/level.json: [0].money: 3 buys nothing (the cheapest unit on sale costs 4)"},
      {"no character", [] { Foot().character.clear(); },
       "Configs/unit.json: Foot.character: no character: the unit shows nothing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoadSound();
    c.spoil();
    // Compares the whole list, where false marks a problem that is not an error. Each change must
    // therefore give exactly one warning: with nothing on sale, the budget of 10 must not be
    // reported as buying nothing too.
    EXPECT_EQ(CheckConfigs(1), (std::vector<DataProblem>{{false, c.warning}}));
  }
}

}  // namespace
}  // namespace game
