// Cost of one frame of the host: 1,000 ticking behaviours in a shallow hierarchy and 200
// routines that wait a few frames at a time.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/host/Runtime.h"

namespace {

struct Spinner : host::Behaviour {
  float angle = 0;
  void OnTick() override {
    angle += GetRuntime().GetTime().deltaTime * 90;
    Object().SetLocalRotation(host::Quat::AngleAxis(angle, host::Vec3::Up()));
  }
};

host::Routine Waiter(int phase) {
  for (;;) {
    co_await host::Seconds(0.05 * (1 + phase % 5));
    co_await host::NextFrame();
  }
}

void BM_Frame(benchmark::State& state) {
  auto prefs = std::filesystem::temp_directory_path() / "skirmish-bench-prefs.sqlite";
  host::RuntimeOptions options;
  options.prefsFile = prefs.string();
  host::Runtime rt(options);
  const int behaviours = static_cast<int>(state.range(0));
  const int routines = static_cast<int>(state.range(1));
  // 50 groups of 20, like units with their parts.
  std::vector<Spinner*> all;
  for (int g = 0; g < behaviours / 20; ++g) {
    auto group = rt.CreateObject("group" + std::to_string(g));
    for (int i = 0; i < 20; ++i) all.push_back(&rt.CreateObject("b", group.Get())->AddComponent<Spinner>());
  }
  for (int i = 0; i < routines; ++i) all[static_cast<size_t>(i) % all.size()]->StartRoutine(Waiter(i));
  rt.Step(1.0f / 60);
  for (auto _ : state) rt.Step(1.0f / 60);
  state.counters["behaviours"] = behaviours;
  state.counters["routines"] = static_cast<double>(rt.Routines().LiveCount());
  std::filesystem::remove(prefs);
}
BENCHMARK(BM_Frame)->Args({1000, 200})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
