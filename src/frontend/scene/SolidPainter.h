// Boxes, spheres, cylinders and cones, each face lit under the fixed light. A solid is projected
// straight from its unit mesh (screen position and depth are affine in the mesh's coordinates,
// so each corner costs three dot products); one scaled too flat for that is placed corner by
// corner in the world like any mesh.
#pragma once

#include <SDL2/SDL.h>

#include <vector>

#include "frontend/scene/SceneView.h"

namespace frontend {

class SolidPainter {
 public:
  void Paint(SceneView& scene, const PosedMesh& mesh);

 private:
  // False when the solid's scale is too flat to project straight.
  bool PaintProjected(SceneView& scene, const PosedMesh& mesh);

  std::vector<SDL_FPoint> projected_;  // the solid's corners on screen
  std::vector<float> depths_;          // ... and their depths
  PlacedMesh placed_;
};

}  // namespace frontend
