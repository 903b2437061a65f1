#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <optional>
#include <vector>

#include "game/map/HexagonMap.h"
#include "game/map/MapFixture.h"
#include "platform/host/Log.h"

namespace game {
namespace {

using maptest::MapTest;
using Path = std::vector<int>;

TEST_F(MapTest, PathToTheSameColumnIsEmpty) {
  HexagonMap& map = MakeMap(19);
  map.blocks[5] = 1;  // standing on it changes nothing
  for (int c : {0, 5, 18}) {
    auto path = map.FindPath(c, c);
    ASSERT_TRUE(path) << c;
    EXPECT_TRUE(path->empty()) << c;
  }
}

TEST_F(MapTest, PathsOnAFlatEmptyMap) {
  HexagonMap& map = MakeMap(37);
  struct Case {
    int from, to;
    Path want;
  };
  const Case cases[] = {
      {0, 7, {1, 7}},  // 1 is the only neighbour of the centre with the smallest key
      {0, 1, {1}},
      {7, 0, {1, 0}},
      // Two routes with exactly equal keys: the one inserted first (neighbour order) wins.
      {0, 8, {1, 8}},
      {0, 14, {4, 14}},
      {0, 16, {5, 16}},
      {19, 28, {7, 1, 0, 4, 13, 28}},  // across the centre, one ring 3 corner to the opposite
  };
  for (const auto& c : cases) {
    auto path = map.FindPath(c.from, c.to);
    ASSERT_TRUE(path) << c.from << "->" << c.to;
    EXPECT_EQ(*path, c.want) << c.from << "->" << c.to;
  }
}

TEST_F(MapTest, OccupiedAndBlockedColumns) {
  struct Case {
    const char* what;
    std::vector<int> occupied, flagged;
    int from, to;
    std::optional<Path> want;
  };
  const Case cases[] = {
      {"occupied destination is reached", {7}, {}, 0, 7, Path{1, 7}},
      {"occupied start is left", {0}, {}, 0, 7, Path{1, 7}},
      {"occupied column on the way is walked around", {1}, {}, 0, 7, Path{2, 8, 7}},
      {"flagged column on the way is walked around", {}, {1}, 0, 7, Path{2, 8, 7}},
      {"flagged destination is never reached", {}, {7}, 0, 7, std::nullopt},
      {"flagged and occupied destination", {7}, {7}, 0, 7, std::nullopt},
      {"start walled in by units", {1, 2, 3, 4, 5, 6}, {}, 0, 7, std::nullopt},
      {"walled in, destination next door", {1, 2, 3, 4, 5, 6}, {}, 0, 1, Path{1}},
      {"start walled in by blocked columns", {}, {1, 2, 3, 4, 5, 6}, 0, 7, std::nullopt},
  };
  for (const auto& c : cases) {
    HexagonMap& map = MakeMap(19, 1, 5, [&](int i, HexColumn& col) {
      col.blocked = std::find(c.flagged.begin(), c.flagged.end(), i) != c.flagged.end();
    });
    for (int o : c.occupied) map.blocks[o] = 1;
    host::LogCapture log;
    EXPECT_EQ(map.FindPath(c.from, c.to), c.want) << c.what;
    EXPECT_TRUE(log.Lines().empty()) << c.what;
    rt->DestroyImmediate(map.Object());
  }
}

TEST_F(MapTest, HeightsShapeThePath) {
  // A wall of height 2 across ring 1 on the +x side: 1 and 2 cannot be climbed from the ground.
  HexagonMap& map =
      MakeMap(19, 1, 1, [](int i, HexColumn& c) { c.height = i == 1 || i == 2 || i == 6 ? 2 : 0; });
  auto path = map.FindPath(0, 7);
  ASSERT_TRUE(path);
  for (int c : *path) EXPECT_TRUE(c != 1 && c != 2 && c != 6) << c;
  EXPECT_EQ(path->back(), 7);
}

TEST_F(MapTest, AColumnKeepsTheFirstPathThatReachedIt) {
  // The start stands on a plateau (3, 4, 5 at height 1) and 6 is blocked. Stepping down to the
  // centre looks closest to the goal, so the centre reaches 5 first and 5 keeps that route,
  // longer than the one along the plateau.
  HexagonMap& map = MakeMap(19, 1, 0.5f, [](int i, HexColumn& c) {
    c.height = i >= 3 && i <= 5 ? 1 : 0;
    c.blocked = i == 6;
  });
  auto path = map.FindPath(3, 16);
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, (Path{0, 5, 16}));
  double found = HexagonMapProbe::GetPathDistance(map, {3, 0, 5, 16});
  double along = HexagonMapProbe::GetPathDistance(map, {3, 4, 5, 16});
  EXPECT_GT(found, along + 0.1);
}

// Keys too large for the 0.000001 nudge (or not finite at all) still end the search, and equal
// ordinary keys keep their insertion order (checked on the flat map above).
TEST_F(MapTest, HugeOrInfiniteDistancesEndTheSearch) {
  const struct {
    const char* what;
    float tileSize, heightOffset;
    bool found;  // no neighbours are found between columns at infinite heights
  } cases[] = {
      {"huge height step", 1, 1e30f, true},
      {"infinite height step", 1, std::numeric_limits<float>::infinity(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HexagonMap& map = MakeMap(maptest::ColumnsInRings(3), c.tileSize, c.heightOffset,
                              [](int i, HexColumn& column) { column.height = i % 2; });
    auto path = map.FindPath(19, 28);
    ASSERT_EQ(path.has_value(), c.found);
    if (path) {
      EXPECT_EQ(path->back(), 28);
    }
    rt->DestroyImmediate(map.Object());
  }
}

// Every column reachable from `from` by the search's rules: flagged columns never, occupied
// ones only as the destination.
std::vector<bool> Reachable(const HexagonMap& map, int from, int to) {
  std::vector<bool> seen(map.columns.size(), false);
  std::deque<int> queue{from};
  seen[static_cast<size_t>(from)] = true;
  while (!queue.empty()) {
    int c = queue.front();
    queue.pop_front();
    if (c == to && c != from) continue;
    for (int n : map.columns[static_cast<size_t>(c)]->neighbours) {
      if (seen[static_cast<size_t>(n)] || map.columns[static_cast<size_t>(n)]->blocked) continue;
      if (n != to && map.IsColumnBlocked(n)) continue;
      seen[static_cast<size_t>(n)] = true;
      queue.push_back(n);
    }
  }
  return seen;
}

TEST_F(MapTest, PathsAreAlwaysWalkable) {
  const int count = maptest::ColumnsInRings(6);
  HexagonMap& map = MakeMap(count, 1, 0.4f, [](int i, HexColumn& c) {
    c.height = ScatteredHeight(i);
    c.blocked = i % 11 == 5;
  });
  for (int i = 3; i < count; i += 13) map.blocks[i] = 1;

  int found = 0, missing = 0;
  for (int from = 0; from < count; from += 3) {
    for (int to = 0; to < count; to += 5) {
      auto path = map.FindPath(from, to);
      bool reachable = Reachable(map, from, to)[static_cast<size_t>(to)];
      ASSERT_EQ(path.has_value(), reachable) << from << "->" << to;
      if (!path) {
        ++missing;
        continue;
      }
      ++found;
      if (from == to) continue;
      ASSERT_FALSE(path->empty());
      EXPECT_EQ(path->back(), to);
      int at = from;
      for (size_t k = 0; k < path->size(); ++k) {
        int next = (*path)[k];
        const auto& around = map.columns[static_cast<size_t>(at)]->neighbours;
        EXPECT_NE(std::find(around.begin(), around.end(), next), around.end()) << from << "->" << to;
        EXPECT_FALSE(map.columns[static_cast<size_t>(next)]->blocked);
        if (k + 1 < path->size()) {
          EXPECT_FALSE(map.IsColumnBlocked(next)) << from << "->" << to;
        }
        at = next;
      }
    }
  }
  // The scatter leaves both kinds of pair.
  EXPECT_GT(found, 100);
  EXPECT_GT(missing, 10);
}

TEST_F(MapTest, SearchGivesUpAfterAThousandExpansions) {
  // Rings 0 to 18 (1027 columns); the destination's flag keeps the search going until every
  // other column has been expanded.
  const int count = maptest::ColumnsInRings(18);
  HexagonMap& map = MakeMap(count, 1, 5, [count](int i, HexColumn& c) { c.blocked = i == count - 1; });
  host::LogCapture log;
  EXPECT_EQ(map.FindPath(0, count - 1), std::nullopt);
  EXPECT_EQ(log.Lines(), (std::vector<host::LogLine>{{host::LogLevel::Info, "aaaaaaa"}}));

  // A long way round within the bound is found without a word.
  log.Clear();
  EXPECT_TRUE(map.FindPath(0, count - 2));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MapTest, ColumnDistanceIsTheHexDistance) {
  const int count = maptest::ColumnsInRings(6);
  HexagonMap& map = MakeMap(count, 1.5f, 2, [](int i, HexColumn& c) { c.height = ScatteredHeight(i); });
  for (int a = 0; a < count; ++a)
    for (int b = 0; b < count; ++b)
      ASSERT_EQ(map.GetColumnDistance(a, b), maptest::HexDistance(maptest::AxialOf(a), maptest::AxialOf(b)))
          << a << "->" << b;
}

TEST_F(MapTest, ColumnDistanceIsExactAcrossTheLargestLevels) {
  // Rings 0 to 9: pairs up to 18 apart, within the reach of the position search.
  const int count = maptest::ColumnsInRings(9);
  HexagonMap& map = MakeMap(count, 1);
  for (int a = 0; a < count; a += 7)
    for (int b = 0; b < count; ++b)
      ASSERT_EQ(map.GetColumnDistance(a, b), maptest::HexDistance(maptest::AxialOf(a), maptest::AxialOf(b)))
          << a << "->" << b;
}

TEST_F(MapTest, Distances) {
  const float tileSize = 2, heightOffset = 5;
  HexagonMap& map =
      MakeMap(7, tileSize, heightOffset, [](int i, HexColumn& c) { c.height = i == 1 ? 1 : 0; });
  EXPECT_EQ(map.GetColumnDistance(0, 1), 1);
  EXPECT_EQ(map.GetColumnDistance(0, 0), 0);
  EXPECT_EQ(map.GetColumnDistance(1, 4), 2);
  double climb = std::sqrt(double{tileSize} * tileSize + double{heightOffset} * heightOffset);
  EXPECT_NEAR(HexagonMapProbe::GetDistance(map, 0, 1), climb, 1e-5);
  EXPECT_NEAR(HexagonMapProbe::GetDistance(map, 0, 2), tileSize, 1e-5);

  EXPECT_EQ(HexagonMapProbe::GetPathDistance(map, {}), 0);
  EXPECT_EQ(HexagonMapProbe::GetPathDistance(map, {3}), 0);
  EXPECT_NEAR(HexagonMapProbe::GetPathDistance(map, {2, 0, 1}), tileSize + climb, 1e-5);
}

}  // namespace
}  // namespace game
