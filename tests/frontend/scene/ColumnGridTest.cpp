// Columns as ground cells: stacked ones share a cell, points belong to the column under them.
#include <gtest/gtest.h>

#include "frontend/scene/ColumnGrid.h"

namespace {

// Builds small grids by adding columns and calling Finish, then asks which cell a column or a
// ground point belongs to. Columns at the same place merge into one cell spanning their heights,
// here from 2 down to -3, and a point over no column gives -1.
TEST(ColumnGridTest, StackedColumnsShareACellAndPointsFindTheColumnUnderThem) {
  frontend::ColumnGrid grid;
  int cap = grid.AddColumn(0, 0, 1, 2.0f, 1.75f, 5);
  int pillar = grid.AddColumn(0, 0, 1, 1.75f, -3, 5);
  int east = grid.AddColumn(2, 0, 1, 0.5f, -3, 6);
  int far = grid.AddColumn(40, 40, 1, 0, -1, 9);
  grid.Finish();
  EXPECT_EQ(grid.CellOfColumn(cap), grid.CellOfColumn(pillar));
  EXPECT_NE(grid.CellOfColumn(cap), grid.CellOfColumn(east));
  const auto& stack = grid.GetCell(grid.CellOfColumn(cap));
  EXPECT_FLOAT_EQ(stack.topY, 2.0f);
  EXPECT_FLOAT_EQ(stack.bottomY, -3.0f);
  struct Case {
    float x, z;
    int column;  // -1: over no column
  };
  // The points at x = 0.9 and 1.1 lie either side of the border halfway between the columns at 0
  // and 2.
  const Case cases[] = {{0.1f, 0.2f, cap}, {0.9f, 0, cap},   {1.1f, 0, east}, {2.5f, 0.5f, east},
                        {0, 1.5f, -1},     {40, 39.5f, far}, {20, 20, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(grid.CellAt(c.x, c.z), c.column < 0 ? -1 : grid.CellOfColumn(c.column)) << c.x << ", " << c.z;
}

TEST(ColumnGridTest, AnEmptyGridHasNoCells) {
  frontend::ColumnGrid grid;
  grid.Finish();
  EXPECT_EQ(grid.CellAt(0, 0), -1);
  EXPECT_TRUE(grid.Cells().empty());
}

}  // namespace
