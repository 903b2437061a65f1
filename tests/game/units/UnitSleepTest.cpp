// Waiting units sleep: the battle goes frame for frame as when every unit ticks each frame, and
// each event that gives a waiting unit's tick something to do wakes it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "../../../bench/BenchBattle.h"
#include "game/battle/GameManager.h"
#include "game/boot/GameSetup.h"
#include "game/config/ConfigsManager.h"
#include "game/units/Unit.h"
#include "platform/host/Runtime.h"

namespace {

using game::Unit;

// Everything of the units a frame could change: ids, hit points, where they and their models
// stand and face, the model's motion flags.
std::uint64_t Snapshot(game::GameManager& gm) {
  std::uint64_t h = 1469598103934665603ull;
  // Folds in each byte by xor and then a multiplication that wraps in 64 bits. The result depends
  // on order, so two runs match only if they list their units in the same order. Values count by
  // their bits: 0.0 and -0.0 differ, and no rounding is forgiven.
  auto mix = [&h](const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  for (Unit* u : gm.UnitsInScene()) {
    const host::Vec3 p = u->Object().Position();
    const host::Quat q = u->Object().Rotation();
    mix(&u->id, sizeof u->id);
    mix(&u->hp, sizeof u->hp);
    mix(&p, sizeof p);
    mix(&q, sizeof q);
    // A unit without a model adds nothing here, and the same goes for the animator below, so units
    // that have lost theirs can still be hashed.
    if (host::SceneObject* v = u->visual.Get()) {
      const host::Vec3 lp = v->LocalPosition();
      const host::Quat lq = v->LocalRotation();
      mix(&lp, sizeof lp);
      mix(&lq, sizeof lq);
    }
    if (host::Animator* a = u->animator.Get())
      for (const char* flag : {"moving", "backwalk", "climbing"}) {
        const bool on = a->GetBool(flag);
        mix(&on, sizeof on);
      }
  }
  return h;
}

struct Played {
  std::vector<std::uint64_t> frames;  // a snapshot per frame
  long asleep = 0;                    // units found asleep, summed over the frames
  long units = 0;                     // units, summed over the frames
};

Played Play(void (*build)(host::Runtime&), bool sleeping, double seconds) {
  // Ids are part of the snapshot, so each run must number its units from the same start; otherwise
  // two equal battles would differ from the first frame.
  Unit::idGenerator = 0;
  host::RuntimeOptions options;
  options.prefsFile = ":memory:";
  host::Runtime rt(options);
  // Chosen before the game starts, so the setting holds for the whole battle, including the units'
  // first frames.
  rt.SetSleeping(sleeping);
  game::StartGame(rt, {.interface = false, .scenes = false});
  // The empty scene takes index 0, which makes the battle index 1, the one loaded below. The game
  // manager's instance is read only after that load.
  rt.AddScene({"Boot", [](host::Runtime&) {}});
  rt.AddScene({"Battle", build});
  rt.LoadScene(1);
  game::GameManager& gm = *game::GameManager::instance;
  benchbattle::StartBattle(rt);
  // Taken after the battle has started, so the limit measures battle time and not the time spent
  // loading.
  const double start = rt.GetTime().time;
  Played run;
  while (!gm.Over() && rt.GetTime().time - start < seconds) {
    rt.Step(benchbattle::DT);
    run.frames.push_back(Snapshot(gm));
    for (Unit* u : gm.UnitsInScene()) run.asleep += u->Asleep();
    run.units += static_cast<long>(gm.UnitsInScene().size());
  }
  // The last entry is the outcome, not a snapshot: 0 if the time ran out, otherwise Won() + 1.
  // Comparing the lists therefore compares the results too, and a list is one longer than the
  // number of steps.
  run.frames.push_back(gm.Over() ? gm.Won() + 1 : 0);
  return run;
}

// Play takes a plain function pointer with only the runtime as parameter, so this fixes the
// battle's size arguments.
void CrowdOnTheLargestMap(host::Runtime& r) {
  benchbattle::BuildBattleOf(r, benchbattle::CROWD_RINGS, 60);
}

class UnitSleepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleared before loading, so that records configured by an earlier test cannot mix with the
    // loaded ones.
    game::ConfigsManager::ClearAll();
    game::ConfigsManager::LoadAllConfigs();
  }
  void TearDown() override { game::ConfigsManager::ClearAll(); }
};

