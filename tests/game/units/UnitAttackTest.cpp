// A unit's attacks: exchanges and who answers them, splash damage, death, withdrawal after a
// shot, the free strike at a climber, the cavalry charge after a kill, and the blows' timing.
#include <gtest/gtest.h>

#include <functional>

#include "game/battle/BattleFixture.h"
#include "game/units/Bullet.h"

namespace {

using battletest::BattleTest;
using battletest::MapSpec;
using battletest::Placed;
using game::TeamEnum;
using game::Unit;

constexpr TeamEnum A = TeamEnum::Ally;

// The attacker of each case is the fastest unit, an enemy.
const char* kUnits = R"({
  "Blade":   {"speed": 5, "damage": 10, "hp": 30, "range": 0, "character": "Swordsman", "weapon": "Sword"},
  "Pike":    {"speed": 3, "damage": 5, "hp": 25, "range": 0, "character": "Spearman", "weapon": "Sword"},
  "Bow":     {"speed": 5, "damage": 10, "hp": 35, "range": 3, "character": "Archer", "weapon": "Bow"},
  "Shield":  {"speed": 2, "damage": 3, "hp": 35, "range": 2, "character": "Defender", "weapon": "Gun", "skills": ["NoMeelePenalty"]},
  "Bomb":    {"speed": 5, "damage": 6, "hp": 30, "range": 3, "character": "Bomber", "weapon": "Gun", "skills": ["AOE"]},
  "Skirm":   {"speed": 5, "damage": 1, "hp": 30, "range": 3, "character": "Skirmisher", "weapon": "Bow", "skills": ["HitAndRun"]},
  "Hunter":  {"speed": 5, "damage": 1, "hp": 30, "range": 1, "character": "Ranger", "weapon": "Bow", "skills": ["RunAndHit", "HitAndRun"]},
  "Rider":   {"speed": 5, "damage": 12, "hp": 100, "range": 0, "character": "Knight", "weapon": "Sword", "skills": ["Cavalry"]},
  "Tough":   {"speed": 5, "damage": 1, "hp": 1000, "range": 0, "character": "Swordsman", "weapon": "Sword"},
  "Post":    {"speed": 0, "damage": 0, "hp": 100, "range": 0, "character": "Spearman", "weapon": "Sword"}
})";
const char* kLevels = R"([{"money": 0, "units": []}])";
// Sword, Bow, Gun.
const char* kCombat = R"({"attackAnimTime": [0.4, 0.5, 0.6], "bulletSpeed": [0, 20, 30]})";

class UnitAttackTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    Configure(kUnits, kLevels, kCombat);
  }
  void Reset() {
    Restart(Options());
    SetUp();
  }
  // Blows of `attacker` on `victim`, or of anybody when victim is 0.
  size_t Blows(const Unit& attacker, const Unit* victim = nullptr) {
    size_t n = 0;
    for (auto& b : watch.BlowsBy(attacker.id)) n += !victim || b.victim == victim->id;
    return n;
  }
};

struct MeleeCase {
  const char* name;
  int attackerDamage, attackerHp, defenderDamage, defenderHp;
  size_t exchanges;
  bool attackerDies, defenderDies;
};

