// The scene pass: one camera's view of the meshes on the layers it sees, flat-shaded under a
// fixed light and painted back to front, over a sky gradient when the camera clears its
// background, faded into that sky with depth when fog is asked for.
//
// Back to front in a battlefield of columns: the columns are ordered by their distance along the
// ground, and everything above a column (figures, weapons, shadows, projectiles) is painted right
// after it, nearest last. Column tops are drawn as bevelled tiles and animated figures cast a
// round shadow on the column under them.
#pragma once

#include <memory>

namespace host {
class Camera;
class Runtime;
}  // namespace host

namespace frontend {

class Canvas;

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Poses the runtime's objects at its current game time, once a frame for all its cameras.
  void Pose(const host::Runtime& runtime);
  // Paints the posed scene as `camera` sees it over the whole canvas and flushes; returns the
  // number of meshes that had a face drawn. Keeps its buffers from frame to frame.
  int DrawCamera(const host::Camera& camera, bool fog, Canvas& canvas);
  // Whether a camera painting the whole canvas straight into its surface keeps the sky and
  // columns as a picture between frames (on by default). The pixels are the same either way.
  void KeepBackdrop(bool keep);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace frontend
