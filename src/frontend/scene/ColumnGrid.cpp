/*
 * Sorts columns into square buckets, each a linked list threaded through Column::next, so a lookup
 * by position visits at most 3 × 3 buckets. AddColumn only stores; Finish sizes the buckets,
 * merges columns on one spot into cells and measures the spacing, so it must run before cells are
 * looked up. Clear has to come before a new set of columns, because Finish appends to cells_
 * without emptying it.
 */
#include "frontend/scene/ColumnGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace frontend {
namespace {
constexpr int kMaxBucketsPerSide = 256;
}

void ColumnGrid::Clear() {
  columns_.clear();
  cells_.clear();
  buckets_.clear();
  nx_ = nz_ = 0;
  spacing_ = 0;
}

int ColumnGrid::AddColumn(float x, float z, float radius, float topY, float bottomY, float key) {
  columns_.push_back({x, z, std::abs(radius), topY, bottomY, key});
  return static_cast<int>(columns_.size() - 1);
}

int ColumnGrid::Bucket(float x, float z) const {
  int bx = static_cast<int>(std::floor((x - minX_) / bucketSize_));
  int bz = static_cast<int>(std::floor((z - minZ_) / bucketSize_));
  if (bx < 0 || bz < 0 || bx >= nx_ || bz >= nz_) return -1;
  return bz * nx_ + bx;
}

template <class F>
void ColumnGrid::ForEachNear(float x, float z, F&& f) const {
  // The 3 × 3 buckets around the one (x, z) falls in, found once; none that far off (or NaN).
  const float fx = std::floor((x - minX_) / bucketSize_), fz = std::floor((z - minZ_) / bucketSize_);
  // A point one bucket outside the grid still borders an edge bucket, so -1 and nx_ pass. The test
  // comes before the casts, since casting a float that int cannot hold is undefined.
  if (!(fx >= -1 && fx <= static_cast<float>(nx_) && fz >= -1 && fz <= static_cast<float>(nz_))) return;
  const int bx = static_cast<int>(fx), bz = static_cast<int>(fz);
  for (int iz = std::max(bz - 1, 0); iz <= std::min(bz + 1, nz_ - 1); ++iz)
    for (int ix = std::max(bx - 1, 0); ix <= std::min(bx + 1, nx_ - 1); ++ix)
      for (int c = buckets_[static_cast<size_t>(iz * nx_ + ix)]; c >= 0;
           c = columns_[static_cast<size_t>(c)].next)
        f(c);
}

void ColumnGrid::Finish() {
  if (columns_.empty()) return;
  float maxX = -std::numeric_limits<float>::max(), maxZ = maxX, maxR = 0;
  minX_ = minZ_ = std::numeric_limits<float>::max();
  for (const Column& c : columns_) {
    minX_ = std::min(minX_, c.x);
    minZ_ = std::min(minZ_, c.z);
    maxX = std::max(maxX, c.x);
    maxZ = std::max(maxZ, c.z);
    maxR = std::max(maxR, c.radius);
  }
  // Buckets at least a column wide, so the nearest centre is always in the 3 × 3 around a point.
  float span = std::max(maxX - minX_, maxZ - minZ_);
  // Two columns of radius 1 at x = 0 and x = 2 give buckets 2 wide and nx_ = 2. The span term
  // keeps a wide field to 257 buckets a side, and the last term prevents division by zero.
  bucketSize_ = std::max({2 * maxR, span / kMaxBucketsPerSide, 1e-3f});
  nx_ = static_cast<int>((maxX - minX_) / bucketSize_) + 1;
  nz_ = static_cast<int>((maxZ - minZ_) / bucketSize_) + 1;
  buckets_.assign(static_cast<size_t>(nx_ * nz_), -1);

  for (size_t i = 0; i < columns_.size(); ++i) {
    Column& col = columns_[i];
    float same = 0.05f * std::max(col.radius, 1e-3f);
    int cell = -1;
    // Only earlier columns are in the buckets yet, so each one found already has its cell. With
    // radius 1 the tolerance is 0.05 on each axis: a cap 0.03 off its pillar joins the pillar's
    // cell.
    ForEachNear(col.x, col.z, [&](int j) {
      const Column& o = columns_[static_cast<size_t>(j)];
      if (cell < 0 && std::abs(o.x - col.x) <= same && std::abs(o.z - col.z) <= same) cell = o.cell;
    });
    if (cell < 0) {
      cell = static_cast<int>(cells_.size());
      cells_.push_back({col.key, col.x, col.z, col.topY, col.radius, col.bottomY, static_cast<int>(i)});
    }
    col.cell = cell;
    Cell& c = cells_[static_cast<size_t>(cell)];
    if (col.topY > c.topY) {
      c.topY = col.topY;
      c.topRadius = col.radius;
      c.topColumn = static_cast<int>(i);
    }
    c.bottomY = std::min(c.bottomY, col.bottomY);
    int b = Bucket(col.x, col.z);
    col.next = buckets_[static_cast<size_t>(b)];
    buckets_[static_cast<size_t>(b)] = static_cast<int>(i);
  }

  float nearest = std::numeric_limits<float>::max();
  for (const Column& col : columns_)
    ForEachNear(col.x, col.z, [&](int j) {
      const Column& o = columns_[static_cast<size_t>(j)];
      // Columns sharing a cell are skipped, or a cap on its pillar would bring the spacing down to
      // about 0.
      if (o.cell == col.cell) return;
      nearest = std::min(nearest, (o.x - col.x) * (o.x - col.x) + (o.z - col.z) * (o.z - col.z));
    });
  spacing_ = nearest < std::numeric_limits<float>::max() ? std::sqrt(nearest) : 0;
}

int ColumnGrid::CellAt(float x, float z) const {
  if (columns_.empty() || nx_ == 0) return -1;
  int best = -1;
  float bestD = std::numeric_limits<float>::max();
  ForEachNear(x, z, [&](int j) {
    const Column& c = columns_[static_cast<size_t>(j)];
    float d = (c.x - x) * (c.x - x) + (c.z - z) * (c.z - z);
    // The radius test is part of the choice, so a narrow column cannot hide a wider one: 0.8 from
    // a shared centre, a cap of radius 0.5 fails (0.64 > 0.25) while a pillar of radius 1 passes.
    if (d < bestD && d <= c.radius * c.radius) {
      bestD = d;
      best = c.cell;
    }
  });
  return best;
}

}  // namespace frontend