TEST_F(UnitAttackTest, MeleeAgainstMeleeGoesOnUntilOneOrBothDie) {
  const MeleeCase cases[] = {
      {"the attacker wins", 10, 30, 5, 25, 3, false, true},
      {"the defender wins", 5, 25, 10, 30, 3, true, false},
      {"both die in one exchange", 10, 10, 10, 10, 1, true, true},
  };
  const float dt = 1.0f / 60;
  for (const MeleeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    // A far enemy keeps the battle going after the fight.
    Load({}, {{"Blade", 0}, {"Pike", 1, A}, {"Post", 13}});
    Unit &attacker = U(0), &defender = U(1);
    attacker.damage = c.attackerDamage;
    attacker.hp = c.attackerHp;
    defender.damage = c.defenderDamage;
    defender.hp = c.defenderHp;
    ASSERT_TRUE(RunFirstTurnOf(attacker));
    EXPECT_EQ(attacker.died, c.attackerDies);
    EXPECT_EQ(defender.died, c.defenderDies);
    auto blows = watch.BlowsBy(attacker.id);
    ASSERT_EQ(blows.size(), c.exchanges);
    EXPECT_EQ(watch.BlowsBy(defender.id).size(), c.exchanges);  // it hit back every time
    // One exchange: the blow one frame after the attack time, then the 1 s wait.
    for (size_t i = 1; i < blows.size(); ++i)
      EXPECT_NEAR(blows[i].at - blows[i - 1].at, 0.4 + 1 + dt, dt / 2);
    EXPECT_EQ(attacker.animator->TriggerCount("hit"), 0);
    EXPECT_EQ(defender.animator->TriggerCount("hit"), 0);
    if (!c.defenderDies) {
      // The one that hit back still has its own turn in this turn.
      ASSERT_TRUE(driver->RunUntil([&] { return watch.TurnsOf(defender) > 0; }, 5));
      EXPECT_EQ(watch.turns.back().turn, 1);
    }
    EXPECT_EQ(watch.overlapping, 0);
  }
}

struct CounterCase {
  const char* name;
  std::vector<Placed> units;  // attacker, target
  size_t attackerBlows, counterBlows;
  int targetHits;  // "hit" reactions of the target
};

TEST_F(UnitAttackTest, WhoHitsBack) {
  const CounterCase cases[] = {
      // 35 hp under blows of 10: three that do not kill, the fourth that does.
      {"melee on ranged: no answer, a hit reaction at each blow that does not kill",
       {{"Blade", 0}, {"Bow", 1, A}},
       4,
       0,
       3},
      {"melee on ranged with NoMeelePenalty: answered in every exchange",
       {{"Blade", 0}, {"Shield", 1, A}},
       4,
       4,
       3},
      {"ranged on melee: never answered", {{"Bow", 0}, {"Pike", 7, A}}, 1, 0, 1},
      {"ranged on ranged with NoMeelePenalty: never answered", {{"Bow", 0}, {"Shield", 7, A}}, 1, 0, 1},
  };
  for (const CounterCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Load({}, c.units);
    Unit &attacker = U(0), &target = U(1);
    ASSERT_TRUE(RunFirstTurnOf(attacker));
    EXPECT_EQ(Blows(attacker, &target), c.attackerBlows);
    EXPECT_EQ(Blows(target, &attacker), c.counterBlows);
    EXPECT_EQ(target.animator->TriggerCount("hit"), c.targetHits);
    // A melee attacker struck by a ranged one reacts too.
    EXPECT_EQ(attacker.animator->TriggerCount("hit"), static_cast<int>(c.counterBlows));
  }
}

TEST_F(UnitAttackTest, SplashStrikesOnlyTheAttackersEnemiesAroundTheTarget) {
  // The bomber on 13 shoots the nearest enemy, on 4; around 4 stand two more enemies (0, 3)
  // and the bomber's ally (12); one enemy stands apart (7).
  Load({}, {{"Bomb", 13}, {"Post", 4, A}, {"Post", 0, A}, {"Post", 3, A}, {"Post", 12}, {"Post", 7, A}});
  Unit& bomber = U(0);
  ASSERT_TRUE(RunFirstTurnOf(bomber));
  EXPECT_EQ(U(1).hp, 94);
  EXPECT_EQ(U(2).hp, 94);
  EXPECT_EQ(U(3).hp, 94);
  EXPECT_EQ(U(4).hp, 100);
  EXPECT_EQ(U(5).hp, 100);
  // The target first, then its neighbours, at the same moment.
  auto blows = watch.BlowsBy(bomber.id);
  ASSERT_EQ(blows.size(), 3u);
  EXPECT_EQ(blows[0].victim, U(1).id);
  EXPECT_EQ(blows[2].at, blows[0].at);
}

