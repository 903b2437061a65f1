#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "game/config/ConfigsManager.h"
#include "tools/SmallLevel.h"
#include "tools/ToolAssets.h"
#include "tools/play/BattlePool.h"
#include "tools/play/BattleRunner.h"
#include "tools/play/Progress.h"
#include "tools/solve/Solve.h"

namespace {

class SolveTest : public testsupport::ToolAssetsTest {
 protected:
  void SetUp() override {
    ToolAssetsTest::SetUp();
    Write("Scenes/Build.json", R"(["small.json"])");
    Write("Scenes/small.json", testsupport::kSmallLevel);
    Write("Configs/level.json", testsupport::kSmallLevelTable);
  }

  tools::SolveReport Solve(tools::BattleRunner& runner, int jobs) {
    tools::BattlePool pool(runner, jobs, 600);
    tools::Progress quiet("solve", true);
    tools::SolveOptions o;
    o.level = 1;
    double deadline =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count() + 120;
    return tools::SolveLevel(pool, o, 1, deadline, quiet);
  }
};

// Every army a player could field here, played one by one: the cheapest cost that wins.
int CheapestWinByHand(tools::BattleRunner& runner) {
  tools::LevelOffer offer = runner.Offer(1);
  const std::vector<int>& cols = offer.dropable;
  int cheapestType = 1 << 30;
  for (auto& [name, cost] : offer.types) cheapestType = std::min(cheapestType, cost);
  int best = -1;
  std::vector<tools::ArmyEntry> army;
  // Units on ascending columns; a type for each.
  std::function<void(size_t, int)> place = [&](size_t from, int spent) {
    const bool full = army.size() == cols.size();
    if (!army.empty() && (full || offer.budget - spent < cheapestType)) {
      tools::BattleOutcome out = runner.Play(1, army, 600, false);
      EXPECT_EQ(out.error, "");
      if (out.won && (best < 0 || spent < best)) best = spent;
      return;
    }
    for (size_t c = from; c < cols.size(); ++c)
      for (auto& [name, cost] : offer.types) {
        if (spent + cost > offer.budget) continue;
        army.push_back({name, cols[c]});
        place(c + 1, spent + cost);
        army.pop_back();
      }
  };
  place(0, 0);
  return best;
}

TEST_F(SolveTest, FindsTheCheapestWinOfASmallLevelOnAnyNumberOfWorkers) {
  tools::BattleRunner runner;
  const int byHand = CheapestWinByHand(runner);
  ASSERT_GT(byHand, 20) << "the fixture should make the cheapest mixes lose";

  tools::SolveReport here = Solve(runner, 1);
  ASSERT_EQ(here.error, "");
  EXPECT_TRUE(here.found);
  EXPECT_TRUE(here.exhausted);
  EXPECT_EQ(here.cost, byHand);
  EXPECT_EQ(here.armies, 27);
  EXPECT_DOUBLE_EQ(here.settledShare, 1.0);
  EXPECT_TRUE(runner.Play(1, here.army, 600, false).won) << tools::ArmyText(here.army);

  tools::SolveReport spread = Solve(runner, 3);
  ASSERT_EQ(spread.error, "");
  EXPECT_EQ(tools::ArmyText(spread.army), tools::ArmyText(here.army));
  EXPECT_EQ(spread.battles, here.battles);
}

TEST_F(SolveTest, SaysSoWhenNoArmyWins) {
  Write("Configs/level.json", R"([{ "money": 10, "units": ["Archer", "Swordsman"] }])");
  tools::BattleRunner runner;
  tools::SolveReport report = Solve(runner, 1);
  ASSERT_EQ(report.error, "");
  EXPECT_FALSE(report.found);
  EXPECT_TRUE(report.exhausted);
  EXPECT_EQ(report.battles, 3);  // a lone swordsman on each column
}

}  // namespace
