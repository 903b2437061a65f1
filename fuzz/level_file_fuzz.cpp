// Any input read as a level file: it reads or throws records::ReadError; a level that reads
// builds its map, and path searches and distances over it end with sound answers (a path walks
// from neighbour to neighbour and ends at its goal).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/levels/LevelFile.h"
#include "game/map/ColumnVisuals.h"
#include "game/map/HexColumn.h"
#include "platform/host/HeadlessDriver.h"
#include "platform/host/Log.h"
#include "platform/records/JsonReader.h"

namespace {

struct World {
  host::Runtime runtime{host::RuntimeOptions{":memory:"}};
  host::HeadlessDriver driver{runtime};
  host::LogCapture quiet;  // "aaaaaaa" and the like
  World() { game::RegisterColumnVisuals(runtime.GetTemplates()); }
};

[[noreturn]] void Fail(const char* what, int from, int to) {
  std::fprintf(stderr, "path %d -> %d: %s\n", from, to, what);
  std::abort();
}

void CheckPath(const game::HexagonMap& map, int from, int to) {
  auto path = map.FindPath(from, to);
  map.GetColumnDistance(from, to);
  if (!path) return;
  if (from == to) {
    if (!path->empty()) Fail("a path to itself is not empty", from, to);
    return;
  }
  if (path->empty() || path->back() != to) Fail("the path does not end at its goal", from, to);
  int at = from;
  for (int next : *path) {
    const auto& neighbours = map.GetColumAt(at)->neighbours;
    if (std::find(neighbours.begin(), neighbours.end(), next) == neighbours.end())
      Fail("a step goes to a column that is not a neighbour", from, to);
    at = next;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  std::string text(reinterpret_cast<const char*>(data), size);
  game::LevelFile level;
  try {
    level = game::ReadLevelText(text, "Scenes/fuzz.json");
  } catch (const records::ReadError&) {
    return 0;
  }
  host::Ref<game::HexagonMap> map = game::BuildLevelMap(level.map, nullptr);
  world.driver.Step();  // the map numbers its columns and finds their neighbours
  const int n = static_cast<int>(map->columns.size());
  if (n > 0) {
    for (const game::EnemyPlacement& e : level.enemies) map->blocks[e.column] += 1;
    const int pairs[][2] = {{0, n - 1}, {n - 1, 0}, {n / 2, 0}, {0, 0}};
    for (auto [from, to] : pairs) CheckPath(*map, from, to);
    for (const game::EnemyPlacement& e : level.enemies) CheckPath(*map, n - 1, e.column);
  }
  world.runtime.DestroyImmediate(map->Object());
  world.quiet.Clear();
  return 0;
}