TEST_F(UnitAttackTest, AKillingBlowLeavesNoHealthAnnouncesTheDeathAndRemovesTheUnitLater) {
  Load({}, {{"Bow", 0}, {"Pike", 8, A}, {"Post", 13, A}});
  Unit& victim = U(1);
  victim.hp = 4;
  std::vector<std::string> order;
  host::Ref<Unit> ref(&victim);
  victim.OnDied.Subscribe([&] { order.push_back("died"); });
  victim.OnHealthChanged.Subscribe([&] { order.push_back("health " + std::to_string(ref->hp)); });
  host::Subscription<Unit*> despawned(game::GameManager::OnUnitDespawned,
                                      [&](Unit* u) { order.push_back(u == ref.Get() ? "despawned" : "?"); });
  host::Subscription<Unit*, int> damaged(game::GameManager::OnUnitTakeDamage, [&](Unit* u, int d) {
    order.push_back((u == ref.Get() ? "damage " : "? ") + std::to_string(d));
  });
  Gm().StartGame();
  ASSERT_TRUE(driver->RunUntil([&] { return victim.died; }, 5));
  const double diedAt = rt->GetTime().time;
  EXPECT_EQ(victim.hp, 0);
  EXPECT_EQ(victim.animator->TriggerCount("die"), 1);
  EXPECT_EQ(victim.animator->TriggerCount("hit"), 0);
  EXPECT_EQ(order, (std::vector<std::string>{"died", "despawned", "health 0", "damage 10"}));
  driver->RunFor(2 - 2.5 * driver->Dt());
  EXPECT_TRUE(ref);
  driver->RunUntil([&] { return !ref; }, 1);
  EXPECT_NEAR(rt->GetTime().time - diedAt, 2, driver->Dt());
}

struct WithdrawCase {
  const char* name;
  std::vector<Placed> units;  // the shooter, its target
  bool withdraws;
  int endsOn;  // -1: where its withdrawal goes
};

TEST_F(UnitAttackTest, HitAndRunWithdrawsOnlyAfterAShotFromWhereItStoodWithAnEnemyAdjacent) {
  const WithdrawCase cases[] = {
      {"shot without walking, enemy adjacent: withdraws", {{"Skirm", 0}, {"Post", 1, A}}, true, -1},
      {"shot without walking, no enemy adjacent: stays", {{"Skirm", 0}, {"Post", 7, A}}, false, 0},
      // Range 1: it walks until adjacent, shoots, and has walked.
      {"shot after walking, enemy adjacent: stays", {{"Hunter", 0}, {"Post", 7, A}}, false, 1},
  };
  for (const WithdrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Load({}, c.units);
    Unit& shooter = U(0);
    int expected = c.endsOn;
    host::Subscription<Unit*> began(game::BattleCourse::OnTurnBegan, [&](Unit* u) {
      // The way out as it stands before shooting; a walk stops where its target is in range.
      if (u == &shooter && expected < 0)
        expected = Map().FindPath(0, Gm().GetSafestPosition(shooter))->front();
    });
    ASSERT_TRUE(RunFirstTurnOf(shooter));
    EXPECT_EQ(Blows(shooter), 1u);
    EXPECT_EQ(shooter.column, expected);
    if (c.withdraws) {
      EXPECT_NE(expected, 0);
      EXPECT_EQ(FlatFromCentre(shooter, expected), 0);
    }
  }
}

struct BonusCase {
  const char* name;
  std::map<int, int> heights;
  bool strikes;
};

