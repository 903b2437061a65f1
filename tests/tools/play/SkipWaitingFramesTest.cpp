// Skipping the frames in which nothing but waiting happens changes nothing: on every shipped
// level, with armies a player could field, at two frame rates, and in the benchmark's 56-unit
// battle, the course, the result, the game time and the survivors (hit points, where they stand
// and face) are those of stepping every frame, bit for bit.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "../../../bench/BenchBattle.h"
#include "game/battle/GameManager.h"
#include "game/boot/GameSetup.h"
#include "game/config/ConfigsManager.h"
#include "game/units/Unit.h"
#include "platform/host/Runtime.h"
#include "tools/play/BattleRunner.h"

namespace {

// Each battle is played twice from the same start, first stepping every frame and then with
// skipping on, and both runs are boiled down to a record that the tests compare field by field.
// One path goes through a shared battle runner over the shipped levels, the other builds a fresh
// runtime for the benchmark's battle. Survivors are compared in the order the manager lists them,
// so a changed order fails too. Positions and rotations are compared as raw bytes, because a float
// == would let 0.0 pass for -0.0.
struct Survivor {
  int id, hp;
  host::Vec3 position;
  host::Quat rotation;
  bool operator==(const Survivor& o) const {
    return id == o.id && hp == o.hp && std::memcmp(&position, &o.position, sizeof position) == 0 &&
           std::memcmp(&rotation, &o.rotation, sizeof rotation) == 0;
  }
};

struct Played {
  tools::BattleOutcome outcome;
  std::vector<Survivor> survivors;
  double endTime = 0;
  long frames = 0, skipped = 0;
};

// Sets the mode on every call, since the runner is shared and would otherwise keep the previous
// battle's. Time, counters and units are read from the runtime after the battle, before the next
// one replaces them. With no game manager the survivor list stays empty.
Played Play(tools::BattleRunner& runner, bool skip, int level, const std::vector<tools::ArmyEntry>& army) {
  runner.SetSkipWaitingFrames(skip);
  Played run;
  run.outcome = runner.Play(level, army, 1800, true);
  host::Runtime& rt = runner.GetRuntime();
  run.endTime = rt.GetTime().time;
  run.frames = rt.GetTime().frameCount;
  run.skipped = rt.SkippedFrames();
  if (game::GameManager* gm = game::GameManager::instance.Get())
    for (game::Unit* u : gm->UnitsInScene())
      run.survivors.push_back({u->id, u->hp, u->Object().Position(), u->Object().Rotation()});
  return run;
}

TEST(SkipWaitingFramesTest, EveryShippedLevelPlaysAsWhenEveryFrameIsStepped) {
  // Summed over all levels, seeds and rates, so one battle with little waiting does not fail the
  // share checked at the end.
  long skipped = 0, frames = 0;
  for (float fps : {60.0f, 24.0f}) {
    tools::BattleRunner runner(fps);
    ASSERT_EQ(runner.StartError(), "");
    ASSERT_GT(runner.LevelCount(), 0);
    for (int level = 1; level <= runner.LevelCount(); ++level) {
      const tools::LevelOffer offer = runner.Offer(level);
      ASSERT_EQ(offer.error, "") << "level " << level;
      for (unsigned seed : {1u, 2u}) {
        SCOPED_TRACE(testing::Message() << "level " << level << ", seed " << seed << ", " << fps << " fps");
        // Drawn once and handed to both runs, so that skipping is the only difference between
        // them.
        const std::vector<tools::ArmyEntry> army = tools::RandomArmy(offer, seed);
        const Played every = Play(runner, false, level, army);
        const Played skipping = Play(runner, true, level, army);
        ASSERT_EQ(every.outcome.error, "");
        EXPECT_TRUE(every.outcome.ended);
        // Also shows that the count starts anew with each battle: from the second seed on, this
        // runner has just played one with skipping.
        EXPECT_EQ(every.skipped, 0);
        EXPECT_EQ(skipping.outcome.course, every.outcome.course);
        EXPECT_EQ(skipping.outcome.won, every.outcome.won);
        EXPECT_EQ(skipping.outcome.ended, every.outcome.ended);
        EXPECT_EQ(skipping.outcome.turns, every.outcome.turns);
        EXPECT_EQ(std::memcmp(&skipping.outcome.seconds, &every.outcome.seconds, sizeof(double)), 0);
        EXPECT_EQ(std::memcmp(&skipping.endTime, &every.endTime, sizeof(double)), 0);
        // Skipped frames still count as frames, which is what makes skipped / frames a share.
        EXPECT_EQ(skipping.frames, every.frames);
        EXPECT_EQ(skipping.survivors, every.survivors);
        skipped += skipping.skipped;
        frames += skipping.frames;
      }
    }
  }
  // Waiting is common enough in a battle to be worth skipping; without it this proves nothing.
  EXPECT_GT(skipped, frames / 10);
  std::printf("skipped %ld of %ld frames\n", skipped, frames);
}

// The benchmark's battle on a bare runtime, as the benchmark plays it.
Played PlayBenchBattle(bool skip) {
  // Ids are part of the comparison, and this static counter outlives the runtime; without the
  // reset the second battle's units would not get the first one's ids.
  game::Unit::idGenerator = 0;
  host::RuntimeOptions options;
  options.prefsFile = ":memory:";
  host::Runtime rt(options);
  rt.SetSkipWaitingFrames(skip);
  game::StartGame(rt, {.interface = false, .scenes = false});  // the templates; the scenes are below
  rt.AddScene({"Boot", [](host::Runtime&) {}});
  rt.AddScene({"Battle", benchbattle::BuildBattle});
  // Scenes are numbered in the order they were added: the empty Boot is 0, Battle is 1.
  rt.LoadScene(1);
  game::GameManager& gm = *game::GameManager::instance;
  benchbattle::StartBattle(rt);
  // The bound runs from here, so time already on the clock is not charged to the battle. A battle
  // that reaches it leaves the loop with ended false.
  const double start = rt.GetTime().time;
  while (!gm.Over() && rt.GetTime().time - start < benchbattle::BOUND) rt.Step(benchbattle::DT);
  Played run;
  run.outcome.ended = gm.Over();
  run.outcome.won = gm.Won();
  run.outcome.turns = gm.turn;
  run.endTime = rt.GetTime().time;
  run.frames = rt.GetTime().frameCount;
  run.skipped = rt.SkippedFrames();
  for (game::Unit* u : gm.UnitsInScene())
    run.survivors.push_back({u->id, u->hp, u->Object().Position(), u->Object().Rotation()});
  return run;
}

TEST(SkipWaitingFramesTest, TheBenchmarkBattlePlaysAsWhenEveryFrameIsStepped) {
  // One load serves both battles; the second clear keeps these configs from reaching later tests.
  game::ConfigsManager::ClearAll();
  game::ConfigsManager::LoadAllConfigs();
  const Played every = PlayBenchBattle(false);
  const Played skipping = PlayBenchBattle(true);
  game::ConfigsManager::ClearAll();
  EXPECT_TRUE(every.outcome.ended);
  EXPECT_EQ(skipping.outcome.ended, every.outcome.ended);
  EXPECT_EQ(skipping.outcome.won, every.outcome.won);
  EXPECT_EQ(skipping.outcome.turns, every.outcome.turns);
  EXPECT_EQ(std::memcmp(&skipping.endTime, &every.endTime, sizeof(double)), 0);
  EXPECT_EQ(skipping.frames, every.frames);
  // Two empty lists would be equal and prove nothing about the units.
  EXPECT_FALSE(every.survivors.empty());
  EXPECT_EQ(skipping.survivors, every.survivors);
  // Integer division: of 1005 frames, at least 101 must be skipped.
  EXPECT_GT(skipping.skipped, skipping.frames / 10);
}

}  // namespace
