// Play again fields the last army again: after a win, after a loss and from the pause menu the
// level loads anew with the player's units back on their columns, paid from the budget as if
// bought, so money, Start and Clear read as after buying them. Next starts on an empty field,
// the tutorial teaches buying on its own, and a level changed since takes what still fits.
// Clear gives the whole army back.
#include <gtest/gtest.h>

#include "game/config/ConfigsManager.h"
#include "game/levels/LevelManager.h"
#include "support/BattleByTaps.h"

namespace {

using Army = std::vector<std::pair<std::string, int>>;

class PlayAgainTest : public testsupport::BattleByTapsTest {
 protected:
  int Cost(const Army& army) {
    int sum = 0;
    for (const auto& [type, column] : army) sum += game::ConfigsManager::units().at(type).cost;
    return sum;
  }
  // Waits for the new level and the frame in which the kept army is placed.
  void WaitForReplay() {
    ASSERT_TRUE(WaitForLevel());
    driver->RunFor(0.1);
  }
};

TEST_F(PlayAgainTest, PlayAgainFieldsTheLastArmyWithItsCostPaid) {
  struct Case {
    const char* what;
    int level;
    Army army;
    bool win;        // the battle's result (the case's premise)
    bool fromPause;  // Play again from the pause menu halfway through the battle
  };
  const Case cases[] = {
      {"after a win", 0, {{"Archer", 15}, {"Swordsman", 16}}, true, false},
      {"after a loss", 1, {{"Archer", 30}, {"Archer", 35}, {"Archer", 15}}, false, false},
      {"from the pause menu during the battle",
       1,
       {{"Archer", 30}, {"Archer", 35}, {"Archer", 15}},
       false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartOn(c.level);
    ASSERT_TRUE(PlaceAll(c.army));
    const int budget = game::ConfigsManager::levels[static_cast<size_t>(c.level)].money;
    ASSERT_TRUE(StartEnabled());
    ASSERT_TRUE(Tap("ScreenContainer/Game/StartBtn"));
    if (c.fromPause) {
      driver->RunFor(5);
      driver->PressKey(host::Key::Escape);
      driver->StepFrames(12);
      ASSERT_TRUE(TapFrames(std::string(kPause) + "/Buttons/PlayAgainBtn"));
    } else {
      ASSERT_TRUE(driver->RunUntil([&] { return Battle().Over(); }, 300));
      ASSERT_EQ(Battle().Won(), c.win);
      ASSERT_TRUE(driver->RunUntil([&] { return Ui(kEndPopup) != nullptr; }, 3));
      driver->RunFor(0.5);
      ASSERT_TRUE(Tap(std::string(kEndPopup) + "/PlayAgainBtn"));
    }
    WaitForReplay();
    EXPECT_EQ(Battle().Level(), c.level);
    EXPECT_EQ(Fielded(), c.army);
    EXPECT_EQ(Battle().money, budget - Cost(c.army));
    EXPECT_EQ(MoneyShown(), std::to_string(budget - Cost(c.army)));
    EXPECT_TRUE(StartEnabled()) << "the budget is spent as before";
    EXPECT_NE(Ui("ScreenContainer/Game/ClearBtn"), nullptr);
    EXPECT_FALSE(Battle().selectedUnit) << "nothing selected, nothing tinted red";
    for (const auto& [type, column] : c.army) EXPECT_TRUE(Battle().map->IsColumnBlocked(column)) << column;
    // The kept army is given once: the next load of the level is empty.
    game::LevelManager::instance->ReloadLevel();
    ASSERT_TRUE(driver->RunUntil(
        [&] { return Battle().Level() == c.level && Battle().units.empty() && Battle().money == budget; },
        5));
  }
}

TEST_F(PlayAgainTest, NextStartsTheNextLevelEmpty) {
  StartOn(0);
  ASSERT_TRUE(PlaceAll({{"Archer", 15}, {"Swordsman", 16}}));
  ASSERT_TRUE(Tap("ScreenContainer/Game/StartBtn"));
  ASSERT_TRUE(driver->RunUntil([&] { return Ui(kEndPopup) != nullptr; }, 300));
  ASSERT_TRUE(Battle().Won());
  driver->RunFor(0.5);
  ASSERT_TRUE(Tap(std::string(kEndPopup) + "/NextBtn"));
  WaitForReplay();
  EXPECT_EQ(Battle().Level(), 1);
  EXPECT_TRUE(Fielded().empty());
  EXPECT_EQ(Battle().money, game::ConfigsManager::levels[1].money);
  EXPECT_EQ(Ui("ScreenContainer/Game/ClearBtn"), nullptr);
}

TEST_F(PlayAgainTest, ALevelChangedSinceTakesWhatStillFitsAndTheTutorialTakesNone) {
  struct Case {
    const char* what;
    bool tutorialDone;
    bool placed;
  };
  const Case cases[] = {
      {"a type off sale, an occupied column and what the budget no longer covers are left out", true, true},
      {"during the tutorial nothing is placed for the player", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartOn(0);
    // Level 1 sells Swordsman (10) and Archer (12) for a budget of 30.
    int enemyColumn = -1;
    for (game::Unit* u : Battle().UnitsInScene())
      if (u->team == game::TeamEnum::Enemy) enemyColumn = u->column;
    ASSERT_GE(enemyColumn, 0);
    const Army kept = {
        {"Knight", 17}, {"Archer", enemyColumn}, {"Archer", 15}, {"Archer", 16}, {"Archer", 17}};
    const Army fits = {{"Archer", 15}, {"Archer", 16}};
    if (!c.tutorialDone) game::GameData::Instance->tutorial = 0;
    std::vector<game::KeptUnit> army;
    for (const auto& [type, column] : kept) army.push_back({type, column});
    game::LevelManager::instance->ReplayLevel(army);
    WaitForReplay();
    EXPECT_EQ(Fielded(), c.placed ? fits : Army{});
    EXPECT_EQ(Battle().money, 30 - (c.placed ? Cost(fits) : 0));
  }
}

TEST_F(PlayAgainTest, ClearGivesTheWholeArmyBack) {
  StartOn(0);
  EXPECT_EQ(Ui("ScreenContainer/Game/ClearBtn"), nullptr) << "nothing to clear yet";
  const Army army = {{"Archer", 15}, {"Swordsman", 16}};
  ASSERT_TRUE(PlaceAll(army));
  ASSERT_TRUE(StartEnabled());
  ASSERT_TRUE(Tap("ScreenContainer/Game/ClearBtn"));
  EXPECT_TRUE(Fielded().empty());
  EXPECT_TRUE(Battle().UnitsInScene().size() > 0) << "the enemies stay";
  EXPECT_EQ(Battle().money, 30);
  EXPECT_EQ(MoneyShown(), "30");
  EXPECT_FALSE(StartEnabled());
  EXPECT_EQ(Ui("ScreenContainer/Game/ClearBtn"), nullptr);
  EXPECT_EQ(Ui("ScreenContainer/Game/DelBtn"), nullptr);
  for (const auto& [type, column] : army) EXPECT_FALSE(Battle().map->IsColumnBlocked(column)) << column;
  // The columns take units again, and Clear comes back with them.
  ASSERT_TRUE(PlaceAll(army));
  EXPECT_EQ(Fielded(), army);
  EXPECT_NE(Ui("ScreenContainer/Game/ClearBtn"), nullptr);
  ASSERT_TRUE(Tap("ScreenContainer/Game/StartBtn"));
  EXPECT_EQ(Ui("ScreenContainer/Game/ClearBtn"), nullptr) << "placement only";
}

}  // namespace
