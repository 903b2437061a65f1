// Where the battlefield camera stands and how much it sees: the designer's camera values over
// the map, widened for windows narrower than the designer's landscape view.
#pragma once

#include "game/levels/LevelFile.h"
#include "platform/host/Runtime.h"

namespace game {

// How much wider than designed the battlefield camera (and its zoom limits) must see in a
// window narrower than the designer's landscape view, so a phone held upright still shows the
// whole width of the field: 1 for landscape windows.
float NarrowWindowZoom(const host::ScreenSize& screen);

// Where the battlefield camera stands for these values over a map of `rings` rings.
void PlaceBattleCamera(host::SceneObject& camera, const CameraValues& values, int rings, float tileSize);

}  // namespace game
