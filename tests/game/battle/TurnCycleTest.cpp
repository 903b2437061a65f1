// The turn cycle: who acts when, the bookkeeping of deaths, and how battles end.
#include <gtest/gtest.h>

#include "game/battle/BattleFixture.h"
#include "game/units/UnitTemplate.h"
#include "platform/host/Log.h"
#include "support/PopupSpy.h"

namespace {

using battletest::BattleTest;
using battletest::MapSpec;
using battletest::Placed;
using game::TeamEnum;
using game::Unit;

std::vector<std::string> g_order;

// A unit turn that takes 0.5 s and does nothing but end; the cycle is what is tested.
class TurnDouble : public Unit {
 public:
  std::function<void(TurnDouble&)> during;
  void BeginTurn() override {
    g_order.push_back(std::string(team == TeamEnum::Ally ? "A" : "E") + std::to_string(speed));
    if (during) during(*this);
    StartRoutine(Finish());
  }

 private:
  host::Routine Finish() {
    co_await host::Seconds(0.5);
    EndTurn();
  }
};

class TurnCycleTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    g_order.clear();
    rt->GetTemplates().Register("Units/TurnDouble",
                                [](host::SceneObject& root) { root.AddComponent<TurnDouble>(); });
  }
  static Placed D(const char* type, int column, TeamEnum team) {
    return {type, column, team, "Units/TurnDouble"};
  }
  TurnDouble& Double(size_t i) { return static_cast<TurnDouble&>(U(i)); }
  // Starts, waits the 0.1 s set-up, then runs until `turns` turns have begun.
  void RunTurns(int turns) {
    Gm().StartGame();
    driver->RunUntil([&] { return Gm().turn > turns; }, 60);
  }
};

struct OrderCase {
  const char* name;
  std::vector<Placed> units;
  std::vector<std::string> firstTurn;
};

