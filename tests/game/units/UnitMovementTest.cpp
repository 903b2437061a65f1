// A unit's walk: how far it goes, where it stops, climbing and dropping, and the walks that
// end without a column to walk to.
#include <gtest/gtest.h>

#include "game/battle/BattleFixture.h"
#include "platform/host/Log.h"

namespace {

using battletest::BattleTest;
using battletest::MapSpec;
using battletest::Placed;
using game::TeamEnum;
using game::Unit;

constexpr TeamEnum A = TeamEnum::Ally;

// The walker is an enemy: on equal speed the enemy acts first in a turn.
const char* kUnits = R"({
  "Walker":  {"speed": 2, "damage": 1, "hp": 100, "range": 0, "character": "Swordsman", "weapon": "Sword"},
  "Dummy":   {"speed": 0, "damage": 0, "hp": 100, "range": 0, "character": "Spearman", "weapon": "Sword"},
  "Shooter": {"speed": 4, "damage": 1, "hp": 100, "range": 2, "character": "Archer", "weapon": "Bow"},
  "Runner":  {"speed": 4, "damage": 1, "hp": 100, "range": 2, "character": "Ranger", "weapon": "Bow", "skills": ["RunAndHit"]},
  "Skirm":   {"speed": 2, "damage": 1, "hp": 100, "range": 3, "character": "Skirmisher", "weapon": "Bow", "skills": ["HitAndRun"]},
  "N":       {"speed": 3, "damage": 1, "hp": 10, "range": 1, "character": "Archer", "weapon": "Bow"},
  "Climber": {"speed": 5, "damage": 1, "hp": 1, "range": 0, "character": "Swordsman", "weapon": "Sword"},
  "Keeper":  {"speed": 1, "damage": 5, "hp": 100, "range": 0, "character": "Spearman", "weapon": "Sword"}
})";
const char* kLevels = R"([{"money": 0, "units": []}])";

class UnitMovementTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    Configure(kUnits, kLevels, battletest::kCombat);
  }
  void Reset() {
    Restart(Options());
    SetUp();
  }
  void ExpectOnCentre(const Unit& u, int column) {
    host::Vec3 p = u.Object().Position(), c = Gm().GetUnitPosition(column);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
    EXPECT_EQ(p.z, c.z);
  }
};

// Rings 0 to 4, tile size 1: 0, 1, 7, 19, 37 lie on a line along +x.
const MapSpec kLine{61, {}, {}};

TEST_F(UnitMovementTest, WalksAtLeastOneColumnAndAtMostItsSpeed) {
  struct Case {
    int speed, walked;
  };
  for (Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{3, 3}}) {
    SCOPED_TRACE(c.speed);
    Reset();
    Load(kLine, {{"Walker", 0}, {"Dummy", 37, A}});
    Unit& walker = U(0);
    walker.speed = c.speed;
    std::vector<int> path = *Map().FindPath(0, 37);
    ASSERT_EQ(path.size(), 4u);
    ASSERT_TRUE(RunFirstTurnOf(walker));
    const int at = path[static_cast<size_t>(c.walked - 1)];
    EXPECT_EQ(walker.column, at);
    EXPECT_EQ(walker.MoveIndex(), c.walked);
    ExpectOnCentre(walker, at);
    EXPECT_EQ(Blocks(0), 0);
    EXPECT_EQ(Blocks(at), 1);
    EXPECT_TRUE(watch.BlowsBy(walker.id).empty());
    driver->Step();  // the tick that stopped it ended early; the next one clears the flag
    EXPECT_FALSE(walker.animator->GetBool("moving"));
  }
}

TEST_F(UnitMovementTest, MeleeStopsShortOfItsTargetAttacksAndEndsOnTheCentre) {
  // Tile size 2: the walker starts 2 from the target's centre and stops once below 1.
  Load({19, {}, {}, 2}, {{"Walker", 0}, {"Dummy", 1, A}});
  Unit& walker = U(0);
  Unit& target = U(1);
  target.hp = 1;
  const float step = walker.moveSpeed * driver->Dt();
  Gm().StartGame();
  ASSERT_TRUE(driver->RunUntil([&] { return walker.animator->TriggerCount("attack") > 0; }, 5));
  EXPECT_EQ(walker.column, 1);
  EXPECT_EQ(Blocks(0), 0);
  EXPECT_EQ(Blocks(1), 2);  // counted on the target's column beside it
  EXPECT_LT(FlatFromCentre(walker, 1), 1.0f);
  EXPECT_GE(FlatFromCentre(walker, 1), 1.0f - step - 1e-4f);
  // The kill, then onto the centre of the column it now holds.
  ASSERT_TRUE(driver->RunUntil([&] { return !walker.InTurn(); }, 10));
  EXPECT_TRUE(target.died);
  ExpectOnCentre(walker, 1);
}

