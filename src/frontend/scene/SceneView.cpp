/*
 * Builds a camera's projection, fills its sky and places meshes in the world for painting face by
 * face. The View from MakeView supplies the pixel and depth arithmetic that DrawSky and
 * PlacedMesh::Place rely on.
 */
#include "frontend/scene/SceneView.h"

#include <cmath>
#include <limits>

#include "frontend/paint/Canvas.h"
#include "platform/host/Camera.h"
#include "platform/host/SceneObject.h"

namespace frontend {

using host::Color;
using host::Vec3;

View MakeView(const host::Camera& camera, float width, float height, bool fog) {
  const host::SceneObject& o = camera.Object();
  host::Quat q = o.Rotation();
  View v;
  v.position = o.Position();
  v.right = q * Vec3::Right();
  v.up = q * Vec3::Up();
  v.forward = q * Vec3::Forward();
  Vec3 flat{v.forward.x, 0, v.forward.z};
  // Looking almost straight up or down leaves no usable ground direction; the zero vector makes
  // Ground fall back to Depth.
  v.flatForward = flat.Length() > 1e-3f ? flat.Normalized() : Vec3{};
  // Pixel divides by these, so they are kept above zero.
  v.viewWidth = std::max(camera.ViewWidth(), 1e-6f);
  v.viewHeight = std::max(camera.ViewHeight(), 1e-6f);
  v.width = width;
  v.height = height;
  v.nearClip = camera.nearClip;
  v.farClip = camera.farClip;
  v.fog = fog;
  v.sky = shading::Sky::Of(camera.background);
  return v;
}

void SceneView::DrawSky() {
  // Bands a few pixels tall: plain fills, far cheaper than a shaded quad in software.
  constexpr int kBand = 4;
  int h = static_cast<int>(view.height);
  for (int y = 0; y < h; y += kBand) {
    // Each band takes the colour at its middle: in a 100 pixel high view the first samples 2 / 100
    // = 0.02.
    SDL_Color c = SdlColour(view.sky.At((static_cast<float>(y) + kBand * 0.5f) / view.height));
    c.a = 255;
    SDL_Rect band{0, y, static_cast<int>(view.width), std::min(kBand, h - y)};
    canvas->FillRects(&band, 1, c);
  }
}

// After a false result the corners may still be those of an earlier mesh, so ForEachFacing is only
// for use after true. The mesh is kept by pointer and must outlive that use.
bool PlacedMesh::Place(const View& view, const PosedMesh& m, const ShapeMesh& mesh) {
  const MeshForm& r = m.form;
  Vec3 stretch = ShapeScale(r.shape, r.size);
  mesh_ = &mesh;
  centre_ = m.world.Apply(r.offset + host::Scale(stretch, mesh.center));
  float centreDepth = view.Depth(centre_);
  // Only the centre is tested, so a mesh straddling a clip plane is kept or dropped whole.
  if (centreDepth < view.nearClip || centreDepth > view.farClip) return false;

  size_t n = mesh.vertices.size();
  world_.resize(n);
  float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
  float minY = minX, maxY = maxX;
  for (size_t i = 0; i < n; ++i) {
    world_[i] = m.world.Apply(r.offset + host::Scale(stretch, mesh.vertices[i]));
    SDL_FPoint p = view.Pixel(world_[i]);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return !(maxX < 0 || maxY < 0 || minX > view.width || minY > view.height);
}

}  // namespace frontend