TEST_F(UnitAttackTest, AHigherMeleeDefenderDashesStrikesAndRunsBack) {
  // The climber on 0 goes for the defender on 1 (x = 1); both last long.
  const BonusCase cases[] = {
      {"defender one step up", {{1, 1}}, true},
      {"defender on equal height", {}, false},
      {"defender one step down", {{0, 1}}, false},
  };
  const double dt = 1.0 / 60, attackTime = 0.4;
  for (const BonusCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Load({19, c.heights, {}}, {{"Tough", 0}, {"Pike", 1, A}});
    Unit &climber = U(0), &defender = U(1);
    defender.hp = 1000;
    const host::Vec3 home = defender.Object().Position();
    const double dashTime = 2 / (defender.moveSpeed * 1.1);
    struct Sample {
      double t;
      host::Vec3 p;
    };
    std::vector<Sample> track;
    Gm().StartGame();
    driver->RunUntil([&] { return watch.TurnsOf(climber) > 0; }, 1);
    const double walkFrom = rt->GetTime().time + dt;  // its first walking tick
    driver->RunUntil(
        [&] {
          track.push_back({rt->GetTime().time, defender.Object().Position()});
          return false;
        },
        3.5);
    auto away = [&](const Sample& s) { return std::hypot(s.p.x - home.x, s.p.z - home.z); };
    double farthest = 0;
    for (auto& s : track) farthest = std::max(farthest, static_cast<double>(away(s)));
    // Blows of the defender outside the counters of the exchanges (which land right after its
    // own attack time, from the first exchange on).
    size_t free = 0;
    for (auto& b : watch.BlowsBy(defender.id))
      free += std::abs(b.at - (walkFrom + dashTime + attackTime + dt)) < dt;
    if (!c.strikes) {
      EXPECT_LT(farthest, 1e-5);
      EXPECT_EQ(free, 0u);
      continue;
    }
    EXPECT_EQ(free, 1u);
    // 2 world units toward where the climber stood.
    EXPECT_NEAR(farthest, 2, 1e-4);
    const host::Vec3 dashPoint = home + host::Vec3{-2, 0, 0};
    size_t reached = track.size(), left = track.size(), back = track.size();
    for (size_t i = 0; i < track.size(); ++i) {
      const bool there = host::Distance(track[i].p, dashPoint) < 1e-4;
      if (there && reached == track.size()) reached = i;
      if (reached < track.size() && !there && left == track.size()) left = i;
      if (left < track.size() && away(track[i]) < 1e-4 && back == track.size()) back = i;
    }
    ASSERT_LT(back, track.size());
    EXPECT_NEAR(track[reached].t, walkFrom + dashTime, 1.5 * dt);
    EXPECT_NEAR(track[left].t, track[reached].t + attackTime + 0.5, 2.5 * dt);
    EXPECT_NEAR(track[back].t, track[left].t + dashTime, 1.5 * dt);
    EXPECT_FALSE(defender.moveHorTween[2]->Running());
  }
}

TEST_F(UnitAttackTest, AHigherRangedDefenderShootsOnceWithoutDashing) {
  // It waits while the climber walks half a column, then shoots; a bow answers no melee blow,
  // so its only shot in the exchange is the free one.
  Load({19, {{1, 1}}, {}}, {{"Tough", 0}, {"Bow", 1, A}});
  Unit &climber = U(0), &defender = U(1);
  defender.hp = 1000;
  const host::Vec3 home = defender.Object().Position();
  Gm().StartGame();
  driver->RunUntil([&] { return watch.TurnsOf(climber) > 0; }, 1);
  const double walkFrom = rt->GetTime().time + driver->Dt();
  float farthest = 0;
  driver->RunUntil(
      [&] {
        host::Vec3 p = defender.Object().Position();
        farthest = std::max(farthest, std::hypot(p.x - home.x, p.z - home.z));
        return false;
      },
      3);
  EXPECT_EQ(farthest, 0);
  auto shots = watch.BlowsBy(defender.id);
  ASSERT_EQ(shots.size(), 1u);
  // Half a tile at the climber's pace, the bow's attack time, a short flight.
  const double released = walkFrom + 0.5 * Map().tileSize / climber.moveSpeed + 0.5;
  EXPECT_GT(shots[0].at, released);
  EXPECT_LT(shots[0].at, released + 0.1);
  EXPECT_FALSE(defender.animator->GetBool("moving"));
}