TEST_F(UnitMovementTest, RangedWalkingIntoRangeAttacksOnlyWithRunAndHit) {
  // 0, 1, 7, 19 on a line: after one column the target on 19 is within 2.
  for (const char* type : {"Shooter", "Runner"}) {
    SCOPED_TRACE(type);
    const bool runAndHit = std::string(type) == "Runner";
    Reset();
    Load({37, {}, {}}, {{type, 0}, {"Dummy", 19, A}});
    Unit& shooter = U(0);
    host::Vec3 stoodAt;
    Gm().StartGame();
    ASSERT_TRUE(driver->RunUntil([&] { return shooter.column == 1; }, 5));
    stoodAt = shooter.Object().Position();
    ASSERT_TRUE(driver->RunUntil([&] { return !shooter.InTurn(); }, 10));
    EXPECT_EQ(shooter.column, 1);
    EXPECT_EQ(shooter.MoveIndex(), 1);
    EXPECT_EQ(shooter.animator->TriggerCount("attack"), runAndHit ? 1 : 0);
    EXPECT_EQ(watch.BlowsBy(shooter.id).size(), runAndHit ? 1u : 0u);
    if (runAndHit) {
      // From where it stood when the target came into range, short of the centre.
      EXPECT_EQ(shooter.Object().Position().x, stoodAt.x);
      EXPECT_GT(FlatFromCentre(shooter, 1), 1e-4f);
      EXPECT_LT(FlatFromCentre(shooter, 1), 0.1f);
    } else {
      ExpectOnCentre(shooter, 1);
    }
  }
}

