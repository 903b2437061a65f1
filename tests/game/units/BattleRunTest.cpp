// Whole battles on small maps: they end, and the map's counts follow the units on every frame.
#include <gtest/gtest.h>

#include "game/battle/BattleFixture.h"
#include "platform/host/Log.h"

namespace {

using battletest::BattleTest;
using battletest::MapSpec;
using battletest::Placed;
using game::TeamEnum;

// Plays three fixed battles to their end, one frame at a time, and compares the map's counts with
// the units after each frame once the first turn has begun. Each case gets a fresh runtime, map
// and armies, and a case fails if its battle outlasts the frame limit.
class BattleRunTest : public BattleTest {};

struct ArmyCase {
  const char* name;
  MapSpec map;
  std::vector<Placed> units;
};

TEST_F(BattleRunTest, BattlesEndAndCountsFollowTheUnits) {
  const ArmyCase cases[] = {
      {"melee against melee", {}, {{"Foot", 7}, {"Foot", 13, TeamEnum::Ally}}},
      {"archers against a rider",
       {},
       {{"Rider", 9}, {"Bowman", 15, TeamEnum::Ally}, {"Bowman", 16, TeamEnum::Ally}}},
      {"mixed on heights",
       {37, {{0, 1}, {1, 1}, {2, 2}, {3, 1}, {8, 1}}, {5}},
       {{"Foot", 19},
        {"Bowman", 20},
        {"Bomber", 21},
        {"Rider", 30, TeamEnum::Ally},
        {"Guard", 28, TeamEnum::Ally},
        {"Skirm", 27, TeamEnum::Ally},
        {"Ranger", 26, TeamEnum::Ally}}},
  };
  for (const ArmyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework calls SetUp once per test, so each further case must restart and set up by
    // hand.
    Restart(Options());
    SetUp();
    Load(c.map, c.units);
    Gm().StartGame();
    bool ended = false;
    // At most 18000 frames, so a battle that never ends fails instead of hanging.
    for (int frame = 0; frame < 60 * 300 && !ended; ++frame) {
      driver->Step();
      if (Gm().turn >= 1) {
        ASSERT_TRUE(battletest::BlocksFollowUnits(Gm())) << "at " << rt->GetTime().time;
      }
      // Read after the check, so the last frame is checked too.
      ended = Gm().Over();
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(watch.overlapping, 0);
    std::printf("%s: %.2f s, %d turns, won %d\n", c.name, rt->GetTime().time, Gm().turn, Gm().Won());
  }
}

}  // namespace