struct ChargeCase {
  const char* name;
  const char* attacker;
  int secondAt;  // column of a second enemy; the first, weak one stands on 1
  bool chargesOn;
};

TEST_F(UnitAttackTest, CavalryChargesOnAfterAKillOnlyToAnEnemyWithinOneColumn) {
  const ChargeCase cases[] = {
      {"cavalry, the next enemy beside the dead one", "Rider", 7, true},
      {"cavalry, the next enemy three columns off", "Rider", 13, false},
      {"no cavalry, the next enemy beside the dead one", "Blade", 7, false},
  };
  for (const ChargeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Load({}, {{c.attacker, 0}, {"Post", 1, A}, {"Post", c.secondAt, A}});
    Unit& attacker = U(0);
    U(1).hp = 5;
    // The long charge outlasts the first one's object.
    host::Ref<Unit> first(&U(1)), second(&U(2));
    const int secondId = second->id;
    ASSERT_TRUE(RunFirstTurnOf(attacker, 60));
    EXPECT_TRUE(!first || first->died);
    size_t onSecond = 0;
    for (auto& b : watch.BlowsBy(attacker.id)) onSecond += b.victim == secondId;
    EXPECT_EQ(onSecond > 0, c.chargesOn);
    EXPECT_EQ(second && second->died, c.chargesOn);
    EXPECT_EQ(attacker.column, c.chargesOn ? c.secondAt : 1);
    EXPECT_EQ(FlatFromCentre(attacker, attacker.column), 0);
  }
}

struct TimingCase {
  const char* name;
  MapSpec map;
  std::vector<Placed> units;
  double afterAttack;  // from the "attack" trigger to the blow
  double flyTime;      // of the projectile to its aim 1 above the target; 0 without one
};

TEST_F(UnitAttackTest, BlowsLandAfterTheAttackTimeAndTheFlight) {
  const double dt = 1.0 / 60;
  const TimingCase cases[] = {
      {"a sword one frame after its attack time", {}, {{"Blade", 0}, {"Post", 1, A}}, 0.4 + dt, 0},
      // Tile size 5: column 7 stands 10 from the centre; the blow lands 10 / 20 s after the
      // release, while the arrow flies to a point 1 above the target.
      {"a bow at 10 with arrows at 20",
       {19, {}, {}, 5},
       {{"Bow", 0}, {"Post", 7, A}},
       0.5 + 0.5,
       std::hypot(10.0, 1.0) / 20},
  };
  for (const TimingCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Load(c.map, c.units);
    Unit& attacker = U(0);
    double releasedAt = -1;
    float liveTime = -1, speed = -1;
    Gm().StartGame();
    ASSERT_TRUE(driver->RunUntil(
        [&] {
          if (releasedAt < 0)
            if (auto* b = rt->FindFirst<game::Bullet>()) {
              releasedAt = rt->GetTime().time;
              liveTime = b->liveTime;
              speed = b->speed;
            }
          return !watch.BlowsBy(attacker.id).empty();
        },
        5));
    const double attackAt = attacker.animator->LastTriggerTime("attack");
    EXPECT_NEAR(watch.BlowsBy(attacker.id)[0].at - attackAt, c.afterAttack, dt / 2);
    if (c.flyTime > 0) {
      EXPECT_NEAR(releasedAt - attackAt, 0.5, dt / 2);
      EXPECT_NEAR(liveTime, c.flyTime, 1e-5);
      EXPECT_EQ(speed, 20);
    } else {
      EXPECT_LT(releasedAt, 0);  // a sword shoots nothing
    }
  }
}

}  // namespace