TEST_F(UnitMovementTest, ClimbingAndDroppingTakeTheirTweensTimes) {
  // Ring 1 stands one step up: the walk from the centre climbs onto it and drops off it.
  Load({37, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}, {}}, {{"Walker", 0}, {"Dummy", 19, A}});
  Unit& walker = U(0);
  ASSERT_GE(walker.moveHorTween.size(), 2u);
  const float climbTime = 0.5f, dropTime = 0.25f;
  walker.moveHorTween[0]->duration = climbTime;
  walker.moveHorTween[1]->duration = dropTime;
  const std::vector<int> path = *Map().FindPath(0, 19);
  ASSERT_GE(path.size(), 2u);
  ASSERT_EQ(Map().GetColumAt(path[0])->height, 1);
  ASSERT_EQ(Map().GetColumAt(path[1])->height, 0);
  const host::Vec3 start = Gm().GetUnitPosition(0), up = Gm().GetUnitPosition(path[0]),
                   down = Gm().GetUnitPosition(path[1]);

  struct Sample {
    double t;
    host::Vec3 p;
    bool climbing;
    int jumps;
  };
  std::vector<Sample> samples;
  Gm().StartGame();
  ASSERT_TRUE(driver->RunUntil(
      [&] {
        samples.push_back({rt->GetTime().time, walker.Object().Position(),
                           walker.animator->GetBool("climbing"), walker.animator->TriggerCount("jump")});
        return walker.column == path[1] && !walker.InTurn();
      },
      10))
      << walker.column << " " << walker.InTurn() << " " << walker.Object().Position().x << " "
      << walker.Object().Position().y << " " << walker.Object().Position().z << " path " << path[0] << " "
      << path[1];
  auto first = [&](size_t from, auto&& pred) {
    for (size_t i = from; i < samples.size(); ++i)
      if (pred(samples[i])) return i;
    return samples.size();
  };
  auto flat = [](host::Vec3 a, host::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); };
  const float dt = driver->Dt();

  const size_t climbFrom = first(0, [&](const Sample& s) { return s.p.y > start.y; });
  const size_t climbTo = first(climbFrom, [&](const Sample& s) { return s.p.y == up.y; });
  ASSERT_LT(climbTo, samples.size());
  EXPECT_NEAR((climbTo - climbFrom + 1) * dt, climbTime, dt * 1.01f);
  // Halfway to the column, then straight up.
  EXPECT_GE(flat(samples[climbFrom].p, start), 0.5f);
  EXPECT_LT(flat(samples[climbFrom].p, start), 0.5f + walker.moveSpeed * dt + 1e-4f);
  for (size_t i = climbFrom; i <= climbTo; ++i) {
    EXPECT_NEAR(samples[i].p.x, samples[climbFrom].p.x, 1e-5f) << i;
    EXPECT_NEAR(samples[i].p.z, samples[climbFrom].p.z, 1e-5f) << i;
    EXPECT_TRUE(samples[i].climbing) << i;
  }
  EXPECT_FALSE(samples[climbFrom - 1].climbing);
  EXPECT_EQ(samples[climbTo].jumps, 0);

  const size_t dropFrom = first(climbTo, [&](const Sample& s) { return s.p.y < up.y; });
  const size_t dropTo = first(dropFrom, [&](const Sample& s) { return s.p.y == down.y; });
  ASSERT_LT(dropTo, samples.size());
  EXPECT_NEAR((dropTo - dropFrom + 1) * dt, dropTime, dt * 1.01f);
  EXPECT_EQ(samples[dropFrom - 1].jumps, 0);
  EXPECT_EQ(samples[dropFrom].jumps, 1);
  EXPECT_EQ(samples.back().jumps, 1);
  for (size_t i = dropFrom; i <= dropTo; ++i) EXPECT_FALSE(samples[i].climbing) << i;
  // While falling it moves 0.8 times the flat part of the direction toward the next column's
  // top (shorter than 0.8, as that top lies lower).
  const host::Vec3 from = samples[dropFrom - 1].p, to = samples[dropTo].p;
  const host::Vec3 towards = (down - from).Normalized();
  EXPECT_NEAR(to.x - from.x, 0.8f * towards.x, 1e-4f);
  EXPECT_NEAR(to.z - from.z, 0.8f * towards.z, 1e-4f);
  EXPECT_GE(flat(from, up), 0.5f - 1e-4f);

  ExpectOnCentre(walker, path[1]);
}

TEST_F(UnitMovementTest, AStandingUnitTurnsByTheFlatPartOfTheDirectionToItsTarget) {
  // The target stands two steps up on the next column: the direction to it points well upward,
  // and only its flat part is blended into the facing.
  Load({19, {{1, 2}}, {}, 1, 1}, {{"Shooter", 0}, {"Dummy", 4, A}});
  Unit& unit = U(0);
  Unit& target = *Units().back();
  target.Object().SetPosition(Gm().GetUnitPosition(1));
  unit.target = host::Ref<Unit>(&target);
  unit.Wake();  // asleep since its first frame; a target set by hand says so
  unit.Object().SetForward({0, 0, 1});
  driver->Step();
  const host::Vec3 d = (target.Object().Position() - unit.Object().Position()).Normalized();
  const float f = 10 * driver->Dt();
  const host::Vec3 blend = host::Lerp(host::Vec3{0, 0, 1}, host::Vec3{d.x, 0, d.z}, f).Normalized();
  const host::Vec3 facing = unit.Object().Forward();
  EXPECT_NEAR(facing.x, blend.x, 1e-4f);
  EXPECT_NEAR(facing.y, 0, 1e-5f);
  EXPECT_NEAR(facing.z, blend.z, 1e-4f);
}

TEST_F(UnitMovementTest, NoPathLogsTheUnitAndEndsItsTurnAtOnce) {
  // A ranged unit picks its target without a path; walled in, it has none to walk.
  const int saved = Unit::idGenerator;
  Unit::idGenerator = 3;
  Load({19, {}, {1, 2, 3, 4, 5, 6}}, {{"N", 0}, {"Dummy", 13, A}});
  Unit& unit = U(0);
  ASSERT_EQ(unit.id, 4);
  host::LogCapture log;
  ASSERT_TRUE(RunFirstTurnOf(unit));
  Unit::idGenerator = std::max(saved, Unit::idGenerator);

  EXPECT_EQ(log.Count("no path 4 N"), 1);
  EXPECT_TRUE(std::find(log.Lines().begin(), log.Lines().end(),
                        host::LogLine{host::LogLevel::Info, "no path 4 N"}) != log.Lines().end());
  ASSERT_GE(watch.turns.size(), 2u);
  EXPECT_EQ(watch.turns[0].unit, unit.id);
  EXPECT_EQ(watch.turns[0].target, U(1).id);
  // The next unit turn began in the same frame.
  EXPECT_EQ(watch.turns[1].unit, U(1).id);
  EXPECT_EQ(watch.turns[1].frame, watch.turns[0].frame);
  EXPECT_EQ(unit.column, 0);
  EXPECT_EQ(watch.overlapping, 0);
}

