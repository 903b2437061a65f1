/*
 * Draws one solid as flat-lit polygons. Paint tries PaintProjected first, which maps the unit
 * mesh's corners straight to pixels and returns true once it has dealt with the solid, even by
 * rejecting it as out of view. Only a false return, for a nearly flat stretch, sends the solid
 * through placed_ instead. projected_ and depths_ are scratch, refilled per solid and indexed like
 * the mesh's vertices.
 */
#include "frontend/scene/SolidPainter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "frontend/scene/ShapeMesh.h"

namespace frontend {

using host::Color;
using host::Vec3;

void SolidPainter::Paint(SceneView& scene, const PosedMesh& m) {
  if (PaintProjected(scene, m)) return;
  if (!placed_.Place(scene.view, m, UnitMesh(m.form.shape))) return;
  const bool blend = m.color.a < 0.999f;
  bool drewAny = false;
  placed_.ForEachFacing(scene.view, [&](size_t, const Vec3* face, int count, Vec3 normal) {
    drewAny = true;
    scene.PaintFace(m.color, face, count, normal, 1, blend);
  });
  if (drewAny) ++scene.shapes;
}

bool SolidPainter::PaintProjected(SceneView& scene, const PosedMesh& m) {
  const View& view = scene.view;
  const MeshForm& r = m.form;
  const Transform& w = m.world;
  // The unit mesh's axes in the world: the rotation's columns times each axis's stretch.
  const Vec3 k = host::Scale(w.scale, ShapeScale(r.shape, r.size));
  // The stretch is divided by further down, so an axis near zero leaves here, before anything is
  // drawn.
  if (std::min({std::abs(k.x), std::abs(k.y), std::abs(k.z)}) < 1e-6f) return false;
  // The longest stretch in pixels: 0.3 units in a view 10 high on 600 pixels is 18, few enough for
  // UnitMesh's coarser round shapes.
  const float across =
      std::max({std::abs(k.x), std::abs(k.y), std::abs(k.z)}) * view.height / view.viewHeight;
  const ShapeMesh& mesh = UnitMesh(r.shape, across);
  const Vec3 rx = w.rotation * Vec3::Right(), ry = w.rotation * Vec3::Up(), rz = w.rotation * Vec3::Forward();
  const Vec3 ax = rx * k.x, ay = ry * k.y, az = rz * k.z;
  const Vec3 origin = w.Apply(r.offset);

  const Vec3 centre = origin + ax * mesh.center.x + ay * mesh.center.y + az * mesh.center.z;
  const float centreDepth = view.Depth(centre);
  // The centre alone decides: a solid that straddles a clip plane is drawn whole or not at all.
  if (centreDepth < view.nearClip || centreDepth > view.farClip) return true;

  // Screen x, y and depth are affine in the unit mesh's coordinates.
  const Vec3 d = origin - view.position;
  // Pixels per world unit: 800 pixels over 16 units give 50, so an origin 2 units right of the
  // view's centre lands at 400 + 100 = 500. Rows count downward, hence the minus signs in y.
  const float toX = view.width / view.viewWidth, toY = view.height / view.viewHeight;
  const float x0 = (host::Dot(d, view.right) / view.viewWidth + 0.5f) * view.width;
  const float y0 = (1 - (host::Dot(d, view.up) / view.viewHeight + 0.5f)) * view.height;
  const float z0 = host::Dot(d, view.forward);
  const Vec3 sx{host::Dot(ax, view.right) * toX, host::Dot(ay, view.right) * toX,
                host::Dot(az, view.right) * toX};
  const Vec3 sy{-host::Dot(ax, view.up) * toY, -host::Dot(ay, view.up) * toY, -host::Dot(az, view.up) * toY};
  const Vec3 sz{host::Dot(ax, view.forward), host::Dot(ay, view.forward), host::Dot(az, view.forward)};

  const size_t n = mesh.vertices.size();
  projected_.resize(n);
  depths_.resize(n);
  float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
  float minY = minX, maxY = maxX;
  for (size_t i = 0; i < n; ++i) {
    const Vec3& v = mesh.vertices[i];
    SDL_FPoint p{x0 + host::Dot(v, sx), y0 + host::Dot(v, sy)};
    projected_[i] = p;
    depths_[i] = z0 + host::Dot(v, sz);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  if (maxX < 0 || maxY < 0 || minX > view.width || minY > view.height) return true;

  const Vec3 inverse{1 / k.x, 1 / k.y, 1 / k.z};
  const bool blend = m.color.a < 0.999f;
  size_t at = 0;
  bool drewAny = false;
  for (size_t f = 0; f < mesh.faceSizes.size(); ++f) {
    // The cap limits only what is drawn; `at` moves on by the full corner count, so the next face
    // still starts at its own corners.
    const int count = std::min<int>(mesh.faceSizes[f], 24);
    const uint16_t* idx = &mesh.indices[at];
    at += mesh.faceSizes[f];
    // Normals go through the inverse of the stretch, so they stay square to stretched faces.
    const Vec3 local = host::Scale(mesh.faceNormals[f], inverse);
    // A negative stretch mirrors the normal along with the corners, so it still points outward.
    Vec3 normal = rx * local.x + ry * local.y + rz * local.z;
    // Turned away before it is normalised: the test below then could only say the same.
    if (host::Dot(normal, view.forward) >= 0) continue;
    const float length = normal.Length();
    if (length < 1e-6f) continue;
    normal = normal / length;
    if (host::Dot(normal, view.forward) > -1e-4f) continue;  // faces away
    float depth = 0, pixelY = 0;
    for (int c = 0; c < count; ++c) {
      scene.facePixels[c] = projected_[idx[c]];
      depth += depths_[idx[c]];
      pixelY += scene.facePixels[c].y;
    }
    const Color lit =
        scene.Lit(m.color, normal, depth / static_cast<float>(count), pixelY / static_cast<float>(count));
    // The viewer-facing sides of a convex solid do not cover each other on screen, so their order
    // is free even when blending.
    scene.FillPolygon(scene.facePixels, count, SdlColour(lit), blend);
    drewAny = true;
  }
  if (drewAny) ++scene.shapes;
  return true;
}

}  // namespace frontend
