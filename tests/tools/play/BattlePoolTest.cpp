/*
 * Plays five armies on a small level in order to get the expected results, then hands the same
 * battles to pools of one and three workers. Give takes a battle with a tag while a worker is
 * free, and Collect returns one ended battle with its tag. Battles may end in any order, so
 * results are matched by tag.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tools/SmallLevel.h"
#include "tools/ToolAssets.h"
#include "tools/play/BattlePool.h"
#include "tools/play/BattleRunner.h"

namespace {

class BattlePoolTest : public testsupport::ToolAssetsTest {
 protected:
  void SetUp() override {
    ToolAssetsTest::SetUp();
    // The build list, scene and level table are replaced together, so level 1 is the small level
    // throughout.
    Write("Scenes/Build.json", R"(["small.json"])");
    Write("Scenes/small.json", testsupport::kSmallLevel);
    Write("Configs/level.json", testsupport::kSmallLevelTable);
  }
};

// Battles handed out one at a time come back with the tags they were given, each with the result
// the same battle has when played in order, whoever played it.
TEST_F(BattlePoolTest, BattlesGivenOneAtATimeComeBackUnderTheirTags) {
  tools::BattleRunner runner;
  const std::vector<std::vector<tools::ArmyEntry>> armies = {
      {{"Swordsman", 16}, {"Swordsman", 17}}, {{"Archer", 16}, {"Archer", 18}},
      {{"Spearman", 17}, {"Archer", 18}},     {{"Swordsman", 18}},
      {{"Spearman", 16}, {"Swordsman", 18}},
  };
  std::vector<tools::BattleJob> jobs;
  for (auto& a : armies) jobs.push_back({1, a, -1});
  tools::BattlePool inOrder(runner, 1, 600);
  const std::vector<tools::BattleResult> expected = inOrder.Play(jobs, [](size_t) { return true; });
  ASSERT_EQ(expected.size(), jobs.size());
  // With only wins or only losses, comparing won further down could not reveal swapped results.
  ASSERT_TRUE(std::any_of(expected.begin(), expected.end(), [](auto& r) { return r.won; }));
  ASSERT_TRUE(std::any_of(expected.begin(), expected.end(), [](auto& r) { return !r.won; }));

  for (int workers : {1, 3}) {
    SCOPED_TRACE(workers);
    tools::BattlePool pool(runner, workers, 600);
    EXPECT_FALSE(pool.Collect()) << "nothing under way";
    std::map<long, tools::BattleResult> got;
    size_t next = 0;
    while (got.size() < jobs.size()) {
      // Tags apart from the positions: 100, 101, ...
      for (; next < jobs.size() && pool.Free() > 0; ++next)
        ASSERT_TRUE(pool.Give(100 + static_cast<long>(next), jobs[next]));
      // Holds after each refill: a worker is either free or playing. With 3 workers and 5 jobs,
      // three go out at first and one more follows each result.
      EXPECT_EQ(pool.Free() + pool.UnderWay(), workers);
      auto ended = pool.Collect();
      ASSERT_TRUE(ended) << pool.Error();
      // emplace does not overwrite, so its second is false if a tag comes back twice.
      EXPECT_TRUE(got.emplace(ended->first, ended->second).second) << "tag " << ended->first << " twice";
    }
    EXPECT_EQ(pool.UnderWay(), 0);
    EXPECT_FALSE(pool.Collect());
    for (size_t i = 0; i < jobs.size(); ++i) {
      const tools::BattleResult& r = got.at(100 + static_cast<long>(i));
      EXPECT_EQ(r.error, "");
      EXPECT_EQ(r.won, expected[i].won) << i;
      EXPECT_EQ(r.turns, expected[i].turns) << i;
      EXPECT_DOUBLE_EQ(r.health, expected[i].health) << i;
    }
  }
}

}  // namespace
