// Speed of `skirmish generate` on one core: levels made per second over many seeds, and the
// wall time to produce and prove one level of a daily challenge's size (5 rings; goal ≤ 2 s),
// the same request five times for its minimum and median; and the daily challenge's level of
// each day of a week, as the game asks for it (seed and difficulty from the date).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/generate/DailyLevel.h"
#include "tools/generate/Generate.h"

namespace {

tools::generate::GenerateOptions Request(std::uint64_t seed, int rings) {
  tools::generate::GenerateOptions o;
  o.seed = seed;
  o.rings = rings;
  o.difficulty = 0.5;
  o.jobs = 1;
  return o;
}

void Count(benchmark::State& state, const tools::generate::GeneratedLevel& made, long& battles, long& maps) {
  if (!made.found) state.SkipWithError(made.error.empty() ? made.failure.c_str() : made.error.c_str());
  battles += made.battles;
  maps += made.maps;
}

// A new seed each iteration: what a stream of generated levels costs.
void BM_LevelsPerSecond(benchmark::State& state) {
  std::uint64_t seed = 100;
  long battles = 0, maps = 0;
  for (auto _ : state)
    Count(state, tools::generate::GenerateLevel(Request(seed++, static_cast<int>(state.range(0)))), battles,
          maps);
  state.counters["levels/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["battles/level"] = static_cast<double>(battles) / static_cast<double>(state.iterations());
  state.counters["maps/level"] = static_cast<double>(maps) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelsPerSecond)
    ->Arg(3)
    ->Arg(4)
    ->Arg(5)
    ->Arg(7)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One daily level, from its seed to the file's text with its par.
void BM_ProduceAndProve(benchmark::State& state) {
  long battles = 0, maps = 0;
  for (auto _ : state) {
    auto made = tools::generate::GenerateLevel(Request(static_cast<std::uint64_t>(state.range(0)), 5));
    Count(state, made, battles, maps);
    benchmark::DoNotOptimize(tools::generate::GeneratedFileText(made.level));
  }
  state.counters["battles"] = static_cast<double>(battles) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ProduceAndProve)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The daily challenge of 4 to 10 January 2027, Monday (0) to Sunday (6): what a player waits for
// under the loading popup, less the start of the process that makes it.
void BM_DailyLevel(benchmark::State& state) {
  const std::string day =
      "2027-01-" + std::string(state.range(0) < 6 ? "0" : "") + std::to_string(4 + state.range(0));
  for (auto _ : state) {
    const tools::generate::DailyText made = tools::generate::MakeDailyLevel(game::DailyRequestFor(day));
    if (made.text.empty()) state.SkipWithError(made.error.c_str());
    benchmark::DoNotOptimize(made.text);
  }
}
BENCHMARK(BM_DailyLevel)
    ->DenseRange(0, 6)
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
