// Battles in which nobody can reach anybody: they end as a loss at the end of the first turn,
// and long runs of unit turns that end at once go on over several frames.
#include <gtest/gtest.h>

#include <map>

#include "game/battle/BattleFixture.h"
#include "game/map/MapFixture.h"
#include "platform/host/Log.h"
#include "support/PopupSpy.h"

namespace {

using battletest::BattleTest;
using battletest::MapSpec;
using battletest::Placed;
using game::TeamEnum;

constexpr TeamEnum A = TeamEnum::Ally;
constexpr const char* kStalemate = "stalemate in turn 1: no unit can reach an enemy; the battle is lost";

using StalemateTest = BattleTest;

struct IslandCase {
  const char* name;
  std::vector<Placed> units;
  bool stalemate;
};

TEST_F(StalemateTest, NobodyReachingAnybodyEndsTheBattleAsALoss) {
  // Ring 1 is water: the centre is an island.
  const MapSpec islands{19, {}, {1, 2, 3, 4, 5, 6}};
  const IslandCase cases[] = {
      {"melee on both sides", {{"Foot", 0, A}, {"Foot", 7}, {"Foot", 13}}, true},
      {"a shooter reaches over the water", {{"Bowman", 0, A}, {"Foot", 7}, {"Foot", 13}}, false},
  };
  for (const IslandCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart(Options());
    SetUp();
    testsupport::PopupSpy spy(*rt, {"PopupGameEnd"});
    Load(islands, c.units);
    host::LogCapture log;
    Gm().StartGame();
    ASSERT_TRUE(RunChecked([&] { return Gm().Over(); }, 120));
    EXPECT_EQ(Gm().Stalemate(), c.stalemate);
    EXPECT_EQ(log.Count(kStalemate), c.stalemate ? 1 : 0);
    if (!c.stalemate) {
      EXPECT_TRUE(Gm().Won());
      continue;
    }
    EXPECT_FALSE(Gm().Won());
    EXPECT_EQ(Gm().turn, 1);
    // Each unit had its one turn, all in the frame the battle began.
    ASSERT_EQ(watch.turns.size(), 3u);
    for (auto& t : watch.turns) {
      EXPECT_EQ(t.target, 0);
      EXPECT_EQ(t.frame, watch.turns[0].frame);
    }
    EXPECT_EQ(rt->GetTime().frameCount, watch.turns[0].frame);
    // The player sees it as a lost battle.
    driver->RunFor(2.05);
    ASSERT_EQ(spy.opened.size(), 1u);
    EXPECT_EQ(game::ArgOr(spy.opened[0].args, 0, true), false);
  }
}

TEST_F(StalemateTest, ALongRunOfTurnsThatEndAtOnceGoesOnInTheNextFrames) {
  // Rings 0 to 7; a band of water down the middle (|x| <= 0.5), the allies west of it and the
  // enemies east, 40 a side, none able to reach the other side.
  const int count = maptest::ColumnsInRings(7);
  MapSpec map{count, {}, {}};
  std::vector<int> west, east;
  for (int i = 0; i < count; ++i) {
    maptest::Axial a = maptest::AxialOf(i);
    const double x = a.q + 0.5 * a.r;
    (x < -0.6 ? west : x > 0.6 ? east : map.blocked).push_back(i);
  }
  ASSERT_GE(west.size(), 40u);
  ASSERT_GE(east.size(), 40u);
  std::vector<Placed> units;
  for (int i = 0; i < 40; ++i) {
    units.push_back({"Foot", west[static_cast<size_t>(i)], A});
    units.push_back({"Foot", east[static_cast<size_t>(i)]});
  }
  Load(map, units);
  host::LogCapture log;
  Gm().StartGame();
  ASSERT_TRUE(driver->RunUntil([&] { return Gm().Over(); }, 10, 60));
  EXPECT_TRUE(Gm().Stalemate());
  EXPECT_EQ(log.Count(kStalemate), 1);
  ASSERT_EQ(watch.turns.size(), 80u);
  std::map<long, int> perFrame;
  for (auto& t : watch.turns) perFrame[t.frame] += 1;
  for (auto& [frame, n] : perFrame) EXPECT_LE(n, game::GameManager::kMaxTurnChain) << frame;
  EXPECT_GE(perFrame.size(), static_cast<size_t>((80 + game::GameManager::kMaxTurnChain - 1) /
                                                 game::GameManager::kMaxTurnChain));
  EXPECT_EQ(watch.overlapping, 0);
}

}  // namespace
