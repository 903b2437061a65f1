/*
 * Numbers the map's children as columns, links neighbours and keeps the children on their grid
 * cells. The first frame numbers before it links, because linking looks columns up by index. Each
 * tick compares the children with the record of the last layout and lays them out again only on a
 * difference. LayoutColumns writes that record, and LayoutChanged reads it.
 */
#include "game/map/HexagonMap.h"

#include <fmt/format.h>

#include <cstdlib>

#include "platform/host/Log.h"
#include "platform/host/SceneObject.h"

namespace game {

void HexagonMap::OnCopied(const host::Component& original, const host::CopyMap& copies) {
  // Copied columns keep the original's order; references with no copy are left out, and
  // InitColumns rebuilds the list on the first frame.
  for (auto& c : static_cast<const HexagonMap&>(original).columns)
    if (auto copy = copies.Map(c)) columns.push_back(copy);
}

void HexagonMap::OnFirstFrame() {
  InitColumns();
  InitColumnNeighbours();
}

void HexagonMap::OnTick() {
  if (LayoutChanged()) LayoutColumns();
}

bool HexagonMap::LayoutChanged() const {
  const host::SceneObject& self = Object();
  if (laid_.size() != static_cast<size_t>(self.ChildCount()) || laidTileSize_ != tileSize ||
      laidHeightOffset_ != heightOffset)
    return true;
  if (self.ChildrenStamp() == seenStamp_) {
    for (const LaidHeight& h : laidHeights_)
      if (*h.now != h.laid) return true;
    return false;
  }
  // Reached when the stamp moved. The child count was matched above, so laid_ and the children
  // pair up index by index.
  for (size_t i = 0; i < laid_.size(); ++i) {
    const Laid& l = laid_[i];
    const host::SceneObject* child = self.Child(static_cast<int>(i));
    if (child != l.child || child->LocalPosition() != l.position) return true;
    if (const HexColumn* column = l.column.Get()) {
      if (column->height != l.height) return true;
    } else if (l.hadColumn || child->GetComponent<HexColumn>()) {
      return true;  // its column went, or it has one now
    }
  }
  // The full comparison found nothing, so adopting the new stamp lets the next call check heights
  // alone.
  seenStamp_ = self.ChildrenStamp();
  return false;
}

void HexagonMap::InitColumns() {
  columns.clear();
  host::SceneObject& self = Object();
  int count = self.ChildCount();
  int i = 0;
  for (int ring = 0; i < count; ++ring) {
    // Rings hold 1, 6, 12 … cells, so child 8 is cell 1 of ring 2 and is named 2_1_8.
    for (int cell = 0; cell < GetNumTileAtRange(ring) && i < count; ++cell, ++i) {
      host::SceneObject* child = self.Child(i);
      auto* column = child->GetComponent<HexColumn>();
      if (!column) {
        // Numbering past it would shift every later column off its cell.
        host::Log::Error(fmt::format("{}: child {} ({}) is not a column; the columns end before it",
                                     self.Path(), i, child->Name()));
        return;
      }
      columns.emplace_back(column);
      column->index = i;
      child->SetName(fmt::format("{0}_{1}_{2}", ring, cell, i));
    }
  }
}

void HexagonMap::InitColumnNeighbours() {
  auto count = static_cast<int>(columns.size());
  for (auto& ref : columns) {
    HexColumn& column = *ref;
    host::Vec3 centre = column.Object().Position();
    column.neighbours.clear();
    for (int direction = 0; direction < 360; direction += 60) {
      // Steps one tile in each direction and asks which cell lies there. With 7 columns, column 1
      // towards +x lands on cell 7, past the list, and is skipped. Heights 2 and 3 link; 2 and 4
      // do not.
      int t = GetTileIndexByPosition(centre + GetPositionByAngle(static_cast<float>(direction), 1));
      if (t < count && std::abs(columns[static_cast<size_t>(t)]->height - column.height) <= 1)
        column.neighbours.push_back(t);
    }
  }
}

void HexagonMap::LayoutColumns() {
  host::SceneObject& self = Object();
  laid_.clear();
  laidHeights_.clear();
  laidTileSize_ = tileSize;
  laidHeightOffset_ = heightOffset;
  for (int i = 0; i < self.ChildCount(); ++i) {
    host::SceneObject* child = self.Child(i);
    auto* column = child->GetComponent<HexColumn>();
    host::Vec3 p = GetTilePosition(GetTileByIndex(i));
    int height = column ? column->height : 0;
    // At an offset of 5, height 3 gives y 15; a child without a column still takes up its cell, at
    // y 0.
    float y = column ? heightOffset * static_cast<float>(height) : 0.0f;
    child->SetLocalPosition({p.x, y, p.z});
    laid_.push_back({child, host::Ref<HexColumn>(column), column != nullptr, height, child->LocalPosition()});
    if (column) laidHeights_.push_back({&column->height, height});
  }
  seenStamp_ = self.ChildrenStamp();
}

HexColumn* HexagonMap::GetColumAt(int index) const {
  if (index < 0 || index >= static_cast<int>(columns.size())) return nullptr;
  return columns[static_cast<size_t>(index)].Get();
}

bool HexagonMap::IsColumnBlocked(int column) const {
  if (columns[static_cast<size_t>(column)]->blocked) return true;
  auto it = blocks.find(column);
  return it != blocks.end() && it->second > 0;
}

}  // namespace game
