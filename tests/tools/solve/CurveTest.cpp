/*
 * Checks the rule that the share of random armies winning a level falls along the campaign. The
 * rule first gets percentages written by hand, with no battle played, then the shipped levels as
 * measured by battles. Either way the rows go through CurveTrend as a whole list before
 * CurveProblems judges them. The shipped rows are measured once and copied for every planted
 * level, so only the altered level is played again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/ToolAssets.h"
#include "tools/play/BattlePool.h"
#include "tools/play/BattleRunner.h"
#include "tools/solve/Curve.h"

namespace {

// Levels are numbered by position from 1, and 100 tries make wins equal the percentage: a seventh
// entry of 95 becomes level 7 with 95 wins of 100.
std::vector<tools::CurveRow> Rows(const std::vector<int>& percents) {
  std::vector<tools::CurveRow> rows;
  for (int p : percents) {
    tools::CurveRow row;
    row.level = static_cast<int>(rows.size()) + 1;
    row.wins = p;
    row.tries = 100;
    rows.push_back(row);
  }
  tools::CurveTrend(rows);
  return rows;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (auto& l : lines) out += l + "\n";
  return out;
}

// The rule on made-up shares: what it lets through and what it names.
TEST(CurveRuleTest, NamesTheLevelOutOfLineAndAPartThatDoesNotFall) {
  struct Case {
    const char* what;
    std::vector<int> percents;
    std::string problem;  // the start of the one problem expected; "" for none
  };
  // In the last case no level jumps far, but the final three shares, 30, 35 and 35, average more
  // than the 30, 30 and 30 before them.
  const std::vector<Case> cases = {
      {"a noisy fall", {95, 60, 55, 40, 50, 30, 38, 30, 25, 28, 20, 15}, ""},
      {"the tutorial may be won by anyone", {100, 100, 40, 42, 38, 36, 30, 30, 25, 20, 18, 15}, ""},
      {"one level far easier than those around it",
       {90, 70, 55, 50, 45, 40, 95, 20, 15, 12, 10, 8},
       "level 7: 95% of random armies win, 55% above"},
      {"one level far harder",
       {90, 70, 55, 50, 45, 40, 35, 0, 30, 20, 18, 15},
       "level 8: 0% of random armies win, 30% below"},
      {"a last part easier than the one before",
       {90, 80, 70, 60, 50, 40, 30, 30, 30, 30, 35, 35},
       "part 4 of 4 of the campaign"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> problems = tools::CurveProblems(Rows(c.percents));
    if (c.problem.empty()) {
      EXPECT_TRUE(problems.empty()) << Joined(problems);
    } else {
      ASSERT_EQ(problems.size(), 1u) << Joined(problems);
      // rfind with position 0 can match only at the start, so this is a prefix check and the rest
      // of the wording is free to change.
      EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << problems[0];
    }
  }
}

class CurveTest : public testsupport::ToolAssetsTest {
 protected:
  // Every level's row, played on a fresh runner so the copy's files as they stand now count.
  std::vector<tools::CurveRow> Measure(const std::vector<int>& levels) {
    tools::BattleRunner runner;
    EXPECT_EQ(runner.StartError(), "");
    tools::BattlePool pool(runner, 4, 600);
    std::vector<tools::CurveRow> rows;
    for (int level : levels) {
      std::string error;
      // A failed measurement is reported but its row is kept, so rows stay one per level in the
      // order asked.
      rows.push_back(tools::MeasureCurveRow(pool, level, 24, error));
      EXPECT_EQ(error, "") << "level " << level;
    }
    return rows;
  }
};

// The shipped campaign holds its curve, and a level planted out of line (its budget changed
// until random armies win it far more or far less often) breaks it, named.
TEST_F(CurveTest, TheShippedCurveHoldsAndALevelPlantedOutOfLineBreaksIt) {
  // This runner is a temporary, gone at the end of the line, before Measure starts its own.
  const int levels = tools::BattleRunner().LevelCount();
  std::vector<int> all;
  for (int level = 1; level <= levels; ++level) all.push_back(level);
  std::vector<tools::CurveRow> shipped = Measure(all);
  ASSERT_EQ(shipped.size(), static_cast<size_t>(levels));
  tools::CurveTrend(shipped);
  EXPECT_TRUE(tools::CurveProblems(shipped).empty()) << tools::CurveText(shipped);

  struct Plant {
    const char* what;
    int level;
    double budget;  // times the level's own
  };
  const std::vector<Plant> plants = {
      {"far easier: a budget of three times the level's", 30, 3.0},
      {"far harder: half the budget", 5, 0.5},
  };
  for (const Plant& p : plants) {
    SCOPED_TRACE(p.what);
    // The level indexes both the JSON list and the rows below, so a shorter campaign has to stop
    // the test here.
    ASSERT_LE(p.level, levels) << "the campaign is shorter than the level planted";
    CopyShipped();
    EditJson("Configs/level.json", [&](Json::Value& list) {
      Json::Value& entry = list[p.level - 1];
      // The cast drops the fraction: half of 25 becomes 12.
      entry["money"] = static_cast<int>(entry["money"].asInt() * p.budget);
    });
    std::vector<tools::CurveRow> planted = shipped;
    planted[p.level - 1] = Measure({p.level}).front();
    // The copied rows still carry the trend of the unaltered campaign, so it is worked out again
    // with the new row in place.
    tools::CurveTrend(planted);
    std::vector<std::string> problems = tools::CurveProblems(planted);
    // The colon ends the number, so "level 5:" does not match a problem about level 50.
    const std::string name = "level " + std::to_string(p.level) + ":";
    ASSERT_FALSE(problems.empty()) << tools::CurveText(planted);
    EXPECT_EQ(problems.front().rfind(name, 0), 0u) << Joined(problems);
  }
}

}  // namespace
