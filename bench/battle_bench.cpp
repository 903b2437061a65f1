// Speed of a whole battle run headless (BenchBattle.h), stepped at 60 frames per second until one
// side is gone, every frame or skipping the frames that only wait. Reports game seconds
// simulated per wall-clock second and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "BenchBattle.h"
#include "game/battle/BattleCourse.h"
#include "game/battle/GameManager.h"
#include "game/boot/GameSetup.h"
#include "game/config/ConfigsManager.h"
#include "game/map/HexColumn.h"
#include "game/map/HexagonMap.h"
#include "game/units/Unit.h"
#include "platform/host/Log.h"
#include "platform/host/Runtime.h"

namespace {

using benchbattle::BOUND;
using benchbattle::DT;

double PeakMemoryMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// What a battle came to: its length in game seconds, turns, winner and the survivors' hit
// points and places. Both ways of stepping must come to the same, bit for bit.
struct Ending {
  double length = 0;
  int turns = 0;
  bool won = false;
  std::vector<float> survivors;  // per survivor: id, hp, x, y, z
  bool operator==(const Ending& o) const {
    return std::memcmp(&length, &o.length, sizeof length) == 0 && turns == o.turns && won == o.won &&
           survivors.size() == o.survivors.size() &&
           std::memcmp(survivors.data(), o.survivors.data(), survivors.size() * sizeof(float)) == 0;
  }
};
std::optional<Ending> g_everyFrame;  // the first battle stepped frame by frame

// Argument: 0 steps every frame; 1 skips the frames in which nothing but waiting happens.
void BM_LargeBattle(benchmark::State& state) {
  const bool skip = state.range(0) != 0;
  host::Log::SetSink([](const host::LogLine&) {});
  game::ConfigsManager::ClearAll();
  game::ConfigsManager::LoadAllConfigs();  // the shipped texts
  auto prefs = std::filesystem::temp_directory_path() / "skirmish-bench-battle.sqlite";
  host::RuntimeOptions options;
  options.prefsFile = prefs.string();
  double simulated = 0, wall = 0, longest = 0;
  long frames = 0;
  int turns = 0, won = 0;
  {
    game::Unit::idGenerator = 0;  // both ways start from the same ids
    host::Runtime rt(options);
    rt.SetSkipWaitingFrames(skip);
    bool first = true;
    game::StartGame(rt, {.interface = false, .scenes = false});  // the templates; the scenes are below
    rt.AddScene({"Boot", [](host::Runtime&) {}});
    rt.AddScene({"Battle", benchbattle::BuildBattle});
    for (auto _ : state) {
      rt.LoadScene(1);
      game::GameManager& gm = *game::GameManager::instance;
      benchbattle::StartBattle(rt);
      const double start = rt.GetTime().time;
      const auto t0 = std::chrono::steady_clock::now();
      // After the first frame, nothing but looking between frames, as the battle runner does.
      for (bool firstFrame = true; !gm.Over() && rt.GetTime().time - start < BOUND; firstFrame = false) {
        if (firstFrame)
          rt.Step(DT);
        else
          rt.StepUntouched(DT);
        ++frames;
      }
      wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      if (!gm.Over()) state.SkipWithError("the battle did not end");
      const double length = rt.GetTime().time - start;
      simulated += length;
      longest = std::max(longest, length);
      turns = gm.turn;
      won += gm.Won();
      if (first) {
        first = false;
        Ending ending{length, gm.turn, gm.Won(), {}};
        for (game::Unit* u : gm.UnitsInScene()) {
          host::Vec3 p = u->Object().Position();
          ending.survivors.insert(ending.survivors.end(),
                                  {static_cast<float>(u->id), static_cast<float>(u->hp), p.x, p.y, p.z});
        }
        if (!skip)
          g_everyFrame = ending;
        else if (!g_everyFrame || !(*g_everyFrame == ending))
          state.SkipWithError("skipping waiting frames changed the battle");
      }
    }
    state.counters["skipped_frames"] = static_cast<double>(rt.SkippedFrames());
  }
  std::filesystem::remove(prefs);
  host::Log::SetSink({});
  state.counters["game_s_per_wall_s"] = simulated / wall;
  state.counters["battle_game_s"] = longest;
  state.counters["frames_per_wall_s"] = static_cast<double>(frames) / wall;  // skipped ones included
  state.counters["turns"] = turns;
  state.counters["won"] = won;
  state.counters["peak_rss_MiB"] = PeakMemoryMiB();
}
BENCHMARK(BM_LargeBattle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A frame of a crowd (BuildCrowd: 500 units on the largest map) while every unit is alive: the
// first 10 game seconds after Start, every frame stepped. One unit acts at a time; the others
// wait for their turn. Most of the crowd stands hemmed in by its own side, so many turns end as
// they begin (no reachable target), several in one frame: those frames are counted apart.
void BM_CrowdFrame(benchmark::State& state) {
  constexpr int FRAMES = 600;
  host::Log::SetSink([](const host::LogLine&) {});
  game::ConfigsManager::ClearAll();
  game::ConfigsManager::LoadAllConfigs();
  auto prefs = std::filesystem::temp_directory_path() / "skirmish-bench-crowd.sqlite";
  host::RuntimeOptions options;
  options.prefsFile = prefs.string();
  double wall = 0, waitingWall = 0;
  long frames = 0, waitingFrames = 0;
  long turns = 0;
  size_t alive = 0;
  {
    game::Unit::idGenerator = 0;
    host::Runtime rt(options);
    game::StartGame(rt, {.interface = false, .scenes = false});
    rt.AddScene({"Boot", [](host::Runtime&) {}});
    rt.AddScene({"Crowd", benchbattle::BuildCrowd});
    for (auto _ : state) {
      rt.LoadScene(1);
      game::GameManager& gm = *game::GameManager::instance;
      benchbattle::StartBattle(rt);
      long unitTurns = 0;
      const auto token = game::BattleCourse::OnTurnBegan.Subscribe([&](game::Unit*) { ++unitTurns; });
      for (int i = 0; i < FRAMES; ++i) {
        const long turn = unitTurns;
        const auto t0 = std::chrono::steady_clock::now();
        rt.StepUntouched(DT);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        wall += took;
        if (unitTurns == turn) {
          waitingWall += took;
          ++waitingFrames;
        }
      }
      game::BattleCourse::OnTurnBegan.Unsubscribe(token);
      frames += FRAMES;
      turns = unitTurns;
      alive = gm.UnitsInScene().size();
    }
  }
  std::filesystem::remove(prefs);
  host::Log::SetSink({});
  state.counters["us_per_frame"] = wall * 1e6 / static_cast<double>(frames);
  // The frames in which no turn began: the one unit in its turn walks or strikes, the rest wait.
  state.counters["us_per_turnless_frame"] = waitingWall * 1e6 / static_cast<double>(waitingFrames);
  state.counters["unit_turns"] = static_cast<double>(turns);
  state.counters["alive"] = static_cast<double>(alive);
}
BENCHMARK(BM_CrowdFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