TEST_F(UnitMovementTest, AWithdrawalToItsOwnColumnEndsTheTurn) {
  // Hemmed in beside its target: the safest column is its own, the path to it empty.
  Load({19, {}, {2, 3, 4, 5, 6}}, {{"Skirm", 0}, {"Dummy", 1, A}});
  Unit& skirm = U(0);
  const host::Vec3 stood = skirm.Object().Position();
  ASSERT_TRUE(RunFirstTurnOf(skirm, 10));
  EXPECT_EQ(watch.BlowsBy(skirm.id).size(), 1u);
  EXPECT_EQ(skirm.column, 0);
  EXPECT_EQ(skirm.Object().Position().x, stood.x);
  EXPECT_EQ(skirm.Object().Position().z, stood.z);
  // The battle goes on with the next unit.
  ASSERT_TRUE(driver->RunUntil([&] { return watch.TurnsOf(U(1)) == 1; }, 1));
  EXPECT_EQ(watch.overlapping, 0);
}

TEST_F(UnitMovementTest, AUnitKilledWhileWalkingWhoseObjectGoesFirstStillEndsItsTurnOnce) {
  // A slow climber sets off toward a keeper one step up; the keeper's free strike kills it
  // (at about 1.3 s) and its object goes 2 s later, long before its walk of some 4 s ends.
  Load({19, {{1, 1}}, {}, 3}, {{"Climber", 0}, {"Keeper", 1, A}, {"Dummy", 13}});
  Unit& climber = U(0);
  climber.moveSpeed = 0.5f;
  host::Ref<Unit> ref(&climber);
  const int climberId = climber.id;
  int despawned = 0;
  host::Subscription<Unit*> sub(game::GameManager::OnUnitDespawned,
                                [&](Unit* u) { despawned += u->id == climberId; });

  bool walkingWhenRemoved = false;
  double diedAt = -1, removedAt = -1;
  Gm().StartGame();
  ASSERT_TRUE(RunChecked(
      [&] {
        if (ref && ref->died && diedAt < 0) diedAt = rt->GetTime().time;
        if (!ref && removedAt < 0) removedAt = rt->GetTime().time;
        if (ref) walkingWhenRemoved = ref->Moving();
        return !ref;
      },
      10));
  EXPECT_TRUE(walkingWhenRemoved);
  EXPECT_NEAR(removedAt - diedAt, 2, 2 * driver->Dt());
  EXPECT_EQ(despawned, 1);
  // Its turn ended when it went: the next unit turn began in that frame, and only one.
  ASSERT_GE(watch.turns.size(), 2u);
  EXPECT_EQ(watch.turns[0].unit, climberId);
  EXPECT_NEAR(watch.turns[1].at, removedAt, 1e-9);
  EXPECT_EQ(watch.overlapping, 0);
  EXPECT_EQ(Gm().teams[TeamEnum::Enemy].units.size(), 1u);
  EXPECT_EQ(Blocks(0), 0);
  // The battle goes on to its end.
  ASSERT_TRUE(RunChecked([&] { return Gm().Over(); }, 300));
  EXPECT_EQ(watch.overlapping, 0);
}

TEST_F(UnitMovementTest, WhileAuthoringAUnitSitsOnTheTopOfTheColumnUnderIt) {
  host::RuntimeOptions authoring = Options();
  authoring.playing = false;
  NewRuntime(authoring);
  Load({19, {{9, 2}}, {}}, {{"Walker", 9}});
  Unit& unit = U(0);
  unit.Object().SetPosition(Gm().GetUnitPosition(9) + host::Vec3{0.3f, 2, -0.2f});
  driver->Step();
  ExpectOnCentre(unit, 9);
}

}  // namespace
