// Where the battlefield camera stands and how much it sees: the designer's camera values over
// the map, fitted into the part of the screen the interface leaves free.
#pragma once

#include "game/levels/LevelFile.h"
#include "game/ui/FieldArea.h"
#include "platform/host/Runtime.h"

namespace game {

// How much wider than designed a camera must see in a window narrower than the designer's
// landscape view, so a phone held upright still shows the whole width of the field: 1 for
// landscape windows. For cameras that frame no interface (the editor's).
float NarrowWindowZoom(const host::ScreenSize& screen);

// The orthographic size the designer's values give over a map of `rings` rings: the size for a
// bare landscape window.
float DesignedCameraSize(const CameraValues& values, int rings, float tileSize);

// Where the battlefield camera stands for these values over a map of `rings` rings.
void PlaceBattleCamera(host::SceneObject& camera, const CameraValues& values, int rings, float tileSize);

// A box in the camera's view plane: x along its right, y along its up, world units.
struct ViewBox {
  host::Vec2 min, max;
  bool Empty() const { return !(max.x >= min.x && max.y >= min.y); }
};

// An orthographic size and the view-plane point at the centre of the screen.
struct ViewFraming {
  float size = 0;
  host::Vec2 centre;
  ScreenRect room;  // the clear rectangle of the area the box was fitted into
};

// Fits `box` as large as it goes into a rectangle of `area` clear of every blocked rectangle,
// `margin` (a fraction of the screen height) kept free around it, on a screen of `aspect`
// (width / height), and centres it there. With no clear rectangle, the visible area serves.
ViewFraming FitViewBox(const ViewBox& box, const FieldArea& area, float aspect, float margin);

}  // namespace game
