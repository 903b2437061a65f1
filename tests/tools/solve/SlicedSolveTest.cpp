/*
 * Holds the search that advances one Step call at a time to the answer of the search that plays on
 * a battle pool. One helper turns a request into options for SolveLevel; the other steps a
 * SlicedSolve and reads the lines it returns, progress after progress, until an answer comes. The
 * tests compare the two for whole, capped and cancelled searches, then look at requests that
 * cannot run. A request's texts stand in for asset files during its search and must be gone
 * afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/host/Assets.h"
#include "tools/SmallLevel.h"
#include "tools/ToolAssets.h"
#include "tools/play/ArmySearch.h"
#include "tools/play/BattlePool.h"
#include "tools/play/BattleRunner.h"
#include "tools/play/Progress.h"
#include "tools/solve/SlicedSolve.h"
#include "tools/solve/Solve.h"
#include "tools/solve/SolveMessages.h"

namespace {

class SlicedSolveTest : public testsupport::ToolAssetsTest {
 protected:
  // The build list names a single scene, so level 1 is the small one and there is no level 2,
  // which the test of failing requests relies on.
  void UseSmallLevel() {
    Write("Scenes/Build.json", R"(["small.json"])");
    Write("Scenes/small.json", testsupport::kSmallLevel);
    Write("Configs/level.json", testsupport::kSmallLevelTable);
  }

  // The desktop's search of the same request: `solve` on worker processes.
  static tools::SolveReport SolveOnWorkers(const game::SolveRequest& request, int jobs) {
    // The texts go in before the runner is made, so it starts on the edited files. They are set
    // through a static call and outlive this function unless cleared, hence the empty set before
    // the return.
    host::Assets::SetTexts(request.texts);
    tools::BattleRunner runner;
    tools::BattlePool pool(runner, jobs, 600);
    tools::Progress quiet("solve", true);
    tools::SolveOptions o;
    o.level = request.level;
    o.budget = request.budget;
    o.seed = request.seed;
    o.battles = request.battles;
    o.objective = request.byHealth ? tools::Objective::Health : tools::Objective::Cost;
    // Seconds on the steady clock, two minutes ahead. The battle cap or the end of the search
    // should come first, as an answer cut by time would differ from one machine to the next.
    const double deadline =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count() + 120;
    tools::SolveReport report = tools::SolveLevel(pool, o, request.level, deadline, quiet);
    host::Assets::SetTexts({});
    return report;
  }

  // Steps the sliced search one battle a slice, as the worker's messages would, to its answer;
  // the progress lines on the way go to `shares`. `cancelAfter` > 0 cancels after that many.
  static game::SolveResult Sliced(const game::SolveRequest& request, std::vector<double>* shares = nullptr,
                                  long cancelAfter = 0) {
    tools::SlicedSolve search(request);
    game::SolveResult result;
    // The bound turns a search that never answers into a failed test instead of a hang.
    for (int step = 0; step < 100000; ++step) {
      // The cancel comes before the step: with cancelAfter at 5, steps 0 to 4 play five battles
      // and the sixth call returns the answer.
      if (cancelAfter > 0 && step == cancelAfter) search.Cancel();
      // A slice of no time still plays one battle, so the search moves on at every call and the
      // count below can be exact.
      const std::string line = search.Step(0);
      double share = 0;
      long battles = 0;
      if (tools::ReadProgressLine(line, share, battles)) {
        EXPECT_EQ(battles, step + 1) << "one battle a slice";
        if (shares) shares->push_back(share);
        continue;
      }
      // Whatever is not progress has to be the answer. These checks are EXPECT because gtest's
      // ASSERT needs a function that returns void.
      EXPECT_TRUE(tools::ReadAnswerLine(line, result)) << line;
      EXPECT_TRUE(search.Done());
      return result;
    }
    ADD_FAILURE() << "the sliced search never answered";
    return result;
  }

  // Puts the report's entries into the unit type of the sliced result, so that two armies compare
  // with ==, order included.
  static std::vector<game::SolveUnit> Army(const tools::SolveReport& r) {
    std::vector<game::SolveUnit> army;
    for (auto& e : r.army) army.push_back({e.type, e.column});
    return army;
  }
};

TEST_F(SlicedSolveTest, FindsTheArmyTheDesktopFindsUnderTheSameCap) {
  struct Case {
    const char* name;
    bool small;  // the small level, else the shipped levels
    int level;
    int budget;
    long battles;
    std::map<std::string, std::string> texts;
    bool byHealth = false;  // the par's search
  };
  // A battles value of 0 sets no cap: the first case searches to the end with it, while the second
  // stops at 4.
  const Case cases[] = {
      {"searched to the end", true, 1, -1, 0, {}},
      {"cut short by the battle cap", true, 1, -1, 4, {}},
      {"an unsaved edit of the budget",
       true,
       1,
       -1,
       0,
       {{"Configs/level.json", R"([{ "money": 10, "units": ["Archer", "Swordsman"] }])"}}},
      // Rounds past the first are chosen from the cheapest win before them.
      {"a shipped level over three rounds", false, 13, 100, 600, {}},
      {"a shipped level's par", false, 2, -1, 600, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CopyShipped();
    if (c.small) UseSmallLevel();
    game::SolveRequest request;
    request.level = c.level;
    request.budget = c.budget;
    request.battles = c.battles;
    request.texts = c.texts;
    request.byHealth = c.byHealth;
    const tools::SolveReport desktop = SolveOnWorkers(request, 2);
    ASSERT_EQ(desktop.error, "");
    // Checks that the shipped cases test what they are meant to: more battles than two full rounds
    // means a third one began, and without a win there would be no army to compare.
    if (!c.small) {
      ASSERT_GT(desktop.battles, 2 * static_cast<long>(tools::ArmySearch::ROUND));
      ASSERT_TRUE(desktop.found);
    }

    std::vector<double> shares;
    const game::SolveResult got = Sliced(request, &shares);
    ASSERT_EQ(got.error, "");
    EXPECT_EQ(got.found, desktop.found);
    EXPECT_EQ(got.cost, desktop.cost);
    EXPECT_EQ(got.army, Army(desktop));
    EXPECT_EQ(got.battles, desktop.battles);
    EXPECT_EQ(got.exhausted, desktop.exhausted);
    EXPECT_EQ(got.health, desktop.health);
    EXPECT_FALSE(got.cancelled);
    // Progress may stand still between two battles but must not go back.
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    // The request's texts were for the search alone.
    EXPECT_EQ(host::Assets::ReadText("Configs/level.json"), Read("Configs/level.json"));
  }
}

TEST_F(SlicedSolveTest, ACancelKeepsWhatTheBattlesPlayedFound) {
  UseSmallLevel();
  // Each count has to be smaller than the whole search needs, or the answer would come before the
  // cancel.
  for (long after : {1L, 5L, 12L}) {
    SCOPED_TRACE(after);
    game::SolveRequest request;
    // With no cap, only the cancel can end this search early.
    request.battles = 0;
    const game::SolveResult got = Sliced(request, nullptr, after);
    ASSERT_EQ(got.error, "");
    EXPECT_TRUE(got.cancelled);
    EXPECT_EQ(got.battles, after) << "no battle starts after the cancel";
    // What the same battles found: the search cut at that many by the cap.
    request.battles = after;
    const tools::SolveReport capped = SolveOnWorkers(request, 1);
    EXPECT_EQ(got.found, capped.found);
    EXPECT_EQ(got.cost, capped.cost);
    EXPECT_EQ(got.army, Army(capped));
  }
}

TEST_F(SlicedSolveTest, ASearchThatCannotRunSaysWhy) {
  UseSmallLevel();
  struct Case {
    const char* name;
    int level;
    std::map<std::string, std::string> texts;
    const char* error;
  };
  const Case cases[] = {
      {"no such level", 2, {}, "there is no level 2"},
      {"an edit that does not read", 1, {{"Scenes/small.json", "{ \"map\": "}}, "small.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::SolveRequest request;
    request.level = c.level;
    request.texts = c.texts;
    tools::SlicedSolve search(request);
    game::SolveResult got;
    // The very first step gives the reason as an answer line, with no progress line before it.
    ASSERT_TRUE(tools::ReadAnswerLine(search.Step(1), got));
    EXPECT_NE(got.error.find(c.error), std::string::npos) << got.error;
    EXPECT_TRUE(search.Done());
    // A failed search counts as complete, so a share shown to the user does not stop partway.
    EXPECT_DOUBLE_EQ(search.Share(), 1.0);
  }
}

}  // namespace
