// Maps built in code for the map tests, and an independent model of the grid (axial
// coordinates) to check the map's float geometry against.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "game/map/HexColumn.h"
#include "game/map/HexagonMap.h"
#include "support/HostFixture.h"

namespace game {

// Reaches the map's private distances.
struct HexagonMapProbe {
  static double GetDistance(const HexagonMap& map, int from, int to) { return map.GetDistance(from, to); }
  static double GetPathDistance(const HexagonMap& map, const std::vector<int>& path) {
    return map.GetPathDistance(path);
  }
};

}  // namespace game

namespace maptest {

// Columns of a full map of rings 0 to `rings`.
inline int ColumnsInRings(int rings) {
  return 1 + 3 * rings * (rings + 1);
}

// Axial grid coordinates: q along 0 degrees, r along 60 degrees.
struct Axial {
  int q = 0, r = 0;
  bool operator==(const Axial&) const = default;
};

// From the ring layout alone: ring corners at 0, 60, … degrees, cells walking from corner s
// toward corner s + 1.
inline Axial AxialOf(int index) {
  if (index == 0) return {};
  int ring = 1;
  int first = 1;
  while (index >= first + 6 * ring) first += 6 * ring++;
  int k = index - first, side = k / ring, step = k - side * ring;
  static const Axial corner[6] = {{1, 0}, {0, 1}, {-1, 1}, {-1, 0}, {0, -1}, {1, -1}};
  static const Axial along[6] = {{-1, 1}, {-1, 0}, {0, -1}, {1, -1}, {1, 0}, {0, 1}};
  return {corner[side].q * ring + along[side].q * step, corner[side].r * ring + along[side].r * step};
}

inline int HexDistance(Axial a, Axial b) {
  int dq = a.q - b.q, dr = a.r - b.r;
  return (std::abs(dq) + std::abs(dr) + std::abs(dq + dr)) / 2;
}

// The six directions 0, 60, …, 300 degrees as axial steps.
inline const Axial DIRECTIONS[6] = {{1, 0}, {0, 1}, {-1, 1}, {-1, 0}, {0, -1}, {1, -1}};

// Index of an axial cell among the first `count` columns; -1 when it is not one of them.
inline int IndexOfAxial(Axial a, int count) {
  for (int i = 0; i < count; ++i)
    if (AxialOf(i) == a) return i;
  return -1;
}

class MapTest : public testsupport::HostTest {
 protected:
  using Setup = std::function<void(int index, game::HexColumn& column)>;

  // A map of `count` columns stored at their layout positions, as a level holds them, after
  // its first frame.
  game::HexagonMap& MakeMap(int count, float tileSize = 1, float heightOffset = 5, const Setup& setup = {}) {
    host::SceneObject* object = rt->CreateObject("Map").Get();
    auto& map = object->AddComponent<game::HexagonMap>();
    map.tileSize = tileSize;
    map.heightOffset = heightOffset;
    for (int i = 0; i < count; ++i) {
      host::SceneObject* child = rt->CreateObject("column", object).Get();
      auto& column = child->AddComponent<game::HexColumn>();
      if (setup) setup(i, column);
      host::Vec3 p = map.GetTilePosition(game::HexagonMap::GetTileByIndex(i));
      child->SetLocalPosition({p.x, heightOffset * static_cast<float>(column.height), p.z});
    }
    driver->Step();
    return map;
  }

  // Heights that vary without a pattern, the same on every run.
  static int ScatteredHeight(int index) { return (index * 7919 + index / 3) % 4; }
};

}  // namespace maptest
