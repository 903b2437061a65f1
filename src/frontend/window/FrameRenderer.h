// One frame of what the host holds: every active camera in the host's order (lower `order`
// first), each painting its scene pass over what the cameras before it left. The interface
// camera (order 10, clearBackground false) so comes after the battlefield's.
#pragma once

#include <functional>
#include <memory>

#include "frontend/ui/InterfaceStats.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace host {
class Runtime;
}

namespace frontend {

struct FrameStats {
  int cameras = 0;
  int shapes = 0;  // meshes that had a face drawn
  int triangles = 0;
  InterfaceStats interface;
};

class FrameRenderer {
 public:
  // Draws into `target` for its whole life: destroy the frame renderer before the target.
  // `surface`: for SDL's software renderer, the surface it draws into, so fills can go there
  // straight (see Canvas).
  explicit FrameRenderer(SDL_Renderer* target, std::function<SDL_Surface*()> surface = {});
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Draws the runtime's current frame over the target's whole output, black where no camera
  // clears; does not present.
  void Draw(host::Runtime& runtime);
  const FrameStats& LastFrame() const;
  // See SceneRenderer::KeepBackdrop.
  void KeepBackdrop(bool keep);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace frontend
