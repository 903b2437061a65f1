// The battlefield: a hexagonal grid of columns (its children) in rings around a centre column.
// Column index i is the i-th cell counted ring by ring from the centre; ring r holds 6·r cells on
// the six edges of a hexagon whose corners lie r·tileSize from the centre at 0, 60, …, 300
// degrees (from +x toward +z). The map stands at the world origin without rotation or scale, so
// world positions read as offsets from its centre.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "game/map/HexColumn.h"
#include "game/map/HexagonalTile.h"
#include "platform/host/Behaviour.h"
#include "platform/host/CopyMap.h"
#include "platform/host/Handle.h"
#include "platform/host/Math.h"

namespace game {

class HexagonMap : public host::Behaviour {
 public:
  float heightOffset = 5;                     // world height of one column height step
  float tileSize = 0;                         // distance between the centres of adjacent columns
  std::vector<host::Ref<HexColumn>> columns;  // in column-index order, filled on the first frame
  // Column index → number of units standing on it; written only by the battle controller.
  // Keys stay once added; a count of 0 is a free column.
  std::map<int, int> blocks;
  // FindPath gives up (and logs) after this many expansions; it expands a column once at most.
  static constexpr int MAX_EXPANSIONS = 1000;

  // ---- columns ----
  // Takes the children ring by ring as the columns, numbers and renames them "ring_cell_index".
  void InitColumns();
  // None outside the column list.
  HexColumn* GetColumAt(int index) const;
  // Its own flag, or at least one unit counted on it. `column` must be a valid index.
  bool IsColumnBlocked(int column) const;

  // ---- geometry; none of it allocates ----
  static int GetNumTileAtRange(int range);
  // Walks 100 rings; an index none of them holds (negative, 29701 and up) gives (0, 0).
  static HexagonalTile GetTileByIndex(int index);
  // The cell's position relative to the map centre, y = 0.
  host::Vec3 GetTilePosition(HexagonalTile tile) const;
  // The column index of the cell under pos (y ignored). Exact for rings 0 to 19; the search
  // reaches only the ring-20 corners, so points on ring 20 may and points beyond it always give 0.
  int GetTileIndexByPosition(host::Vec3 pos) const;
  // Whether segments p1–p2 and p3–p4 meet in the xz plane (touching ends count); on true the
  // meeting point goes to `intersection` with y taken from p1, else it is left alone.
  static bool LineIntersection(host::Vec3 p1, host::Vec3 p2, host::Vec3 p3, host::Vec3 p4,
                               host::Vec3& intersection);

  // ---- paths and distances; column indices must be valid ----
  // Best-first search over the neighbour lists, keyed by walked distance plus straight-line
  // distance to `to`; a column is closed the first time it is seen. The path leaves `from` out
  // and ends with `to` (which may be occupied, but not flagged blocked). Empty when from == to;
  // none when there is no path or after 1000 expansions (which logs "aaaaaaa").
  std::optional<std::vector<int>> FindPath(int from, int to) const;
  // Rings between the two columns on the grid, heights ignored; exact up to 19.
  int GetColumnDistance(int from, int to) const;

  bool RunsWhileAuthoring() const override { return true; }

  // A copy takes the designer data and the copied columns below it; no unit stands on it yet.
  HexagonMap() = default;
  HexagonMap(const HexagonMap& other)
      : Behaviour(other), heightOffset(other.heightOffset), tileSize(other.tileSize) {}
  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<HexagonMap>(*this); }
  void OnCopied(const host::Component& original, const host::CopyMap& copies) override;

  template <class V>
  void describe(V& v) {
    v("heightOffset", heightOffset);
    v("tileSize", tileSize);
    v("columns", columns);
    v("blocks", blocks);
  }

 protected:
  void OnFirstFrame() override;
  void OnTick() override;
  bool TickWaits() const override { return !LayoutChanged(); }

 private:
  friend struct HexagonMapProbe;  // tests reach the private distances

  static constexpr int RING_WALK = 100;   // rings covered by the index walks
  static constexpr int SEARCH_RING = 20;  // ring whose corners bound the position search

  // GetTileIndexByPosition; `farther` reads past its ring-20 reach as well (GetColumnDistance).
  int TileIndexByPosition(host::Vec3 pos, bool farther) const;
  void InitColumnNeighbours();
  // Places every child on its cell, raised to its column's height.
  void LayoutColumns();
  // Whether a child, a column height, a child's position or the map's spacing differs from the
  // last layout: the layout runs on ticks only then.
  bool LayoutChanged() const;
  // direction(angle) · tileSize · range; angle in degrees.
  host::Vec3 GetPositionByAngle(float angle, float range) const;
  // Straight line between the columns' world positions, so height differences count.
  double GetDistance(int from, int to) const;
  double GetPathDistance(const std::vector<int>& path) const;

  // What the last layout placed.
  struct Laid {
    const host::SceneObject* child;
    host::Ref<HexColumn> column;  // none for a child without one
    bool hadColumn;
    int height;
    host::Vec3 position;
  };
  std::vector<Laid> laid_;
  float laidTileSize_ = 0, laidHeightOffset_ = 0;
  // The children as last seen unchanged; while it holds, only heights need a look. Each column's
  // object is still a child then, so the height pointers are alive. Packed apart from laid_, as
  // the map compares them every frame.
  mutable std::uint64_t seenStamp_ = ~std::uint64_t{0};
  struct LaidHeight {
    const int* now;
    int laid;
  };
  std::vector<LaidHeight> laidHeights_;
};

}  // namespace game
