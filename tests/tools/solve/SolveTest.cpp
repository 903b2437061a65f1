/*
 * Checks the level solver against a plain search by hand on a level small enough to play out. The
 * hand search builds armies recursively and plays them on the same runner; its cheapest cost and
 * best share of health are what SolveLevel has to reach, with one worker or three. Further tests
 * let RunSolve write a par into the level list and try a budget no army can win with. SetUp puts
 * the small level in place before a test makes its runner.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "game/config/ConfigsManager.h"
#include "platform/records/Json.h"
#include "tools/SmallLevel.h"
#include "tools/ToolAssets.h"
#include "tools/editor/LevelFiles.h"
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

  // Each call makes its own pool on the caller's runner, so one runner can serve searches with
  // different numbers of workers.
  tools::SolveReport Solve(tools::BattleRunner& runner, int jobs,
                           tools::Objective objective = tools::Objective::Cost) {
    tools::BattlePool pool(runner, jobs, 600);
    tools::Progress quiet("solve", true);
    tools::SolveOptions o;
    o.level = 1;
    o.objective = objective;
    double deadline =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count() + 120;
    return tools::SolveLevel(pool, o, 1, deadline, quiet);
  }
};

// Both fields stay at -1 when no army wins, which keeps "no win" apart from a real cost or share
// of 0.
struct ByHand {
  int cheapest = -1;       // cost of the cheapest win
  double mostHealth = -1;  // the largest share of health a win keeps
};

// Every army a player could field here, played one by one.
ByHand WinsByHand(tools::BattleRunner& runner) {
  tools::LevelOffer offer = runner.Offer(1);
  const std::vector<int>& cols = offer.dropable;
  int cheapestType = 1 << 30;
  for (auto& [name, cost] : offer.types) cheapestType = std::min(cheapestType, cost);
  ByHand best;
  // One list shared by the whole recursion: each level of it adds a unit, goes deeper and takes
  // the unit off again.
  std::vector<tools::ArmyEntry> army;
  // Units on ascending columns; a type for each.
  std::function<void(size_t, int)> place = [&](size_t from, int spent) {
    const bool full = army.size() == cols.size();
    // Only armies that cannot take another unit are played: every column is filled, or the money
    // left buys not even the cheapest type. A lone unit on the last column with money to spare
    // ends its branch unplayed, since the loop below has no column left; armies that add units on
    // earlier columns come up in other branches.
    if (!army.empty() && (full || offer.budget - spent < cheapestType)) {
      tools::BattleOutcome out = runner.Play(1, army, 600, false);
      EXPECT_EQ(out.error, "");
      if (out.won && (best.cheapest < 0 || spent < best.cheapest)) best.cheapest = spent;
      if (out.won) best.mostHealth = std::max(best.mostHealth, out.health);
      return;
    }
    // Going on from c + 1 keeps the columns ascending, so the same army is not built twice in
    // another order.
    for (size_t c = from; c < cols.size(); ++c)
      for (auto& [name, cost] : offer.types) {
        // The types are not known to be sorted by cost, so one that is too dear must not end the
        // loop.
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
  const int byHand = WinsByHand(runner).cheapest;
  // If the cheapest armies already won, a solver that stopped at its first tries would pass too.
  ASSERT_GT(byHand, 20) << "the fixture should make the cheapest mixes lose";

  tools::SolveReport here = Solve(runner, 1);
  ASSERT_EQ(here.error, "");
  EXPECT_TRUE(here.found);
  EXPECT_TRUE(here.exhausted);
  EXPECT_EQ(here.cost, byHand);
  EXPECT_EQ(here.armies, 27);
  EXPECT_DOUBLE_EQ(here.settledShare, 1.0);
  // The army is played again, so the report's claim of a win is tested as well as its cost.
  EXPECT_TRUE(runner.Play(1, here.army, 600, false).won) << tools::ArmyText(here.army);

  tools::SolveReport spread = Solve(runner, 3);
  ASSERT_EQ(spread.error, "");
  // Comparing the army, not just its cost, shows that a tie between equally cheap wins does not
  // depend on which worker finishes first.
  EXPECT_EQ(tools::ArmyText(spread.army), tools::ArmyText(here.army));
  EXPECT_EQ(spread.battles, here.battles);
}

TEST_F(SolveTest, ByHealthFindsTheWinThatKeepsMostOfItsHealthOnAnyNumberOfWorkers) {
  tools::BattleRunner runner;
  const ByHand byHand = WinsByHand(runner);
  const tools::SolveReport cheapest = Solve(runner, 1);
  const double cheapestShare = runner.Play(1, cheapest.army, 600, false).health;
  // If the cheapest win also kept the most health, a solver that ignored the objective would pass
  // this test.
  ASSERT_LT(cheapestShare, byHand.mostHealth) << "the fixture should keep more health with another army";

  tools::SolveReport here = Solve(runner, 1, tools::Objective::Health);
  ASSERT_EQ(here.error, "");
  EXPECT_TRUE(here.found);
  EXPECT_TRUE(here.exhausted);
  // As many battles as the search by cost counts armies: by health, none of them is settled
  // without being played.
  EXPECT_EQ(here.battles, 27);
  EXPECT_DOUBLE_EQ(here.health, byHand.mostHealth);
  tools::BattleOutcome again = runner.Play(1, here.army, 600, false);
  EXPECT_TRUE(again.won);
  EXPECT_DOUBLE_EQ(again.health, here.health) << tools::ArmyText(here.army);

  tools::SolveReport spread = Solve(runner, 3, tools::Objective::Health);
  ASSERT_EQ(spread.error, "");
  EXPECT_EQ(tools::ArmyText(spread.army), tools::ArmyText(here.army));
  EXPECT_DOUBLE_EQ(spread.health, here.health);
}

// What --write-par writes reads back as the par the search found, the rest of the list kept.
TEST_F(SolveTest, WriteParStoresTheHealthiestWinInTheLevelList) {
  // The comment on top would be lost if the list were parsed and written out anew, so it shows
  // that the text around the par is kept.
  const std::string list = std::string("// the small level\n") + testsupport::kSmallLevelTable + "\n";
  Write("Configs/level.json", list);
  tools::SolveReport found;
  {
    tools::BattleRunner runner;  // one runtime at a time: RunSolve boots its own
    found = Solve(runner, 1, tools::Objective::Health);
  }
  ASSERT_TRUE(found.found);

  tools::SolveOptions o;
  o.level = 1;
  o.objective = tools::Objective::Health;
  o.writePar = game::editor::SaveLevelPars;
  o.quiet = true;
  o.jobs = 2;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int status = tools::RunSolve(o);
  // Capturing goes on until the text is fetched, so this call is needed although its result is
  // dropped.
  testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(status, 0) << err;

  const std::string text = Read("Configs/level.json");
  EXPECT_TRUE(text.starts_with("// the small level\n[{ \"money\": 28, ")) << text;
  auto levels = records::FromJson<std::vector<game::LevelConfig>>(text, "Configs/level.json");
  // Each part is tested before the next is read: the parse, the single entry, then the optional
  // par that is dereferenced below.
  ASSERT_TRUE(levels && levels->size() == 1 && (*levels)[0].par);
  const game::LevelPar& par = *(*levels)[0].par;
  EXPECT_EQ(par.army, tools::ArmyText(found.army));
  // The file keeps three decimals, so the stored share may be off by half a thousandth: 0.8236 is
  // written as 0.824, which is 0.0004 away.
  EXPECT_NEAR(par.health, found.health, 0.0005);
  EXPECT_NE(text.find(fmt::format("\"health\": {:.3f} }}", found.health)), std::string::npos) << text;
  EXPECT_EQ((*levels)[0].money, 28);

  // By cost there is no par to write.
  o.objective = tools::Objective::Cost;
  testing::internal::CaptureStderr();
  // The par writer is still set, so the options contradict each other and the status is 2 instead
  // of 0.
  EXPECT_EQ(tools::RunSolve(o), 2);
  testing::internal::GetCapturedStderr();
}

TEST_F(SolveTest, SaysSoWhenNoArmyWins) {
  Write("Configs/level.json", R"([{ "money": 10, "units": ["Archer", "Swordsman"] }])");
  tools::BattleRunner runner;
  tools::SolveReport report = Solve(runner, 1);
  // Finding no win is an answer, not an error: the error stays empty, and exhausted tells it from
  // a search that was cut short.
  ASSERT_EQ(report.error, "");
  EXPECT_FALSE(report.found);
  EXPECT_TRUE(report.exhausted);
  EXPECT_EQ(report.battles, 3);  // a lone swordsman on each column
}

}  // namespace
