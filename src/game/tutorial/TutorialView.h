// Where things stand on screen for the tutorial: the units of the battle, the caption's places,
// and a camera focus that keeps the fight in view around the step's target. Screen rects are in
// pixels from the bottom left, as the cameras give them.
#pragma once

#include <vector>

#include "platform/host/Camera.h"
#include "platform/host/Math.h"
#include "platform/widgets/Anchor.h"
#include "platform/widgets/Widget.h"

namespace host {
class Runtime;
class SceneObject;
}  // namespace host

namespace game {

// A place the caption may stand: a side of the interface and the offset from it.
struct CaptionPlace {
  widgets::Side side = widgets::Side::Top;
  host::Vec2 offset;  // interface units

  template <class V>
  void describe(V& v) {
    v("side", side);
    v("offset", offset);
  }
};

// What a focus keeps clear at each edge of the screen (in interface units, for the caption,
// the top bar and the unit icons), so the fight stays where nothing is drawn over it.
struct ViewMargins {
  float left = 0, right = 0, bottom = 0, top = 0;

  template <class V>
  void describe(V& v) {
    v("left", left);
    v("right", right);
    v("bottom", bottom);
    v("top", top);
  }
};

// The points that show the fight: each unit of the battle at its feet and over its head (where
// its health bar rides).
std::vector<host::Vec3> FightPoints(const host::Runtime& runtime);

// Each unit of the battle on screen, from its feet to its health bar, through `camera`.
std::vector<widgets::WorldRect> UnitsOnScreen(const host::Runtime& runtime, const host::Camera& camera);

// The screen rect the active widgets under `object` cover (its own included), through `camera`;
// an empty rect (min above max) when none is drawn.
widgets::WorldRect DrawnRect(const host::SceneObject& object, const host::Camera& camera);

bool Overlaps(const widgets::WorldRect& a, const widgets::WorldRect& b);

struct Focus {
  host::Vec3 point;  // to stand at the screen's centre
  float size = 0;    // orthographic size
};

// The focus nearest to `target` centred at `size` that shows every point of `keep` inside the
// screen less `margins` (pixels): the same when they already show there, else moved toward them
// and, when they do not fit at `size`, as much larger as they need.
Focus FrameFocus(const host::Camera& camera, const host::ScreenSize& screen, host::Vec3 target, float size,
                 const std::vector<host::Vec3>& keep, const ViewMargins& margins);

}  // namespace game
