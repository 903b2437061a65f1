// The cells of a hexagonal map as the level file draws them: column index, axial cell and the
// place in the rows (far side first). Pure arithmetic, shared by the level editor and the level
// checks.
#pragma once

#include <array>
#include <vector>

namespace game {

struct AxialCell {
  int q = 0, r = 0;  // steps along 0 degrees and along 60 degrees from the centre
};

// Column index of a cell; -1 for a cell of no ring (never: every cell has one).
int IndexOfCell(AxialCell cell);
// The cell of a column index.
AxialCell CellOfIndex(int index);
// Ring of a column index: 0 for the centre.
int RingOfIndex(int index);
// Columns of a full map of `rings` rings around the centre.
constexpr int ColumnsOfRings(int rings) {
  return 1 + 3 * rings * (rings + 1);
}
// The fewest rings that hold `columns` columns.
int RingsOfColumns(int columns);

// The cells of row `row` (0 is the far side) of a map of `rings` rings, left to right.
std::vector<AxialCell> RowCells(int rings, int row);

// The columns next to `index` among the first `columns`, in the order a map lists its
// neighbours (0, 60, ... 300 degrees), whatever their heights.
std::vector<int> AdjacentColumns(int index, int columns);

}  // namespace game
