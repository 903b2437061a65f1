// What the painters of one camera's scene pass share: the camera's projection onto the canvas,
// the things to paint in painting order, and the pen every face is painted with (the fixed
// light, the fog into the sky, the canvas). The scene renderer fills it in for each camera; the
// painters for solids, columns and the backdrop read it and add what they drew.
#pragma once

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "frontend/paint/Canvas.h"
#include "frontend/scene/PosedScene.h"
#include "frontend/scene/Shading.h"
#include "frontend/scene/ShapeMesh.h"
#include "platform/host/Math.h"

namespace host {
class Camera;
}

namespace frontend {

class ColumnGrid;

// A camera's projection onto the target, with its axes worked out once per frame.
struct View {
  host::Vec3 position, right, up, forward;
  host::Vec3 flatForward;  // the forward direction along the ground; zero when looking straight down
  float viewWidth = 1, viewHeight = 1;
  float width = 1, height = 1;
  float nearClip = 0, farClip = 0;
  bool fog = false;
  shading::Sky sky{};

  // Pixels from the top left, as SDL draws.
  SDL_FPoint Pixel(host::Vec3 p) const {
    host::Vec3 d = p - position;
    float vx = host::Dot(d, right) / viewWidth + 0.5f;
    float vy = host::Dot(d, up) / viewHeight + 0.5f;
    return {vx * width, (1 - vy) * height};
  }
  float Depth(host::Vec3 p) const { return host::Dot(p - position, forward); }
  float Ground(host::Vec3 p) const {
    return flatForward.SqrLength() > 0 ? host::Dot(p - position, flatForward) : Depth(p);
  }
};

View MakeView(const host::Camera& camera, float width, float height, bool fog);

enum Tier : uint8_t { kGrout = 0, kColumn = 1, kShadow = 2, kThing = 3 };

struct PaintItem {
  float group;  // the ground cell's distance; far first
  float depth;  // within the cell: far first
  uint32_t index;
  Tier tier;  // within the cell: the seam under it, the column, shadows, then what stands on it
};

struct Shadow {
  host::Vec3 centre;
  host::Vec3 along;  // unit, on the ground
  float radius, length;
  int cell;
};

inline SDL_Color SdlColour(host::Color c) {
  auto u8 = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {u8(c.r), u8(c.g), u8(c.b), u8(c.a)};
}

inline host::Color Scaled(host::Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

inline float ColumnRadius(const PosedMesh& m) {
  return m.form.size.x * std::max(std::abs(m.world.scale.x), std::abs(m.world.scale.z));
}

// One camera's pass, as every painter sees it.
struct SceneView {
  View view;
  Canvas* canvas = nullptr;
  const std::vector<PosedMesh>* meshes = nullptr;
  const ColumnGrid* grid = nullptr;
  std::vector<int> meshColumn;   // per mesh: its column number, or -1
  std::vector<int> columnMesh;   // per column number: its mesh
  std::vector<PaintItem> items;  // in painting order
  std::vector<Shadow> shadows;
  std::vector<host::Color> cellTop;  // the colour each cell's top was drawn with (alpha 0: not drawn)
  float fogNear = 0, fogFar = 0;
  int shapes = 0;               // meshes that had a face drawn
  SDL_FPoint facePixels[24]{};  // the corners of the face painted last, on screen

  const PosedMesh& Mesh(uint32_t index) const { return (*meshes)[index]; }
  host::Color Lit(host::Color base, host::Vec3 normal, float depth, float pixelY) const {
    host::Color c = Scaled(base, shading::Brightness(normal));
    if (!view.fog) return c;
    host::Color sky = view.sky.At(pixelY / view.height);
    sky.a = c.a;
    return shading::Mix(c, sky, shading::FogAmount(depth, fogNear, fogFar));
  }
  void FillPolygon(const SDL_FPoint* corners, int n, SDL_Color colour, bool blend) {
    canvas->Polygon(corners, n, colour, blend);
  }
  // Lights, fogs and fills one face; its pixels are left in facePixels.
  host::Color PaintFace(host::Color base, const host::Vec3* corners, int n, host::Vec3 normal, float shade,
                        bool blend) {
    float depth = 0, pixelY = 0;
    for (int k = 0; k < n; ++k) {
      facePixels[k] = view.Pixel(corners[k]);
      depth += view.Depth(corners[k]);
      pixelY += facePixels[k].y;
    }
    host::Color lit =
        Lit(Scaled(base, shade), normal, depth / static_cast<float>(n), pixelY / static_cast<float>(n));
    FillPolygon(facePixels, n, SdlColour(lit), blend);
    return lit;
  }
  // The sky gradient over the whole canvas.
  void DrawSky();
};

// A mesh's corners placed in the world, for the painters that light each face from its corners.
class PlacedMesh {
 public:
  // False when the mesh's centre lies outside the view's depth range or it is wholly off the canvas.
  bool Place(const View& view, const PosedMesh& m, const ShapeMesh& mesh);

  // Calls paint(f, face, count, normal) for each face f turned toward the camera: its corners (at
  // most 16) and its outward unit normal.
  template <class Paint>
  void ForEachFacing(const View& view, Paint&& paint) const;

 private:
  const ShapeMesh* mesh_ = nullptr;
  std::vector<host::Vec3> world_;
  host::Vec3 centre_;
};

// Newell's normal: robust for any planar polygon, its length twice the area.
inline host::Vec3 PolygonNormal(const host::Vec3* const* corners, int n) {
  host::Vec3 sum;
  for (int i = 0; i < n; ++i) {
    const host::Vec3& a = *corners[i];
    const host::Vec3& b = *corners[i + 1 == n ? 0 : i + 1];
    sum += host::Vec3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
  }
  return sum;
}

template <class Paint>
void PlacedMesh::ForEachFacing(const View& view, Paint&& paint) const {
  const ShapeMesh& mesh = *mesh_;
  host::Vec3 face[16];
  size_t at = 0;
  for (size_t f = 0; f < mesh.faceSizes.size(); ++f) {
    int count = std::min<int>(mesh.faceSizes[f], 16);
    const uint16_t* idx = &mesh.indices[at];
    at += mesh.faceSizes[f];
    const host::Vec3* corners[16];
    host::Vec3 faceCentre;
    for (int k = 0; k < count; ++k) {
      face[k] = world_[idx[k]];
      corners[k] = &face[k];
      faceCentre += face[k];
    }
    faceCentre = faceCentre / static_cast<float>(count);
    host::Vec3 normal = PolygonNormal(corners, count);
    if (normal.SqrLength() < 1e-12f) continue;
    if (host::Dot(normal, faceCentre - centre_) < 0) normal = -normal;
    normal = normal.Normalized();
    if (host::Dot(normal, view.forward) > -1e-4f) continue;  // faces away
    paint(f, static_cast<const host::Vec3*>(face), count, normal);
  }
}

}  // namespace frontend
