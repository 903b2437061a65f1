// The level file's cell arithmetic agrees with the map's own geometry: the same column numbers
// and the same neighbours, so the editor's checks walk the graph the battle walks.
#include <gtest/gtest.h>

#include <cmath>

#include "game/map/HexagonMap.h"
#include "game/map/MapCells.h"

namespace game {
namespace {

TEST(MapCellsTest, CellsAndNeighboursAreTheMapsOwn) {
  HexagonMap geometry;
  geometry.tileSize = 1.5f;
  const int columns = ColumnsOfRings(9) - 5;  // a partial outer ring
  for (int i = 0; i < columns; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(IndexOfCell(CellOfIndex(i)), i);
    EXPECT_EQ(RingOfIndex(i), HexagonMap::GetTileByIndex(i).range);
    std::vector<int> expected;
    const host::Vec3 p = geometry.GetTilePosition(HexagonMap::GetTileByIndex(i));
    for (int d = 0; d < 360; d += 60) {
      const float a = static_cast<float>(d) * 0.017453292f;
      const int t = geometry.GetTileIndexByPosition(
          {p.x + std::cos(a) * geometry.tileSize, 0, p.z + std::sin(a) * geometry.tileSize});
      if (t < columns) expected.push_back(t);
    }
    EXPECT_EQ(AdjacentColumns(i, columns), expected);
  }
  EXPECT_EQ(RingsOfColumns(columns), 9);
  EXPECT_EQ(RingsOfColumns(ColumnsOfRings(3)), 3);
}

}  // namespace
}  // namespace game
