// Speed of `skirmish solve` on the shipped levels: battles per second of the search on one
// core and on every core (the ratio should come near the core count, battles being
// independent), the wall time of `solve --all` with its default time limit on 15 workers and
// on 1, and of the campaign's pars by health.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "tools/play/ArmySearch.h"
#include "tools/play/ArmySpace.h"
#include "tools/play/BattlePool.h"
#include "tools/play/BattleRunner.h"
#include "tools/play/Progress.h"
#include "tools/solve/Solve.h"
#include "tools/solve/SplitSearch.h"

namespace {

// The first round the search plays on the last level (the largest roster and armies).
std::vector<tools::BattleJob> SearchRound(tools::BattleRunner& runner, int& level) {
  level = runner.LevelCount();
  runner.Offer(level);
  tools::ArmySpace space = tools::CurrentArmySpace(-1);
  tools::ArmySearch search(space, 1);
  std::vector<tools::BattleJob> jobs;
  for (auto& c : search.NextRound(tools::ArmySearch::NO_WIN)) jobs.push_back({level, c.army, -1});
  jobs.resize(std::min<size_t>(jobs.size(), 120));
  return jobs;
}

void BM_SolveBattles(benchmark::State& state) {
  tools::BattleRunner runner;
  int level = 0;
  std::vector<tools::BattleJob> jobs = SearchRound(runner, level);
  const int workers = state.range(0) > 0 ? static_cast<int>(state.range(0)) : tools::BattlePool::Cores();
  tools::BattlePool pool(runner, workers, 600);
  for (auto _ : state) {
    auto results = pool.Play(jobs, [](size_t) { return true; });
    if (results.size() != jobs.size() || !pool.Error().empty())
      state.SkipWithError("a battle was not played");
  }
  state.counters["jobs"] = pool.Jobs();
  state.counters["battles/s"] =
      benchmark::Counter(static_cast<double>(jobs.size()), benchmark::Counter::kIsIterationInvariantRate);
}
// 0: one worker per core.
BENCHMARK(BM_SolveBattles)->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// `solve --all` on 15 workers and on 1: the levels share the workers, so the ratio should come
// near the worker count (the goal: 10x).
void BM_SolveAll(benchmark::State& state) {
  for (auto _ : state) {
    tools::SolveOptions options;
    options.all = true;
    options.quiet = true;
    options.jobs = static_cast<int>(state.range(0));
    if (tools::RunSolve(options) == 2) state.SkipWithError("solve --all failed");
    std::fflush(stdout);
  }
}
BENCHMARK(BM_SolveAll)->Arg(15)->Arg(1)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// How busy `solve --all` keeps 15 workers, whatever else the machine runs: the share of the
// workers' wall time spent holding a battle. /0 searches level after level (each level's
// rounds on every worker, as before the levels shared them), /1 all levels together.
void BM_SolveAllBusy(benchmark::State& state) {
  for (auto _ : state) {
    tools::BattleRunner runner;
    tools::BattlePool pool(runner, 15, 600);
    tools::Progress quiet("solve", true);
    tools::SolveOptions options;
    options.all = true;
    options.quiet = true;
    std::vector<int> levels;
    for (int level = 1; level <= runner.LevelCount(); ++level) levels.push_back(level);
    const auto start = std::chrono::steady_clock::now();
    const double deadline = std::chrono::duration<double>(start.time_since_epoch()).count() + 3600;
    long battles = 0;
    if (state.range(0) == 0) {
      for (int level : levels) battles += tools::SolveLevel(pool, options, level, deadline, quiet).battles;
    } else {
      for (auto& r : tools::SolveLevels(pool, options, levels, deadline, quiet)) battles += r.battles;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["busy"] = pool.BusySeconds() / (wall * pool.Jobs());
    state.counters["battles"] = static_cast<double>(battles);
  }
}
BENCHMARK(BM_SolveAllBusy)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// The campaign's pars: `solve --all --objective health` under its battle cap, on 15 workers
// and on 1 (the goal: every par in 30 s on 15 cores).
void BM_SolveAllByHealth(benchmark::State& state) {
  for (auto _ : state) {
    tools::SolveOptions options;
    options.all = true;
    options.quiet = true;
    options.objective = tools::Objective::Health;
    options.jobs = static_cast<int>(state.range(0));
    options.seconds = 3600;  // the battle cap ends each level, not the clock
    if (tools::RunSolve(options) == 2) state.SkipWithError("solve --all --objective health failed");
    std::fflush(stdout);
  }
}
BENCHMARK(BM_SolveAllByHealth)->Arg(15)->Arg(1)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
