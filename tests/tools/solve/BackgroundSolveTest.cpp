#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/host/Assets.h"
#include "tools/SmallLevel.h"
#include "tools/ToolAssets.h"
#include "tools/play/BattlePool.h"
#include "tools/play/BattleRunner.h"
#include "tools/play/Progress.h"
#include "tools/solve/BackgroundSolve.h"
#include "tools/solve/Solve.h"

namespace {

class BackgroundSolveTest : public testsupport::ToolAssetsTest {
 protected:
  void SetUp() override {
    ToolAssetsTest::SetUp();
    Write("Scenes/Build.json", R"(["small.json"])");
    Write("Scenes/small.json", testsupport::kSmallLevel);
    Write("Configs/level.json", testsupport::kSmallLevelTable);
  }

  // What `solve` answers for the same request, searched in this process.
  static tools::SolveReport SolveHere(const game::SolveRequest& request) {
    host::Assets::SetTexts(request.texts);
    tools::BattleRunner runner;
    tools::BattlePool pool(runner, 1, 600);
    tools::Progress quiet("solve", true);
    tools::SolveOptions o;
    o.level = request.level;
    o.seed = request.seed;
    o.battles = request.battles;
    o.objective = request.byHealth ? tools::Objective::Health : tools::Objective::Cost;
    double deadline =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count() + 120;
    tools::SolveReport report = tools::SolveLevel(pool, o, request.level, deadline, quiet);
    host::Assets::SetTexts({});
    return report;
  }

  // Polls the job as the game's frames would; the progress seen on the way in `seen`.
  static void WaitFor(game::SolveJob& job, std::vector<double>* seen = nullptr) {
    // A guard against a hang, not a speed check.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!job.Done() && std::chrono::steady_clock::now() < giveUp) {
      if (seen) seen->push_back(job.Progress());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(job.Done());
  }
};

TEST_F(BackgroundSolveTest, AnswersAsSolveDoesWithProgressUpToOne) {
  struct Case {
    const char* name;
    long battles;
    std::map<std::string, std::string> texts;
    bool wins;
    bool byHealth = false;  // the par's search
  };
  const Case cases[] = {
      {"searched to the end", 0, {}, true},
      {"cut short by the battle cap", 4, {}, true},
      {"an unsaved edit of the budget",
       0,
       {{"Configs/level.json", R"([{ "money": 10, "units": ["Archer", "Swordsman"] }])"}},
       false},
      {"the healthiest win", 0, {}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::SolveRequest request;
    request.battles = c.battles;
    request.texts = c.texts;
    request.jobs = 2;
    request.byHealth = c.byHealth;
    tools::SolveReport expected = SolveHere(request);
    ASSERT_EQ(expected.error, "");

    std::unique_ptr<game::SolveJob> job = tools::StartBackgroundSolve(request, SKIRMISH_EXE);
    ASSERT_TRUE(job);
    std::vector<double> seen;
    WaitFor(*job, &seen);
    game::SolveResult got = job->Result();
    ASSERT_EQ(got.error, "");
    EXPECT_EQ(got.found, c.wins);
    EXPECT_EQ(got.found, expected.found);
    EXPECT_EQ(got.cost, expected.cost);
    EXPECT_EQ(got.battles, expected.battles);
    EXPECT_EQ(got.exhausted, expected.exhausted);
    EXPECT_EQ(got.health, expected.health);
    EXPECT_FALSE(got.cancelled);
    std::vector<game::SolveUnit> army;
    for (auto& e : expected.army) army.push_back({e.type, e.column});
    EXPECT_EQ(got.army, army);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_DOUBLE_EQ(job->Progress(), 1.0);
  }
  // The budget edit was held in memory only: the file still has the level as written.
  EXPECT_NE(Read("Configs/level.json").find("28"), std::string::npos);
}

TEST_F(BackgroundSolveTest, ACancelStopsAfterTheBattlesUnderWay) {
  for (int jobs : {1, 3}) {
    SCOPED_TRACE(jobs);
    game::SolveRequest request;
    request.battles = 0;
    request.jobs = jobs;
    std::unique_ptr<game::SolveJob> job = tools::StartBackgroundSolve(request, SKIRMISH_EXE);
    ASSERT_TRUE(job);
    job->Cancel();
    WaitFor(*job);
    game::SolveResult got = job->Result();
    ASSERT_EQ(got.error, "");
    EXPECT_TRUE(got.cancelled);
    // Each worker finishes the battle it holds and starts no other.
    EXPECT_LE(got.battles, jobs);
    EXPECT_DOUBLE_EQ(job->Progress(), 1.0);
  }
}

// A cancel in the middle of a long search stops it within the battles under way, not at the end
// of the level (or of a round) however its battles are spread over the workers, and the answer
// is what the battles played found: the search cut at as many by the cap.
TEST_F(BackgroundSolveTest, ACancelMidwayKeepsWhatWasFound) {
  CopyShipped();  // a shipped level: rounds of many long battles
  game::SolveRequest request;
  request.level = static_cast<int>(Tree("Scenes/Build.json").size());
  request.battles = 0;
  request.jobs = 3;
  const tools::SolveReport whole = SolveHere(request);
  ASSERT_EQ(whole.error, "");
  const long cancelAt = 12;
  ASSERT_GT(whole.battles, 10 * cancelAt) << "the level's search should be long";

  auto job = std::make_unique<tools::BackgroundSolve>(request, SKIRMISH_EXE);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (job->BattlesSeen() < cancelAt && !job->Done() && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  job->Cancel();
  WaitFor(*job);
  const game::SolveResult got = job->Result();
  ASSERT_EQ(got.error, "");
  EXPECT_TRUE(got.cancelled);
  EXPECT_GE(got.battles, cancelAt);
  EXPECT_LT(got.battles, whole.battles / 2) << "the cancel waited for the search";

  request.battles = got.battles;
  const tools::SolveReport capped = SolveHere(request);
  EXPECT_EQ(got.found, capped.found);
  EXPECT_EQ(got.cost, capped.cost);
  std::vector<game::SolveUnit> army;
  for (auto& e : capped.army) army.push_back({e.type, e.column});
  EXPECT_EQ(got.army, army);
}

TEST_F(BackgroundSolveTest, ASearchThatCannotRunSaysWhy) {
  struct Case {
    const char* program;
    int level;
    const char* error;
  };
  const Case cases[] = {
      {SKIRMISH_EXE, 2, "there is no level 2"},
      {"/nonexistent/skirmish", 1, "cannot start the search"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    game::SolveRequest request;
    request.level = c.level;
    tools::BackgroundSolve job(request, c.program);
    WaitFor(job);
    EXPECT_NE(job.Result().error.find(c.error), std::string::npos) << job.Result().error;
  }
}

TEST_F(BackgroundSolveTest, DroppingARunningJobStopsIt) {
  game::SolveRequest request;
  request.battles = 0;
  request.jobs = 1;
  std::unique_ptr<game::SolveJob> job = tools::StartBackgroundSolve(request, SKIRMISH_EXE);
  ASSERT_TRUE(job);
  job.reset();  // cancels and waits: no process or thread is left behind
}

}  // namespace
