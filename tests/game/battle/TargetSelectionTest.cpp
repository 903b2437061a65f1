// The controller's answers to the units: whom to attack, who stands around, where to withdraw.
// The map is rings 0 to 2 with tile size 1: column 0 is the centre, 1 to 6 ring 1 from +x
// toward +z (1 at x = 1, 4 at x = -1), 7 to 18 ring 2 (7 at x = 2, 11 at (-1, 1.73), 13 at x = -2).
#include <gtest/gtest.h>

#include <functional>

#include "game/battle/BattleFixture.h"

namespace {

using battletest::BattleTest;
using battletest::MapSpec;
using battletest::Placed;
using game::TeamEnum;
using game::Unit;

constexpr TeamEnum A = TeamEnum::Ally;

class TargetSelectionTest : public BattleTest {
 public:
  // Loads the units, gathers the teams, then lets the case adjust them.
  void Prepare(const MapSpec& map, const std::vector<Placed>& units,
               const std::function<void(TargetSelectionTest&)>& tweak) {
    Restart(Options());
    SetUp();
    Load(map, units);
    FormTeams();
    if (tweak) tweak(*this);
  }
  void MoveTo(size_t i, host::Vec3 p) { U(i).Object().SetPosition(p + host::Vec3{0, 0.5f, 0}); }
  void Kill(size_t i) { U(i).died = true; }
  // Index of a unit in scene order, -1 for none.
  int IndexOf(const Unit* u) {
    auto all = Units();
    auto it = std::find(all.begin(), all.end(), u);
    return u && it != all.end() ? static_cast<int>(it - all.begin()) : -1;
  }
};

struct TargetCase {
  const char* name;
  MapSpec map;
  std::vector<Placed> units;  // the asking unit first
  int range;
  std::function<void(TargetSelectionTest&)> tweak;
  int expected;  // index of the chosen unit, -1 for none
};

TEST_F(TargetSelectionTest, FindTargetForUnit) {
  const MapSpec open;
  const MapSpec cutOff{19, {}, {1, 2, 3, 4, 5, 6}};
  const TargetCase cases[] = {
      {"the nearest, whatever the list order", open, {{"Foot", 0, A}, {"Foot", 7}, {"Foot", 1}}, 1000, {}, 2},
      {"equal distance: the weaker",
       open,
       {{"Foot", 0, A}, {"Foot", 1}, {"Foot", 4}},
       1000,
       [](auto& t) { t.U(2).hp = 29; },
       2},
      {"equal distance and health: the first in the list",
       open,
       {{"Foot", 0, A}, {"Foot", 1}, {"Foot", 4}},
       1000,
       {},
       1},
      {"the dead are skipped",
       open,
       {{"Foot", 0, A}, {"Foot", 1}, {"Foot", 7}},
       1000,
       [](auto& t) { t.Kill(1); },
       2},
      {"no living enemy: none", open, {{"Foot", 0, A}, {"Foot", 1}}, 1000, [](auto& t) { t.Kill(1); }, -1},
      {"melee with every enemy cut off: none",
       cutOff,
       {{"Foot", 0, A}, {"Foot", 7}, {"Foot", 13}},
       1000,
       {},
       -1},
      {"ranged in the same place: the nearest",
       cutOff,
       {{"Bowman", 0, A}, {"Foot", 13}, {"Foot", 8}},
       1000,
       {},
       2},
      // Range counts columns; the score counts world distance.
      {"range 1 skips an enemy two columns off, however near it stands",
       open,
       {{"Foot", 0, A}, {"Foot", 7}, {"Foot", 1}},
       1,
       [](auto& t) {
         t.MoveTo(1, {0.3f, 0, 0});
         t.MoveTo(2, {5, 0, 5});
       },
       2},
      {"range 1 with nobody within one column: none",
       open,
       {{"Foot", 0, A}, {"Foot", 7}, {"Foot", 8}},
       1,
       {},
       -1},
      {"range 1 takes an enemy on the unit's own column",
       open,
       {{"Foot", 0, A}, {"Foot", 7}, {"Foot", 0}},
       1,
       [](auto& t) {
         t.MoveTo(2, {0, 0, 0.2f});
       },
       2},
      {"cavalry: an AOE enemy 40 away over a plain one 2 away",
       open,
       {{"Rider", 0, A}, {"Foot", 7}, {"Smasher", 1}},
       1000,
       [](auto& t) {
         t.MoveTo(2, {40, 0, 0});
       },
       2},
      {"cavalry: a ranged enemy 40 away over a plain one 2 away",
       open,
       {{"Rider", 0, A}, {"Foot", 7}, {"Bowman", 1}},
       1000,
       [](auto& t) {
         t.MoveTo(2, {40, 0, 0});
         t.U(2).hp = 30;
       },
       2},
      {"cavalry: 1.001 times the health counts beside the distance",
       open,
       {{"Rider", 0, A}, {"Foot", 1}, {"Foot", 13}},
       1000,
       [](auto& t) {
         t.MoveTo(2, {-20, 0, 0});
         t.U(2).hp = 5;
       },
       2},
      {"without cavalry the same enemies: the nearest",
       open,
       {{"Foot", 0, A}, {"Foot", 1}, {"Foot", 13}},
       1000,
       [](auto& t) {
         t.MoveTo(2, {-20, 0, 0});
         t.U(2).hp = 5;
       },
       1},
      {"without cavalry skills do not count",
       open,
       {{"Foot", 0, A}, {"Foot", 7}, {"Smasher", 1}},
       1000,
       [](auto& t) {
         t.MoveTo(2, {40, 0, 0});
       },
       1},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(c.map, c.units, c.tweak);
    Unit& asker = U(0);
    asker.target = host::Ref<Unit>(&U(1));  // overwritten, also by none
    Gm().FindTargetForUnit(asker, c.range);
    EXPECT_EQ(IndexOf(asker.target.Get()), c.expected);
  }
}

TEST_F(TargetSelectionTest, GetAllUnitsAroundTakesBothTeamsButNeverItselfNorTheDead) {
  Prepare({}, {{"Foot", 0, A}, {"Foot", 1, A}, {"Foot", 4}, {"Foot", 2}, {"Foot", 7}, {"Foot", 13, A}},
          [](auto& t) { t.Kill(3); });
  std::vector<Unit*> around = Gm().GetAllUnitsAround(U(0), 1);
  EXPECT_EQ(around, (std::vector<Unit*>{&U(1), &U(2)}));
  // Teams in the order they were added (Ally first here), units in list order.
  around = Gm().GetAllUnitsAround(U(0), 2);
  EXPECT_EQ(around, (std::vector<Unit*>{&U(1), &U(5), &U(2), &U(4)}));
}

struct AroundCase {
  const char* name;
  std::vector<Placed> units;  // the asking unit first
  int range;
  bool dead;  // the second unit is dead
  bool expected;
};

TEST_F(TargetSelectionTest, HasEnemyAround) {
  const AroundCase cases[] = {
      {"an enemy on an adjacent column", {{"Bowman", 0, A}, {"Foot", 3}}, 1, false, true},
      {"an enemy two columns off", {{"Bowman", 0, A}, {"Foot", 10}}, 1, false, false},
      {"an enemy two columns off, range 2", {{"Bowman", 0, A}, {"Foot", 10}}, 2, false, true},
      {"only an ally adjacent", {{"Bowman", 0, A}, {"Foot", 3, A}, {"Foot", 10}}, 1, false, false},
      {"a dead enemy adjacent", {{"Bowman", 0, A}, {"Foot", 3}, {"Foot", 10}}, 1, true, false},
  };
  for (const AroundCase& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare({}, c.units, [&](auto& t) {
      if (c.dead) t.Kill(1);
    });
    EXPECT_EQ(Gm().HasEnemyAround(U(0), c.range), c.expected);
  }
}

TEST_F(TargetSelectionTest, GetToalEnemyDistanceSumsTheLivingEnemies) {
  Prepare({}, {{"Foot", 13, A}, {"Foot", 1}, {"Foot", 7}, {"Foot", 4}}, [](auto& t) { t.Kill(3); });
  EXPECT_EQ(Gm().GetToalEnemyDistance(TeamEnum::Ally, 13), 3 + 4);
  EXPECT_EQ(Gm().GetToalEnemyDistance(TeamEnum::Ally, 0), 1 + 2);
  EXPECT_EQ(Gm().GetToalEnemyDistance(TeamEnum::Enemy, 7), 4);  // the enemies' view: the one ally
  Kill(1);
  Kill(2);
  for (int column = 0; column < 19; ++column) EXPECT_EQ(Gm().GetToalEnemyDistance(TeamEnum::Ally, column), 0);
}

struct SafestCase {
  const char* name;
  int speed;
  std::vector<int> blocked;
  bool enemyDead;
  int expected;
};

TEST_F(TargetSelectionTest, GetSafestPosition) {
  // The unit on 0 with the enemy east of it on 1. Columns 3, 4, 5 (west, ring 1) are 2 from
  // the enemy; 11, 12, 13 (west, ring 2) are 3 from it.
  const SafestCase cases[] = {
      {"speed 0 scores only the adjacent columns; of equals the first reached", 0, {}, false, 3},
      {"speed 1 the same", 1, {}, false, 3},
      {"speed 2 reaches two columns out", 2, {}, false, 11},
      {"speed 2 only through free adjacent columns", 2, {3, 4, 5}, false, 9},
      {"no living enemy: its own column", 2, {}, true, 0},
      {"hemmed in: its own column", 2, {2, 3, 4, 5, 6}, false, 0},
  };
  for (const SafestCase& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare({19, {}, c.blocked}, {{"Skirm", 0, A}, {"Foot", 1}}, [&](auto& t) {
      t.U(0).speed = c.speed;
      if (c.enemyDead) t.Kill(1);
    });
    EXPECT_EQ(Gm().GetSafestPosition(U(0)), c.expected);
  }
}

}  // namespace
