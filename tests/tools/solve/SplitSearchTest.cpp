#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tools/SmallLevel.h"
#include "tools/ToolAssets.h"
#include "tools/play/ArmySearch.h"
#include "tools/play/BattlePool.h"
#include "tools/play/BattleRunner.h"
#include "tools/solve/LevelSearch.h"
#include "tools/solve/Solve.h"

namespace {

class SplitSearchTest : public testsupport::ToolAssetsTest {
 protected:
  void SetUp() override {
    ToolAssetsTest::SetUp();
    Write("Scenes/Build.json", R"(["small.json", "wide.json"])");
    Write("Scenes/small.json", testsupport::kSmallLevel);
    Write("Scenes/wide.json", testsupport::kWideLevel);
    Write("Configs/level.json", testsupport::kSmallAndWideTable);
  }

  // What `solve --all` prints but its last line (the wall time and the number of workers).
  static std::string Table(tools::SolveOptions o, int jobs) {
    o.all = true;
    o.quiet = true;
    o.jobs = jobs;
    o.tries = 4;
    o.seconds = 600;  // the caps end the levels, never the clock
    testing::internal::CaptureStdout();
    const int status = tools::RunSolve(o);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("2 levels in"), std::string::npos) << out;
    return out.substr(0, out.find("2 levels in"));
  }
};

// The levels are searched together and a worker with nothing to play runs ahead on the round a
// level will likely ask for next: every table must still be the one a single worker prints.
TEST_F(SplitSearchTest, TheTableIsTheSameOnAnyNumberOfWorkers) {
  struct Case {
    const char* name;
    tools::Objective objective;
    long battles;
    const char* rounds;  // a row that shows the wide level took more than one round
  };
  const Case cases[] = {
      {"by cost", tools::Objective::Cost, 0, nullptr},
      {"by health, over several rounds", tools::Objective::Health, 3 * tools::ArmySearch::ROUND + 17,
       "     737 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tools::SolveOptions o;
    o.objective = c.objective;
    o.battles = c.battles;
    const std::string one = Table(o, 1);
    if (c.rounds) {
      EXPECT_NE(one.find(c.rounds), std::string::npos) << one;
    }
    for (int jobs : {2, 3, 7}) EXPECT_EQ(Table(o, jobs), one) << jobs << " workers";
  }
}

// The round guessed from a round's results is the round the search then asks for, and guessing
// leaves the search as it was.
TEST_F(SplitSearchTest, TheGuessFromAWholeRoundIsTheNextRound) {
  for (tools::Objective objective : {tools::Objective::Cost, tools::Objective::Health}) {
    SCOPED_TRACE(objective == tools::Objective::Cost ? "by cost" : "by health");
    tools::BattleRunner runner;
    tools::BattlePool pool(runner, 1, 600);
    tools::SolveOptions o;
    o.objective = objective;
    tools::LevelSearch search(runner, o, 2);
    ASSERT_FALSE(search.Failed()) << search.Report().error;
    auto texts = [](const std::vector<tools::BattleJob>& js) {
      std::vector<std::string> out;
      for (auto& j : js) out.push_back(tools::ArmyText(j.army));
      return out;
    };
    std::vector<tools::BattleJob> jobs = search.NextRound();
    ASSERT_FALSE(jobs.empty());
    for (int round = 0; round < 3 && !jobs.empty(); ++round) {
      SCOPED_TRACE(round);
      const std::vector<tools::BattleResult> results = pool.Play(jobs, [](size_t) { return true; });
      ASSERT_EQ(results.size(), jobs.size());
      std::vector<const tools::BattleResult*> all;
      for (auto& r : results) all.push_back(&r);
      const std::vector<tools::BattleJob> guess = search.GuessNextRound(all);
      EXPECT_EQ(texts(search.GuessNextRound(all)), texts(guess)) << "guessing again guesses the same";
      // A guess made before any result came in assumes no better win than the one before.
      const std::vector<tools::BattleJob> blind =
          search.GuessNextRound(std::vector<const tools::BattleResult*>(results.size(), nullptr));
      ASSERT_TRUE(search.Take(results));
      const std::vector<tools::BattleJob> next = search.NextRound();
      EXPECT_EQ(texts(guess), texts(next));
      if (round == 0) {
        EXPECT_NE(texts(blind), texts(next)) << "the first round's win changes what follows";
      }
      jobs = next;
    }
  }
}

}  // namespace
