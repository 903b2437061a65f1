// Where the battlefield shows clear of the interface: the screen less the strips along its
// edges (the advert banner) and less the places the current screen's controls take (the unit
// bar with its raised icon, the buttons at its sides). A tap there reaches the battlefield.
#pragma once

#include <vector>

#include "platform/host/Math.h"

namespace game {

// A rectangle of the screen in viewport fractions: 0..1 from the bottom left.
struct ScreenRect {
  host::Vec2 min, max;

  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  bool Empty() const { return !(max.x > min.x && max.y > min.y); }
  // Shares more than an edge with `o`.
  bool Overlaps(const ScreenRect& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
  bool Contains(host::Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool operator==(const ScreenRect&) const = default;
};

struct FieldArea {
  ScreenRect visible{{0, 0}, {1, 1}};  // the screen less its edge strips
  std::vector<ScreenRect> blocked;     // the controls over it, shown now or later

  bool operator==(const FieldArea&) const = default;
};

// The run's field area now; the whole screen when there is no interface.
FieldArea CurrentFieldArea();

}  // namespace game
