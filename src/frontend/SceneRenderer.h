// Draws what the host holds: for every active camera, lower order first, the visible meshes on
// the layers it sees, flat-shaded under a fixed light and painted back to front, over a sky
// gradient when the camera clears its background, faded into that sky with depth when the
// runtime's fog is on.
//
// Back to front in a battlefield of columns: the columns are ordered by their distance along the
// ground, and everything above a column (figures, weapons, shadows, projectiles) is painted right
// after it, nearest last. Column tops are drawn as bevelled tiles and animated figures cast a
// round shadow on the column under them.
#pragma once

#include <memory>

struct SDL_Renderer;

namespace host {
class Runtime;
}

namespace frontend {

struct FrameStats {
  int cameras = 0;
  int shapes = 0;  // meshes that had a face drawn
  int triangles = 0;
};

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Draws the runtime's scene at its current game time into `target`, filling its whole output;
  // does not present. Keeps its buffers from frame to frame.
  void Draw(host::Runtime& runtime, SDL_Renderer* target);

  const FrameStats& LastFrame() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace frontend