TEST_F(UnitSleepTest, BattlesGoFrameForFrameAsWhenEveryUnitTicks) {
  struct Case {
    const char* what;
    void (*build)(host::Runtime&);
    double seconds;
  };
  const Case cases[] = {
      {"the benchmark's battle, to its end", benchbattle::BuildBattle, benchbattle::BOUND},
      {"a crowd on the largest map, its first minutes", CrowdOnTheLargestMap, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Played awake = Play(c.build, false, c.seconds);
    const Played sleeping = Play(c.build, true, c.seconds);
    // Shows that the baseline really ran without sleepers; otherwise the two runs might match
    // because both slept.
    EXPECT_EQ(awake.asleep, 0);
    ASSERT_EQ(sleeping.frames.size(), awake.frames.size());
    // The sizes are known to be equal here, so the index fits both lists. The fatal check stops at
    // the first differing frame, since the frames after it would most likely differ as well.
    for (size_t i = 0; i < awake.frames.size(); ++i)
      ASSERT_EQ(sleeping.frames[i], awake.frames[i]) << "frame " << i;
    // Most units wait most of the time; without sleepers this proves nothing.
    EXPECT_GT(sleeping.asleep, sleeping.units / 2);
  }
}

// A small battle, stepped until the unit asked for is asleep.
class UnitWakeTest : public UnitSleepTest {
 protected:
  void SetUp() override {
    // The configurations are loaded first because the battle is built from them; TearDown goes the
    // other way and destroys the runtime before they are cleared.
    UnitSleepTest::SetUp();
    Unit::idGenerator = 0;
    host::RuntimeOptions options;
    options.prefsFile = ":memory:";
    rt = std::make_unique<host::Runtime>(options);
    game::StartGame(*rt, {.interface = false, .scenes = false});
    rt->AddScene({"Boot", [](host::Runtime&) {}});
    rt->AddScene({"Battle", [](host::Runtime& r) { benchbattle::BuildBattleOf(r, 4, 3); }});
    rt->LoadScene(1);
    gm = game::GameManager::instance.Get();
    benchbattle::StartBattle(*rt);
  }
  void TearDown() override {
    rt.reset();
    UnitSleepTest::TearDown();
  }
  // A unit waiting for its turn, asleep, with an enemy target it faces; and that target.
  std::pair<Unit*, Unit*> SleeperWithTarget() {
    // Steps until a unit qualifies, at most 6000 frames. Neither it nor its target may be in turn
    // and the target must be alive, so that the event under test is what wakes it. If none is
    // found, the null pair fails the caller's assertion.
    for (int frame = 0; frame < 6000; ++frame) {
      rt->Step(benchbattle::DT);
      for (Unit* u : gm->UnitsInScene())
        if (u->Asleep() && !u->InTurn() && u->target && !u->target->InTurn() && !u->target->died)
          return {u, u->target.Get()};
    }
    return {nullptr, nullptr};
  }
  std::unique_ptr<host::Runtime> rt;
  // Points into the battle owned by rt, so it is valid only until TearDown; SetUp fetches it anew.
  game::GameManager* gm = nullptr;
};

TEST_F(UnitWakeTest, EachEventThatConcernsAWaitingUnitWakesIt) {
  struct Case {
    const char* what;
    std::function<void(game::GameManager& gm, Unit& unit, Unit& target)> event;
    bool wakes;
  };
  // The first row is the control: without an event the unit must still be asleep. The hit is the
  // other row that expects no waking, as losing a hit point gives the tick of a waiting unit
  // nothing to do.
  const Case cases[] = {
      {"nothing happens", [](game::GameManager&, Unit&, Unit&) {}, false},
      {"a hit it takes", [](game::GameManager&, Unit& unit, Unit&) { unit.TakeDamage(1, nullptr); }, false},
      {"its turn", [](game::GameManager&, Unit& unit, Unit&) { unit.BeginTurn(); }, true},
      {"a target chosen for it",
       [](game::GameManager& gm, Unit& unit, Unit&) { gm.FindTargetForUnit(unit, 1000); }, true},
      {"its target moves",
       [](game::GameManager&, Unit&, Unit& target) {
         target.Object().SetPosition(target.Object().Position() + host::Vec3{0.3f, 0, 0});
       },
       true},
      {"it is moved",
       [](game::GameManager&, Unit& unit, Unit&) {
         unit.Object().SetPosition(unit.Object().Position() + host::Vec3{0, 0, 0.3f});
       },
       true},
      {"it is turned",
       [](game::GameManager&, Unit& unit, Unit&) {
         unit.Object().SetForward({1, 0, 1});
       },
       true},
      {"a walk ordered",
       [](game::GameManager&, Unit& unit, Unit&) { unit.Move(std::vector<int>{unit.column}, false); }, true},
      {"its type read again", [](game::GameManager&, Unit& unit, Unit&) { unit.LoadConfig(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture has already been set up when the test body starts, so it is torn down by hand
    // first. Each row then gets a battle that no earlier event has touched.
    TearDown();
    SetUp();
    auto [unit, target] = SleeperWithTarget();
    ASSERT_TRUE(unit);
    c.event(*gm, *unit, *target);
    // Checked with no step in between, so the event itself must wake the unit, not some later
    // frame.
    EXPECT_EQ(!unit->Asleep(), c.wakes);
  }
}

}  // namespace
