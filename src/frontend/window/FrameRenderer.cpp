#include "frontend/window/FrameRenderer.h"

#include <vector>

#include "frontend/paint/Canvas.h"
#include "frontend/scene/SceneRenderer.h"
#include "frontend/ui/InterfacePainter.h"
#include "platform/host/Camera.h"
#include "platform/host/Layers.h"
#include "platform/host/Runtime.h"

namespace frontend {

struct FrameRenderer::Impl {
  Impl(SDL_Renderer* target, std::function<SDL_Surface*()> surface)
      : canvas(target, std::move(surface)), interface(target) {}
  Canvas canvas;
  SceneRenderer scene;
  InterfacePainter interface;
  FrameStats stats;
};

FrameRenderer::FrameRenderer(SDL_Renderer* target, std::function<SDL_Surface*()> surface)
    : impl_(std::make_unique<Impl>(target, std::move(surface))) {}
FrameRenderer::~FrameRenderer() = default;

const FrameStats& FrameRenderer::LastFrame() const {
  return impl_->stats;
}

void FrameRenderer::KeepBackdrop(bool keep) {
  impl_->scene.KeepBackdrop(keep);
}

void FrameRenderer::Draw(host::Runtime& runtime) {
  Canvas& canvas = impl_->canvas;
  FrameStats& stats = impl_->stats;
  stats = {};
  if (!canvas.Target()) return;
  canvas.BeginFrame();
  const std::vector<host::Camera*> cameras = runtime.Cameras();
  // A first camera that clears paints its sky over the whole canvas: black only without one.
  if (cameras.empty() || !cameras.front()->clearBackground) canvas.Clear({0, 0, 0, 255});
  if (canvas.Width() <= 0 || canvas.Height() <= 0) return;
  impl_->scene.Pose(runtime);
  impl_->interface.NewFrame();
  for (const host::Camera* camera : cameras) {
    // Fog belongs to the scene's views; overlays that keep what is below them stay clear.
    bool fog = runtime.Settings().FogShown() && camera->clearBackground;
    stats.shapes += impl_->scene.DrawCamera(*camera, fog, canvas);
    // The widgets of a camera that sees the interface go over its meshes.
    if (camera->cullingMask & host::Layers::Mask(host::Layers::UI))
      impl_->interface.Draw(runtime, *camera, canvas);
    ++stats.cameras;
  }
  stats.triangles = canvas.Triangles();
  stats.interface = impl_->interface.Stats();
}

}  // namespace frontend
