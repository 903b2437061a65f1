/*
 * Checks the pure arithmetic of the hexagon grid: column index to ring and cell, ring and cell to
 * position, and position back to index, plus the crossing of two segments. Fixed tables pin down
 * the edge cases, while loops over many rings compare the conversions with each other and with an
 * independent axial grid. Cells count outward from the centre, and within a ring from +x towards
 * +z.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/map/HexagonMap.h"
#include "game/map/MapFixture.h"

namespace game {
namespace {

using host::Vec3;

// The geometry needs no runtime or scene object, only tileSize, so a bare map on the stack will
// do.
HexagonMap MapWithTileSize(float tileSize) {
  HexagonMap map;
  map.tileSize = tileSize;
  return map;
}

// Ring n holds 6n cells, so ring 10 has 60; the centre is the exception with 1.
TEST(HexGeometry, RingSizes) {
  const std::pair<int, int> cases[] = {{0, 1}, {1, 6}, {3, 18}, {10, 60}};
  for (auto [range, size] : cases) EXPECT_EQ(HexagonMap::GetNumTileAtRange(range), size) << range;
}

// Ring r starts at index 1 + 3r(r-1). Ring 3 starts at 19, so 36 is its cell 17; ring 99 starts at
// 29107, so 29700 is its cell 593. Indices past that, like negative ones, fall back to the centre.
TEST(HexGeometry, TileByIndex) {
  struct Case {
    int index;
    HexagonalTile tile;
  };
  const Case cases[] = {
      {0, {0, 0}},     {1, {1, 0}},  {6, {1, 5}},       {7, {2, 0}},
      {18, {2, 11}},   {19, {3, 0}}, {36, {3, 17}},     {29700, {99, 593}},  // the last cell of the walk
      {29701, {0, 0}}, {-1, {0, 0}}, {1 << 30, {0, 0}},
  };
  for (const auto& c : cases) {
    HexagonalTile got = HexagonMap::GetTileByIndex(c.index);
    EXPECT_EQ(got.range, c.tile.range) << c.index;
    EXPECT_EQ(got.index, c.tile.index) << c.index;
  }
}

// Corner cells lie range · tileSize from the centre, 60 degrees apart, and the others divide the
// straight line between corners. Ring 2 has corners at (4, 0) and (2, 3.46), so its cell 1 is
// their midpoint (3, 1.73).
TEST(HexGeometry, TilePositionWithTileSizeTwo) {
  HexagonMap map = MapWithTileSize(2);
  struct Case {
    HexagonalTile tile;
    Vec3 want;
  };
  const Case cases[] = {
      {{0, 0}, {0, 0, 0}},          {{0, 4}, {0, 0, 0}},  // the centre whatever its cell
      {{1, 0}, {2, 0, 0}},          {{1, 1}, {1, 0, 1.7320508f}},
      {{2, 1}, {3, 0, 1.7320508f}},  // halfway between corners 0 and 1 of ring 2
      {{1, 3}, {-2, 0, 0}},         {{2, 11}, {3, 0, -1.7320508f}},
  };
  for (const auto& c : cases) {
    Vec3 got = map.GetTilePosition(c.tile);
    EXPECT_NEAR(got.x, c.want.x, 1e-5) << c.tile.range << "," << c.tile.index;
    EXPECT_EQ(got.y, 0) << c.tile.range << "," << c.tile.index;
    EXPECT_NEAR(got.z, c.want.z, 1e-5) << c.tile.range << "," << c.tile.index;
  }
}

TEST(HexGeometry, PositionsOfCellsMatchTheAxialGrid) {
  HexagonMap map = MapWithTileSize(1.5f);
  for (int i = 0; i < maptest::ColumnsInRings(19); ++i) {
    maptest::Axial a = maptest::AxialOf(i);
    Vec3 got = map.GetTilePosition(HexagonMap::GetTileByIndex(i));
    // One step in q moves a full tile along x. One step in r moves half a tile along x and √3/2 of
    // a tile along z, which is the 0.8660254 below.
    EXPECT_NEAR(got.x, 1.5f * (static_cast<float>(a.q) + 0.5f * static_cast<float>(a.r)), 1e-4) << i;
    EXPECT_NEAR(got.z, 1.5f * 0.8660254f * static_cast<float>(a.r), 1e-4) << i;
  }
}

TEST(HexGeometry, IndexToPositionToIndexForRingsZeroToNineteen) {
  for (float tileSize : {1.0f, 2.5f}) {
    HexagonMap map = MapWithTileSize(tileSize);
    int cells = maptest::ColumnsInRings(19);
    // 1 + 3 · 19 · 20 = 1141 cells, the centre included.
    ASSERT_EQ(cells, 1141);
    for (int i = 0; i < cells; ++i)
      EXPECT_EQ(map.GetTileIndexByPosition(map.GetTilePosition(HexagonMap::GetTileByIndex(i))), i)
          << "tileSize " << tileSize;
  }
}

TEST(HexGeometry, PointsNearACellGoToThatCell) {
  HexagonMap map = MapWithTileSize(2);
  // The nearest side of a cell is half a tile away, here 1, so points 0.7 out stay inside it in
  // each direction.
  const float reach = 0.35f * 2;
  for (int i = 0; i < maptest::ColumnsInRings(18); ++i) {
    Vec3 centre = map.GetTilePosition(HexagonMap::GetTileByIndex(i));
    for (int k = 0; k < 12; ++k) {
      // Directions run 5, 35, 65 and so on in degrees; the extra 5 keeps the points off the grid's
      // own axes. The factor turns degrees into radians.
      float a = (30.0f * static_cast<float>(k) + 5.0f) * 0.017453292f;
      Vec3 p = centre + Vec3{std::cos(a) * reach, 0, std::sin(a) * reach};
      EXPECT_EQ(map.GetTileIndexByPosition(p), i) << "direction " << k;
    }
  }
}

TEST(HexGeometry, IndexByPositionEdges) {
  HexagonMap map = MapWithTileSize(2);
  struct Case {
    const char* what;
    Vec3 pos;
    int want;
  };
  // A z just below 0 gives an angle that can round to 360 in float and must still land on cell 0
  // of ring 3, index 19. The point (1.4, 0.9) is 1.08 from cell 1 and 0.92 from cell 2, so it goes
  // to 2. Points beyond ring 20 give 0, so a caller cannot tell them from the centre by the index
  // alone.
  const Case cases[] = {
      {"origin", {0, 0, 0}, 0},
      {"within 1e-5 of the origin", {6e-6f, 0, -6e-6f}, 0},
      {"origin seen from high up", {0, 100, 0}, 0},
      {"+x axis, ring 3", {6, 0, 0}, 19},
      {"+x axis, angle rounds to 360", {6, 0, -1e-7f}, 19},
      {"+x axis, angle just below 360", {6, 0, -1e-4f}, 19},
      {"ring 1 cell 1, raised", {1, 100, 1.7320508f}, 2},
      {"between cells 1 and 2, nearer 2", {1.4f, 0, 0.9f}, 2},
      {"beyond ring 20 on +x", {42, 0, 0}, 0},
      {"beyond ring 20 at 200 degrees", {-45, 0, -15}, 0},
      {"far away", {1e6f, 0, 1e6f}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(map.GetTileIndexByPosition(c.pos), c.want) << c.what;
}

TEST(HexGeometry, IndexByPositionIgnoresHeight) {
  HexagonMap map = MapWithTileSize(1);
  for (int i = 0; i < maptest::ColumnsInRings(6); ++i) {
    // The sideways shift is about 0.22, less than the half tile of 0.5, so the point stays off the
    // exact centre but within its cell.
    Vec3 p = map.GetTilePosition(HexagonMap::GetTileByIndex(i)) + Vec3{0.2f, 0, -0.1f};
    EXPECT_EQ(map.GetTileIndexByPosition(p + Vec3{0, 100, 0}), map.GetTileIndexByPosition(p)) << i;
    EXPECT_EQ(map.GetTileIndexByPosition(p + Vec3{0, -3, 0}), map.GetTileIndexByPosition(p)) << i;
  }
}

TEST(HexGeometry, IndexByPositionWithoutTileSizeIsTheCentre) {
  HexagonMap map;  // tileSize not set
  // The point lies well away from the origin, so the 0 comes from the unset tileSize and not from
  // the position.
  EXPECT_EQ(map.GetTileIndexByPosition({3, 0, 1}), 0);
}

TEST(HexGeometry, LineIntersection) {
  const Vec3 untouched{7, 7, 7};
  struct Case {
    const char* what;
    Vec3 p1, p2, p3, p4;
    bool meets;
    Vec3 at;  // when they meet
  };
  // Segments are compared in x and z only, and the result takes its y from p1. End points count as
  // meeting, but collinear segments do not, even when they overlap. In the last two cases the
  // bounding boxes overlap and the lines cross at (1.5, 1.5), outside one of the segments, so a
  // box check alone would not reject them.
  const Case cases[] = {
      {"crossing; y from p1", {0, 5, -1}, {0, 5, 1}, {-1, 0, 0}, {1, 0, 0}, true, {0, 5, 0}},
      {"crossing, second segment reversed", {0, 5, -1}, {0, 5, 1}, {1, 0, 0}, {-1, 0, 0}, true, {0, 5, 0}},
      {"crossing off centre", {0, 0, 0}, {4, 0, 4}, {0, 0, 4}, {4, 0, 0}, true, {2, 0, 2}},
      {"touching at an end point", {0, 0, 0}, {2, 0, 0}, {2, 0, -1}, {2, 0, 1}, true, {2, 0, 0}},
      {"ends meeting", {0, 0, 0}, {1, 0, 1}, {1, 0, 1}, {2, 0, 0}, true, {1, 0, 1}},
      {"parallel, boxes overlap", {0, 0, 0}, {2, 0, 2}, {0, 0, 1}, {2, 0, 3}, false, {}},
      {"collinear, overlapping", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, false, {}},
      {"boxes apart in x", {0, 0, 0}, {1, 0, 1}, {2, 0, 0}, {3, 0, 1}, false, {}},
      {"boxes apart in z", {0, 0, 0}, {1, 0, 1}, {0, 0, 2}, {1, 0, 3}, false, {}},
      {"lines cross beyond the first segment", {0, 0, 0}, {1, 0, 1}, {0, 0, 3}, {3, 0, 0}, false, {}},
      {"lines cross beyond the second segment", {0, 0, 0}, {4, 0, 4}, {3, 0, 0}, {2.5f, 0, 0.5f}, false, {}},
  };
  for (const auto& c : cases) {
    // Starting from a recognisable value shows that a call returning false leaves its output
    // argument alone.
    Vec3 got = untouched;
    EXPECT_EQ(HexagonMap::LineIntersection(c.p1, c.p2, c.p3, c.p4, got), c.meets) << c.what;
    Vec3 want = c.meets ? c.at : untouched;
    EXPECT_NEAR(got.x, want.x, 1e-6) << c.what;
    EXPECT_EQ(got.y, want.y) << c.what;
    EXPECT_NEAR(got.z, want.z, 1e-6) << c.what;
  }
}

}  // namespace
}  // namespace game
