// The battlefield's columns as ground cells for painting: columns standing on the same spot
// (a cap on a pillar) share a cell, and anything above the ground belongs to the cell whose
// centre is nearest, when it lies within that column's radius.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace frontend {

class ColumnGrid {
 public:
  struct Cell {
    float key;  // the first column's distance along the ground from the camera
    float x, z;
    float topY;       // the highest top standing there
    float topRadius;  // the radius of the column with that top
    float bottomY;    // the lowest bottom
    int topColumn;    // the column with that top
  };

  void Clear();
  // Returns the column's number; cells are assigned by Finish().
  int AddColumn(float x, float z, float radius, float topY, float bottomY, float key);
  void Finish();

  int CellOfColumn(int column) const { return columns_[static_cast<size_t>(column)].cell; }
  // The cell of the column nearest (x, z) that covers it; -1 when none does.
  int CellAt(float x, float z) const;
  const Cell& GetCell(int cell) const { return cells_[static_cast<size_t>(cell)]; }
  const std::vector<Cell>& Cells() const { return cells_; }
  // The distance between neighbouring cells' centres; 0 with fewer than two cells.
  float Spacing() const { return spacing_; }

 private:
  struct Column {
    float x, z, radius, topY, bottomY, key;
    int cell = -1;
    int next = -1;  // the next column in the same bucket
  };
  int Bucket(float x, float z) const;
  template <class F>
  void ForEachNear(float x, float z, F&& f) const;

  std::vector<Column> columns_;
  std::vector<Cell> cells_;
  std::vector<int> buckets_;  // first column per bucket
  float minX_ = 0, minZ_ = 0, bucketSize_ = 1;
  float spacing_ = 0;
  int nx_ = 0, nz_ = 0;
};

}  // namespace frontend
