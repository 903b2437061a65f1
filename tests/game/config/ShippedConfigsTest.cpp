// The configuration texts the game ships: they load, and their data agree with each other.
#include <gtest/gtest.h>

#include <set>

#include "game/config/ConfigsManager.h"
#include "platform/host/Log.h"

namespace game {
namespace {

class ShippedConfigs : public ::testing::Test {
 protected:
  void SetUp() override {
    ConfigsManager::ClearAll();
    host::LogCapture log;
    ConfigsManager::LoadAllConfigs();
    // A missing text logs nothing, so a silent log does not prove that every text was found; the
    // tests check the holders for that.
    EXPECT_TRUE(log.Lines().empty());
  }
  void TearDown() override { ConfigsManager::ClearAll(); }
};

TEST_F(ShippedConfigs, RosterCoversEveryWeaponAndSkill) {
  const auto& units = ConfigsManager::units();
  EXPECT_GE(units.size(), 8u);
  std::set<WeaponType> weapons;
  std::set<SkillType> skills;
  for (const auto& [name, unit] : units) {
    weapons.insert(unit.weapon);
    skills.insert(unit.skills.begin(), unit.skills.end());
    EXPECT_GT(unit.speed, 0) << name;
    EXPECT_GT(unit.damage, 0) << name;
    EXPECT_GT(unit.hp, 0) << name;
    EXPECT_GT(unit.cost, 0) << name;
    EXPECT_FALSE(unit.character.empty()) << name;
    // Compares two truths, so it fails both ways: for a sword with a range and for a bow or gun
    // without one.
    EXPECT_EQ(unit.range > 0, unit.weapon != WeaponType::Sword)
        << name << ": swords are melee, bows and guns shoot";
    for (SkillType s : {SkillType::NoMeelePenalty, SkillType::RunAndHit, SkillType::HitAndRun}) {
      if (unit.HasSkill(s)) {
        EXPECT_GT(unit.range, 0) << name << ": a skill of ranged units";
      }
    }
  }
  // The sets hold distinct values over the whole roster, so these counts have to change when units
  // bring in a new weapon or skill.
  EXPECT_EQ(weapons.size(), 3u);
  EXPECT_EQ(skills.size(), 5u);
}

TEST_F(ShippedConfigs, CombatHasAnEntryPerWeapon) {
  ASSERT_TRUE(ConfigsManager::combat.has_value());
  EXPECT_GE(ConfigsManager::combat->attackAnimTime.size(), 3u);
  EXPECT_GE(ConfigsManager::combat->bulletSpeed.size(), 3u);
  // The index is the weapon's number, such as 2 for Gun. Entry 0 may hold any speed.
  for (size_t w = 1; w < 3; ++w) EXPECT_GT(ConfigsManager::combat->bulletSpeed[w], 0) << w;
}

TEST_F(ShippedConfigs, LevelsSellKnownUnitsOnRisingBudgets) {
  const auto& levels = ConfigsManager::levels;
  ASSERT_GE(levels.size(), 12u);
  // Starting at 0 makes the first level need money too, and each later budget must be strictly
  // higher than the one before.
  int previousBudget = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    EXPECT_GT(levels[i].money, previousBudget) << "level " << i;
    previousBudget = levels[i].money;
    ASSERT_FALSE(levels[i].units.empty()) << "level " << i;
    // Starts above any real cost. The check for an empty list comes first, so at least one unit
    // replaces it.
    int cheapest = 1 << 30;
    for (const auto& name : levels[i].units) {
      // Stops the test here, before at() on the next line would throw for an unknown name.
      ASSERT_TRUE(ConfigsManager::units().count(name)) << "level " << i << " sells unknown " << name;
      cheapest = std::min(cheapest, ConfigsManager::units().at(name).cost);
    }
    // Whole-number division: with a cheapest unit of 20, a budget of 59 gives 2 and fails, while
    // 60 gives 3.
    EXPECT_GE(levels[i].money / cheapest, 3) << "level " << i << " buys at least three units";
  }
}

TEST_F(ShippedConfigs, TipsAndTutorial) {
  EXPECT_GE(ConfigsManager::tips.size(), 10u);
  for (const auto& tip : ConfigsManager::tips) EXPECT_FALSE(tip.empty());
  ASSERT_TRUE(ConfigsManager::tutorial.has_value());
  EXPECT_GT(ConfigsManager::tutorial->camSize, 0);
  ASSERT_FALSE(ConfigsManager::tutorial->steps.empty());
  std::set<std::string> ids;
  for (const auto& step : ConfigsManager::tutorial->steps) {
    // insert reports false in second when the id is already in the set.
    EXPECT_TRUE(ids.insert(step.id).second) << "repeated id " << step.id;
    // One way of ending is enough; a step with none would hold up the tutorial.
    bool finishes = step.done || step.duration > 0 || step.tapToGo || step.dataCondition || step.ui || step.button;
    EXPECT_TRUE(finishes) << step.id << " would never finish";
  }
}

}  // namespace
}  // namespace game
