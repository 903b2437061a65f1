// Battles between random armies on random fields (heights, water, tile sizes, walking speeds),
// the same ones on every run: each ends, no unit turn ends twice, and on every frame the column
// counts follow the units. SKIRMISH_BATTLE_SEEDS sets how many to play (for longer soaks).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "game/battle/BattleFixture.h"

namespace {

using battletest::BattleTest;
using battletest::MapSpec;
using battletest::Placed;
using game::TeamEnum;

class RandomBattlesTest : public BattleTest {};

TEST_F(RandomBattlesTest, EndAndKeepTheirCounts) {
  const char* types[] = {"Foot", "Brute", "Bowman", "Rider", "Bomber", "Skirm", "Ranger", "Guard", "Smasher"};
  const float tiles[] = {1.0f, 1.5f, 3.0f};
  int seeds = 40;
  if (const char* n = std::getenv("SKIRMISH_BATTLE_SEEDS")) seeds = std::atoi(n);
  for (int seed = 1; seed <= seeds; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(static_cast<unsigned>(seed));
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    Restart(Options());
    SetUp();
    MapSpec map{61, {}, {}, tiles[pick(3)]};
    std::vector<int> free;
    for (int i = 0; i < map.columns; ++i) {
      int r = pick(10);
      if (r == 0)
        map.blocked.push_back(i);
      else
        free.push_back(i);
      if (r > 0 && r < 4) map.heights[i] = pick(3);
    }
    std::shuffle(free.begin(), free.end(), rng);
    std::vector<Placed> units;
    const int n = 2 + pick(10);
    for (int k = 0; k < n; ++k)
      units.push_back(
          {types[pick(9)], free[static_cast<size_t>(k)], k % 2 ? TeamEnum::Ally : TeamEnum::Enemy});
    Load(map, units);
    for (game::Unit* u : Units()) u->moveSpeed = 0.5f + static_cast<float>(pick(6)) * 0.5f;
    Gm().StartGame();
    ASSERT_TRUE(RunChecked([&] { return Gm().Over(); }, 1200));
    EXPECT_EQ(watch.overlapping, 0);
  }
}

}  // namespace