TEST_F(TurnCycleTest, OrderWithinATurn) {
  const OrderCase cases[] = {
      {"ties go to the team that did not act last; Enemy at the start of a turn",
       {D("S5", 1, TeamEnum::Enemy), D("S5", 2, TeamEnum::Enemy), D("S5", 10, TeamEnum::Ally),
        D("S3", 11, TeamEnum::Ally)},
       {"E5", "A5", "E5", "A3"}},
      {"fastest first across teams",
       {D("S4", 1, TeamEnum::Enemy), D("S6", 10, TeamEnum::Ally), D("S2", 11, TeamEnum::Ally)},
       {"A6", "E4", "A2"}},
      {"a finished team waits while the other acts on",
       {D("S1", 1, TeamEnum::Enemy), D("S5", 10, TeamEnum::Ally), D("S4", 11, TeamEnum::Ally),
        D("S3", 12, TeamEnum::Ally)},
       {"A5", "A4", "A3", "E1"}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart(Options());
    SetUp();
    Load({}, c.units);
    RunTurns(1);
    ASSERT_GE(g_order.size(), c.firstTurn.size() + 1);
    EXPECT_EQ(
        std::vector<std::string>(g_order.begin(), g_order.begin() + static_cast<long>(c.firstTurn.size())),
        c.firstTurn);
    EXPECT_EQ(Gm().turn, 2);  // the next turn began at once
  }
}

// Ties keep the order units stand in their team's list (here, as placed), in a team too large
// for the insertion sort that std::sort runs on short lists: an unstable sort parts them as its
// library likes, and a replay would play another battle in the browser.
TEST_F(TurnCycleTest, EqualSpeedsKeepTheirOrderInALargeTeam) {
  const char* speeds[] = {"S3", "S5", "S4"};
  std::vector<Placed> placed{D("S1", 36, TeamEnum::Enemy)};
  for (int column = 1; column <= 24; ++column)
    placed.push_back(D(speeds[column % 3], column, TeamEnum::Ally));
  MapSpec rings3;
  rings3.columns = 37;
  Load(rings3, placed);
  std::vector<int> acted;
  for (size_t i = 1; i < placed.size(); ++i)
    Double(i).during = [&](TurnDouble& u) {
      if (Gm().turn == 1) acted.push_back(u.column);
    };
  RunTurns(1);
  std::vector<int> expected;
  for (int speed : {5, 4, 3})
    for (int column = 1; column <= 24; ++column)
      if (speeds[column % 3][1] - '0' == speed) expected.push_back(column);
  EXPECT_EQ(acted, expected);
}

TEST_F(TurnCycleTest, DeathBeforeActingLosesTheTurnAndKeepsTheNextUnit) {
  // Ally 6 kills Enemy 2 (which had not acted) during its own turn.
  Load({}, {D("S4", 1, TeamEnum::Enemy), D("S2", 2, TeamEnum::Enemy), D("S6", 10, TeamEnum::Ally)});
  Double(2).during = [&](TurnDouble&) {
    if (Gm().turn != 1) return;
    Unit& victim = U(1);
    victim.TakeDamage(100, nullptr);
    game::Team& enemy = Gm().teams[TeamEnum::Enemy];
    // Moved to the front, its turn taken: the enemy's next unit is still the speed-4 one.
    EXPECT_EQ(enemy.units.front().Get(), &victim);
    EXPECT_EQ(enemy.unitTurn, 1);
    EXPECT_EQ(enemy.GetUnitTurn()->speed, 4);
    EXPECT_FALSE(victim.hasTurn);
  };
  RunTurns(2);
  EXPECT_EQ((std::vector<std::string>(g_order.begin(), g_order.begin() + 3)),
            (std::vector<std::string>{"A6", "E4", "A6"}));
  EXPECT_EQ(Gm().teams[TeamEnum::Enemy].units.size(), 1u);  // dropped at the next check
  EXPECT_EQ(Blocks(2), 0);
}

TEST_F(TurnCycleTest, DeathAfterActingAndDeathOfTheActingUnit) {
  Load({}, {D("S5", 1, TeamEnum::Enemy), D("S3", 2, TeamEnum::Enemy), D("S4", 10, TeamEnum::Ally)});
  // Ally 4 acts second: it kills Enemy 5 (already acted), then itself dies in its own turn.
  Double(2).during = [&](TurnDouble& self) {
    if (Gm().turn != 1) return;
    U(0).TakeDamage(100, nullptr);
    self.TakeDamage(100, nullptr);
  };
  Gm().StartGame();
  driver->RunUntil([&] { return Gm().Over(); }, 30);
  // E5, A4 (both die), then E3 is next in the same turn; then the allies are gone.
  EXPECT_EQ(g_order, (std::vector<std::string>{"E5", "A4"}));
  EXPECT_TRUE(Gm().Over());
  EXPECT_FALSE(Gm().Won());
  game::Team& enemy = Gm().teams[TeamEnum::Enemy];
  ASSERT_EQ(enemy.units.size(), 1u);
  EXPECT_EQ(enemy.units[0]->speed, 3);
  // The dead one had acted: its drop took unitTurn from 1 back to 0, so E3, now first, is next.
  EXPECT_EQ(enemy.unitTurn, 0);
  ASSERT_NE(enemy.GetUnitTurn(), nullptr);
  EXPECT_EQ(enemy.GetUnitTurn()->speed, 3);
}

struct EndCase {
  const char* name;
  std::function<void(BattleTest&)> kill;  // runs in the first unit turn
  bool win;
};

TEST_F(TurnCycleTest, WinLossAndBothEmptiedInOneCheck) {
  const EndCase cases[] = {
      {"last enemy dies: win", [](BattleTest& t) { t.U(0).TakeDamage(100, nullptr); }, true},
      {"last ally dies: loss", [](BattleTest& t) { t.U(1).TakeDamage(100, nullptr); }, false},
      {"both at once: the team walked last decides (Enemy first, so Ally last: loss)",
       [](BattleTest& t) {
         t.U(0).TakeDamage(100, nullptr);
         t.U(1).TakeDamage(100, nullptr);
       },
       false},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart(Options());
    SetUp();
    testsupport::PopupSpy spy(*rt, {"PopupGameEnd"});
    Load({}, {D("S3", 1, TeamEnum::Enemy), D("S5", 10, TeamEnum::Ally)});
    Double(1).during = [&](TurnDouble&) { c.kill(*this); };
    Gm().StartGame();
    driver->RunUntil([&] { return Gm().Over(); }, 10);
    ASSERT_TRUE(Gm().Over());
    double endedAt = rt->GetTime().time;
    // The popup opens 2 s of game time after the unit turn in which it happened ended.
    driver->RunFor(1.9);
    EXPECT_TRUE(spy.opened.empty());
    driver->RunFor(0.2);
    ASSERT_EQ(spy.opened.size(), 1u);
    EXPECT_EQ(spy.opened[0].name, "PopupGameEnd");
    EXPECT_EQ(game::ArgOr(spy.opened[0].args, 0, !c.win), c.win);
    EXPECT_EQ(spy.opened[0].args.size(), 1u);
    EXPECT_NEAR(rt->GetTime().time - endedAt, 2.1, 0.05);
  }
}

TEST_F(TurnCycleTest, SpawnEventsForEveryPlacedUnitThenLevelLoaded) {
  std::vector<std::string> events;
  host::Subscription<Unit*> spawned(game::GameManager::OnUnitSpawned, [&](Unit* u) {
    events.push_back(std::string("spawned ") + (u->team == TeamEnum::Ally ? "ally" : "enemy"));
  });
  host::Subscription<> loaded(game::GameManager::OnLevelLoaded, [&] { events.push_back("loaded"); });
  Load({}, {D("S3", 1, TeamEnum::Enemy), D("S5", 10, TeamEnum::Ally)});
  EXPECT_EQ(events, (std::vector<std::string>{"spawned enemy", "spawned ally", "loaded"}));
  EXPECT_EQ(Gm().money, 10);
  EXPECT_EQ(Gm().unitNames, (std::vector<std::string>{"Foot", "Brute"}));
}

TEST_F(TurnCycleTest, UnknownUnitTypesAreReportedAndStopTheSetUp) {
  battletest::BattleTest::Configure(battletest::kUnits, R"([{"money": 10, "units": ["Foot", "Dragon"]}])",
                                    battletest::kCombat);
  host::LogCapture log;
  Load({}, {D("S3", 1, TeamEnum::Enemy), D("Ghost", 2, TeamEnum::Enemy)});
  EXPECT_EQ(log.Errors().size(), 2u);
  EXPECT_TRUE(log.Contains("level 1: no unit type \"Dragon\" in the unit configuration")) << log.Errors()[0];
  bool ghostNamed = false;
  for (auto& e : log.Errors())
    ghostNamed |= e.find("\"Ghost\"") != std::string::npos && e.find("level 1") != std::string::npos;
  EXPECT_TRUE(ghostNamed);
  EXPECT_EQ(Gm().money, 0);               // the budget is not set
  EXPECT_EQ(U(1).visual.Get(), nullptr);  // no model, no column
  EXPECT_EQ(Blocks(2), 0);
}

TEST_F(TurnCycleTest, AUnitThatFoundNoTargetAndDiesLaterCostsNoOtherUnitItsTurn) {
  // Ally 5 is walled in on the centre and finds no target; the enemy archer (3) shoots it dead;
  // ally 1, still to act, must keep its turn in this turn.
  Load({19, {}, {1, 2, 3, 4, 5, 6}}, {{"S5", 0, TeamEnum::Ally}, {"Bowman", 7}, {"S1", 13, TeamEnum::Ally}});
  Unit &walledIn = U(0), &archer = U(1), &last = U(2);
  archer.damage = 100;
  const int ids[] = {walledIn.id, archer.id, last.id};
  Gm().StartGame();
  ASSERT_TRUE(driver->RunUntil([&] { return Gm().turn >= 2 || Gm().Over(); }, 30));
  std::vector<int> firstTurn;
  for (auto& t : watch.turns)
    if (t.turn == 1) firstTurn.push_back(t.unit);
  EXPECT_EQ(firstTurn, (std::vector<int>{ids[0], ids[1], ids[2]}));
  EXPECT_EQ(watch.overlapping, 0);
}

TEST_F(TurnCycleTest, AUnitThatDidNotSetUpTakesNoPartInTheBattle) {
  // "Ghost" names no unit type: it has no stats, no model and no column count. Were it in a
  // team, the brute would walk onto the column its record says (0) and its drop would take
  // that column's count away from the brute.
  host::LogCapture log;
  Load({}, {{"Ghost", 2}, {"Foot", 7}, {"Brute", 13, TeamEnum::Ally}});
  ASSERT_EQ(log.Errors().size(), 1u);
  Unit& ghost = U(0);
  Gm().StartGame();
  ASSERT_TRUE(RunChecked([&] { return Gm().Over(); }, 120));
  for (auto& [id, team] : Gm().teams) EXPECT_EQ(team.IndexOf(&ghost), -1);
  EXPECT_EQ(watch.TurnsOf(ghost), 0);
  EXPECT_EQ(watch.overlapping, 0);
}

}  // namespace
