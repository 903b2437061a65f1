// Cost of the map's path search and position lookup on a full 10-ring battlefield (331
// columns) with scattered blocked columns and a few occupied ones, under a level object.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "game/map/HexColumn.h"
#include "game/map/HexagonMap.h"
#include "platform/host/Runtime.h"

namespace {

constexpr int RINGS = 10;
constexpr int COLUMNS = 1 + 3 * RINGS * (RINGS + 1);
// Rings 0 to 9 hold 1 + 3 · 10 · 9 = 271 columns, so 271 is the first index of ring 10; half of
// that ring's 60 cells further on, 301 lies opposite.
constexpr int EAST = 1 + 3 * RINGS * (RINGS - 1);  // ring 10, cell 0 (+x)
constexpr int WEST = EAST + 3 * RINGS;             // ring 10, cell 30 (−x)

struct Battlefield {
  std::unique_ptr<host::Runtime> rt;
  game::HexagonMap* map = nullptr;

  Battlefield() {
    host::RuntimeOptions options;
    options.prefsFile = (std::filesystem::temp_directory_path() / "skirmish-bench-prefs.sqlite").string();
    rt = std::make_unique<host::Runtime>(options);
    host::SceneObject* level = rt->CreateObject("Level").Get();
    host::SceneObject* object = rt->CreateObject("HexagonMap", level).Get();
    map = &object->AddComponent<game::HexagonMap>();
    map->tileSize = 1;
    map->heightOffset = 0.4f;
    for (int i = 0; i < COLUMNS; ++i) {
      host::SceneObject* child = rt->CreateObject("column", object).Get();
      auto& column = child->AddComponent<game::HexColumn>();
      // Integer arithmetic gives steps of 0 to 2: columns 0 to 4 get 0, 1, 2, 1, 2.
      column.height = (i * 7 / 5) % 3;
      // Both ends of the timed path stay open; without the exception WEST would be blocked, as 301
      // % 9 is 4.
      column.blocked = i % 9 == 4 && i != EAST && i != WEST;
      host::Vec3 p = map->GetTilePosition(game::HexagonMap::GetTileByIndex(i));
      child->SetLocalPosition({p.x, map->heightOffset * static_cast<float>(column.height), p.z});
    }
    for (int i = 10; i < COLUMNS; i += 23) map->blocks[i] = 1;  // units standing about
    rt->Step(1.0f / 60);
  }
};

// Built on the first call, before the caller's timed loop, then shared by the benchmarks here, so
// one that changes the map must put it back.
Battlefield& Field() {
  static Battlefield field;
  return field;
}

void BM_FindPathAcross(benchmark::State& state) {
  game::HexagonMap& map = *Field().map;
  size_t steps = 0;
  for (auto _ : state) {
    auto path = map.FindPath(EAST, WEST);
    if (!path) state.SkipWithError("no path across");
    // SkipWithError does not leave the loop body, so the size is read only if there is a path.
    steps = path ? path->size() : 0;
    benchmark::DoNotOptimize(path);
  }
  state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_FindPathAcross);

// A walled-in destination: the search expands every column it can reach before giving up.
void BM_FindPathUnreachable(benchmark::State& state) {
  game::HexagonMap& map = *Field().map;
  std::vector<int> wall = map.columns[0]->neighbours;
  // Adds to the counts instead of setting them, so that taking one off after the loop restores
  // whatever stood there; otherwise the wall would stay in the shared field and grow with each
  // run.
  for (int n : wall) map.blocks[n] += 1;
  for (auto _ : state) {
    auto path = map.FindPath(EAST, 0);
    if (path) state.SkipWithError("the wall has a gap");
    benchmark::DoNotOptimize(path);
  }
  for (int n : wall) map.blocks[n] -= 1;
}
BENCHMARK(BM_FindPathUnreachable);

void BM_GetTileIndexByPosition(benchmark::State& state) {
  game::HexagonMap& map = *Field().map;
  std::vector<host::Vec3> points;
  for (int i = 0; i < 1024; ++i) {
    float a = static_cast<float>(i) * 2.399963f;  // golden angle: spread over the whole field
    // The square root spreads the points evenly by area: i = 256 gives radius 5, leaving a quarter
    // of them within half the full radius.
    float r = static_cast<float>(RINGS) * std::sqrt(static_cast<float>(i) / 1024.0f);
    points.push_back({r * std::cos(a), 0, r * std::sin(a)});
  }
  for (auto _ : state)
    for (const host::Vec3& p : points) benchmark::DoNotOptimize(map.GetTileIndexByPosition(p));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}
BENCHMARK(BM_GetTileIndexByPosition);

void BM_GetColumnDistance(benchmark::State& state) {
  game::HexagonMap& map = *Field().map;
  int from = 0;
  for (auto _ : state) {
    for (int to = 0; to < COLUMNS; ++to) benchmark::DoNotOptimize(map.GetColumnDistance(from, to));
    // 37 and 331 share no factor, so every column serves as the start once before one repeats.
    from = (from + 37) % COLUMNS;
  }
  state.SetItemsProcessed(state.iterations() * COLUMNS);
}
BENCHMARK(BM_GetColumnDistance);

}  // namespace

BENCHMARK_MAIN();
