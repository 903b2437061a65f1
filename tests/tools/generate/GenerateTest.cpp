/*
 * Checks generated levels from the cheapest part to the dearest. The shaped map is tested alone
 * over many seeds, then requests that must be refused before a battle, then whole levels. A whole
 * level is written as text, read back, saved into a copy of the resources, checked and solved
 * again, and its share of random wins is compared with the difficulty asked for. The last test
 * compares the file text across repeated runs and worker counts.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <deque>

#include "game/map/MapCells.h"
#include "platform/host/Assets.h"
#include "tools/ToolAssets.h"
#include "tools/check/Check.h"
#include "tools/editor/LevelFiles.h"
#include "tools/generate/Generate.h"
#include "tools/generate/MapShaper.h"
#include "tools/play/BattlePool.h"
#include "tools/play/BattleRunner.h"
#include "tools/play/Progress.h"
#include "tools/solve/Solve.h"

namespace {

using tools::generate::GenerateOptions;

// Leaves jobs at its default. An empty units list leaves the choice of types to the generator.
GenerateOptions Request(std::uint64_t seed, int rings, double difficulty,
                        std::vector<std::string> units = {}) {
  GenerateOptions o;
  o.seed = seed;
  o.rings = rings;
  o.difficulty = difficulty;
  o.units = std::move(units);
  return o;
}

class GenerateTest : public testsupport::ToolAssetsTest {
 protected:
  // Saves `level` into the copied resources as the editor saves a new level; its number.
  int SaveAsNewLevel(const game::editor::EditLevel& level) {
    // -1 asks for the texts of a new level rather than of an existing one.
    game::editor::LevelTexts saved = game::editor::SavedTexts(level, -1);
    EXPECT_EQ(saved.error, "");
    for (const auto& [path, text] : saved.texts) Write(path, text);
    // SavedTexts counts levels from 0 while SolveLevel counts from 1, hence the added one.
    return saved.number + 1;
  }
};

// The map alone, over every size and many seeds: no battle is played.
TEST(MapShaperTest, EveryColumnButWaterIsReachedFromThePlayersSideBySteps) {
  for (int rings = tools::generate::MIN_RINGS; rings <= 9; ++rings)
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(testing::Message() << rings << " rings, seed " << seed);
      tools::generate::GenRandom rng(seed);
      tools::generate::ShapedMap shaped = tools::generate::ShapeMap(rng, rings);
      const game::editor::EditLevel& level = shaped.level;
      const int n = static_cast<int>(level.columns.size());
      ASSERT_EQ(n, game::ColumnsOfRings(rings));
      // water marks the columns nobody can enter, seen those the flood below has reached.
      std::vector<bool> water(level.columns.size()), seen(level.columns.size());
      std::deque<int> open;
      for (int i = 0; i < n; ++i) {
        const game::editor::GroundKind* kind = level.Kind(level.columns[static_cast<size_t>(i)].kind);
        ASSERT_NE(kind, nullptr);
        water[static_cast<size_t>(i)] = kind->blocked;
        // The player places on their two rows, and only there.
        const bool theirs = game::CellOfIndex(i).r <= -(rings - 1);
        // Rows run from -rings to rings, so with 5 rings the test r <= -4 takes exactly rows -5
        // and -4.
        EXPECT_EQ(kind->dropable, theirs) << "column " << i;
        if (theirs) {
          EXPECT_FALSE(kind->blocked) << "column " << i;
          seen[static_cast<size_t>(i)] = true;
          // Every column of the player's side is a start of the flood, so a column counts as
          // reached if any of them leads to it.
          open.push_back(i);
        }
        // Neighbours differ by one step of height at most, water included. This is why the flood
        // below can ignore heights and look at water alone.
        for (int next : game::AdjacentColumns(i, n))
          EXPECT_LE(std::abs(level.columns[static_cast<size_t>(i)].height -
                             level.columns[static_cast<size_t>(next)].height),
                    1)
              << "between columns " << i << " and " << next;
      }
      // A breadth-first flood. Columns are marked when queued, not when taken out, so each enters
      // the queue once at most and the loop ends.
      while (!open.empty()) {
        const int c = open.front();
        open.pop_front();
        for (int next : game::AdjacentColumns(c, n))
          if (!seen[static_cast<size_t>(next)] && !water[static_cast<size_t>(next)])
            seen[static_cast<size_t>(next)] = true, open.push_back(next);
      }
      for (int i = 0; i < n; ++i)
        EXPECT_TRUE(water[static_cast<size_t>(i)] || seen[static_cast<size_t>(i)])
            << "column " << i << " is cut off";
      // The enemy needs enough room as well: with 5 rings at least 7 columns, all beyond the
      // middle row, where r is 1 or more.
      EXPECT_GE(shaped.enemySide.size(), static_cast<size_t>(rings + 2));
      for (int c : shaped.enemySide) EXPECT_GE(game::CellOfIndex(c).r, 1);
    }
}

TEST_F(GenerateTest, RequestsNoTryCanMeetAreRefusedBeforeAnyBattle) {
  // Never used by name, but it has to come before the loop: the cases that name units are looked
  // up among the types it loads.
  tools::BattleRunner boot;  // the unit types
  // The bad values sit just outside the limits, such as 2 and 16 for 3 to 15. NaN needs its own
  // case because every ordered comparison with it is false, so testing for "below 0 or above 1"
  // would accept it.
  const struct {
    GenerateOptions request;
    const char* says;
  } cases[] = {
      {Request(1, 2, 0.5), "3 to 15 rings"},
      {Request(1, 16, 0.5), "3 to 15 rings"},
      {Request(1, 5, -0.01), "from 0 (easiest) to 1"},
      {Request(1, 5, 1.01), "from 0 (easiest) to 1"},
      {Request(1, 5, std::nan("")), "from 0 (easiest) to 1"},
      {Request(1, 5, 0.5, {"Swordsman", "Wizard"}), "no unit type \"Wizard\""},
      {Request(1, 5, 0.5, {"Swordsman", ""}), "no unit type \"\""},
      {Request(1, 5, 0.5, {"Archer", "Archer"}), "\"Archer\" is named twice"},
  };
  for (const auto& c : cases)
    EXPECT_NE(tools::generate::RequestProblem(c.request).find(c.says), std::string::npos) << c.says;
  // The upper end of the difficulty is allowed, and an empty string means there is no problem.
  EXPECT_EQ(tools::generate::RequestProblem(Request(1, 5, 1, {"Knight"})), "");
}

// A few seeds, sizes and difficulties: each level reads back from its file, passes the check
// once saved, is won by the search and rates as asked when `solve --all` rates it.
TEST_F(GenerateTest, LevelsPassTheCheckAreWonAndLandOnTheDifficulty) {
  const GenerateOptions requests[] = {
      Request(11, 3, 0.2),
      Request(12, 4, 0.6, {"Swordsman", "Archer"}),
      Request(13, 5, 0.9),
  };
  std::string previous;
  for (const GenerateOptions& request : requests) {
    SCOPED_TRACE(testing::Message() << "seed " << request.seed);
    // Drops the level saved by the previous request, so each one is numbered and checked against
    // the shipped levels alone.
    CopyShipped();
    tools::generate::GeneratedLevel made = tools::generate::GenerateLevel(request);
    ASSERT_EQ(made.error, "");
    ASSERT_TRUE(made.found) << made.failure;
    const game::editor::EditLevel& level = made.level;
    EXPECT_EQ(level.Rings(), request.rings);
    // Only a request that names its units can be compared, since with an empty list the generator
    // picks them.
    if (!request.units.empty()) {
      EXPECT_EQ(level.entry.units, request.units);
    }
    ASSERT_TRUE(level.entry.par);

    const std::string text = tools::generate::GeneratedFileText(level);
    EXPECT_NE(text, previous) << "another seed gave the same level";
    previous = text;
    // Reading the text and writing it again must give the same bytes, so nothing the file holds is
    // lost or reordered on the way. Money and units are also compared directly, which would show a
    // value that the writer itself leaves out.
    game::editor::EditLevel reread = tools::generate::ReadGeneratedFile(text, "generated");
    EXPECT_EQ(tools::generate::GeneratedFileText(reread), text);
    EXPECT_EQ(reread.entry.money, level.entry.money);
    EXPECT_EQ(reread.entry.units, level.entry.units);

    const int number = SaveAsNewLevel(level);
    tools::AssetCheck check;
    tools::AssetCatalog catalog;
    tools::CheckConfigs(check, catalog);
    tools::CheckLevels(check, catalog);
    tools::CheckPars(check, catalog);  // the par replayed keeps the health written
    for (const tools::Problem& p : check.Problems()) ADD_FAILURE() << p.Text();

    tools::BattleRunner runner;
    tools::BattlePool pool(runner, 1, 600);
    tools::Progress quiet("solve", true);
    tools::SolveOptions o;
    o.all = true;  // with the random armies of the rating
    o.battles = 480;
    const double now =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    // The deadline is a point on the steady clock in seconds, not a duration, so 600 seconds are
    // added to the present reading.
    tools::SolveReport report = tools::SolveLevel(pool, o, number, now + 600, quiet);
    ASSERT_EQ(report.error, "");
    EXPECT_TRUE(report.found);
    // The generator's count of wins can be compared with this one only if both come from the same
    // number of tries.
    ASSERT_EQ(report.randomTries, 24);
    EXPECT_EQ(report.randomWins, made.randomWins);
    // The cast keeps the division from dropping the fraction: 6 wins of 24 give 0.25, where whole
    // numbers would give 0.
    EXPECT_NEAR(static_cast<double>(report.randomWins) / report.randomTries,
                tools::generate::TargetShare(request.difficulty), tools::generate::SHARE_TOLERANCE);
  }
}

TEST_F(GenerateTest, TheSameRequestGivesTheSameFileWhateverTheWorkerCount) {
  GenerateOptions request = Request(21, 4, 0.5);
  const auto one = tools::generate::GenerateLevel(request);
  ASSERT_TRUE(one.found) << one.error << one.failure;
  // A second run in the same process shows that the first left nothing behind that changes the
  // outcome.
  const auto again = tools::generate::GenerateLevel(request);
  request.jobs = 3;
  const auto three = tools::generate::GenerateLevel(request);
  // Checked first because the texts of levels that were not found would say nothing when they
  // agree.
  ASSERT_TRUE(again.found && three.found);
  const std::string text = tools::generate::GeneratedFileText(one.level);
  EXPECT_EQ(tools::generate::GeneratedFileText(again.level), text);
  EXPECT_EQ(tools::generate::GeneratedFileText(three.level), text);
}

}  // namespace
