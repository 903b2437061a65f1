// The ring coordinate of a column: which ring around the centre, and where on that ring.
#pragma once

namespace game {

struct HexagonalTile {
  int range = 0;  // ring number; 0 is the centre
  int index = 0;  // position on the ring, 0 to 6·range − 1, counted from +x toward +z

  bool operator==(const HexagonalTile&) const = default;

  template <class V>
  void describe(V& v) {
    v("range", range);
    v("index", index);
  }
};

}  // namespace game
