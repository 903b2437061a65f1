/*
 * Converts between column indexes, axial cells and written rows by arithmetic alone, keeping no
 * state. Index 0 is the centre, and each ring follows side by side. IndexOfCell and CellOfIndex
 * undo each other through the same two tables, and the numbering has to agree with the one the
 * level parser uses.
 */
#include "game/map/MapCells.h"

#include <algorithm>
#include <cstdlib>

namespace game {
namespace {

constexpr AxialCell kCorner[6] = {{1, 0}, {0, 1}, {-1, 1}, {-1, 0}, {0, -1}, {1, -1}};
constexpr AxialCell kAlong[6] = {{-1, 1}, {-1, 0}, {0, -1}, {1, -1}, {1, 0}, {0, 1}};
// Neighbour directions in the map's order: 0, 60, ... 300 degrees.
constexpr AxialCell kStep[6] = {{1, 0}, {0, 1}, {-1, 1}, {-1, 0}, {0, -1}, {1, -1}};

int RingOf(AxialCell c) {
  return std::max({std::abs(c.q), std::abs(c.r), std::abs(c.q + c.r)});
}

}  // namespace

int IndexOfCell(AxialCell c) {
  const int ring = RingOf(c);
  if (ring == 0) return 0;
  for (int side = 0; side < 6; ++side) {
    int dq = c.q - kCorner[side].q * ring, dr = c.r - kCorner[side].r * ring;
    int step = kAlong[side].q != 0 ? dq / kAlong[side].q : dr / kAlong[side].r;
    if (step >= 0 && step < ring && dq == kAlong[side].q * step && dr == kAlong[side].r * step)
      return 1 + 3 * ring * (ring - 1) + side * ring + step;
  }
  return -1;
}

int RingOfIndex(int index) {
  int ring = 0;
  while (ColumnsOfRings(ring) <= index) ++ring;
  return ring;
}

AxialCell CellOfIndex(int index) {
  // Negative indexes count as the centre, and returning here keeps the divisions by `ring` below
  // from dividing by zero.
  if (index <= 0) return {0, 0};
  const int ring = RingOfIndex(index);
  // The place within the ring: index 10 is in ring 2, so k = 10 - 7 = 3, side 1, step 1, which
  // gives the cell (-1, 2).
  const int k = index - ColumnsOfRings(ring - 1);
  const int side = k / ring, step = k % ring;
  return {kCorner[side].q * ring + kAlong[side].q * step, kCorner[side].r * ring + kAlong[side].r * step};
}

int RingsOfColumns(int columns) {
  int rings = 0;
  while (ColumnsOfRings(rings) < columns) ++rings;
  return rings;
}

std::vector<AxialCell> RowCells(int rings, int row) {
  const int r = rings - row;
  const int count = 2 * rings + 1 - std::abs(r);
  std::vector<AxialCell> out;
  for (int i = 0; i < count; ++i) out.push_back({(r >= 0 ? -rings : -rings - r) + i, r});
  return out;
}

std::vector<int> AdjacentColumns(int index, int columns) {
  std::vector<int> out;
  const AxialCell c = CellOfIndex(index);
  for (const AxialCell& d : kStep) {
    int n = IndexOfCell({c.q + d.q, c.r + d.r});
    // Cells beyond the last column are dropped, so a column at the edge lists fewer than six.
    if (n >= 0 && n < columns) out.push_back(n);
  }
  return out;
}

}  // namespace game
