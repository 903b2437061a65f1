#include "frontend/scene/SceneRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "frontend/paint/Canvas.h"
#include "frontend/raster/ConvexSlabs.h"
#include "frontend/scene/Backdrop.h"
#include "frontend/scene/ColumnGrid.h"
#include "frontend/scene/PosedScene.h"
#include "frontend/scene/Shading.h"
#include "frontend/scene/ShapeMesh.h"
#include "platform/host/Runtime.h"

namespace frontend {
namespace {

using host::Color;
using host::Vec3;

// A camera's projection onto the target, with its axes worked out once per frame.
struct View {
  Vec3 position, right, up, forward;
  Vec3 flatForward;  // the forward direction along the ground; zero when looking straight down
  float viewWidth = 1, viewHeight = 1;
  float width = 1, height = 1;
  float nearClip = 0, farClip = 0;
  bool fog = false;
  shading::Sky sky{};

  // Pixels from the top left, as SDL draws.
  SDL_FPoint Pixel(Vec3 p) const {
    Vec3 d = p - position;
    float vx = host::Dot(d, right) / viewWidth + 0.5f;
    float vy = host::Dot(d, up) / viewHeight + 0.5f;
    return {vx * width, (1 - vy) * height};
  }
  float Depth(Vec3 p) const { return host::Dot(p - position, forward); }
  float Ground(Vec3 p) const {
    return flatForward.SqrLength() > 0 ? host::Dot(p - position, flatForward) : Depth(p);
  }
};

View MakeView(const host::Camera& camera, float width, float height, bool fog) {
  const host::SceneObject& o = camera.Object();
  host::Quat q = o.Rotation();
  View v;
  v.position = o.Position();
  v.right = q * Vec3::Right();
  v.up = q * Vec3::Up();
  v.forward = q * Vec3::Forward();
  Vec3 flat{v.forward.x, 0, v.forward.z};
  v.flatForward = flat.Length() > 1e-3f ? flat.Normalized() : Vec3{};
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

enum Tier : uint8_t { kGrout = 0, kColumn = 1, kShadow = 2, kThing = 3 };

struct PaintItem {
  float group;  // the ground cell's distance; far first
  float depth;  // within the cell: far first
  uint32_t index;
  Tier tier;  // within the cell: the seam under it, the column, shadows, then what stands on it
};

struct Shadow {
  Vec3 centre;
  Vec3 along;  // unit, on the ground
  float radius, length;
  int cell;
};

SDL_Color ToSdl(Color c) {
  auto u8 = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {u8(c.r), u8(c.g), u8(c.b), u8(c.a)};
}

Color Scaled(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

float ColumnRadius(const PosedMesh& m) {
  return m.renderer->size.x * std::max(std::abs(m.world.scale.x), std::abs(m.world.scale.z));
}

// Keeps the part of a convex polygon on one side of the height h.
int ClipAt(const Vec3* in, int n, float h, bool keepAbove, Vec3* out) {
  int count = 0;
  for (int i = 0; i < n; ++i) {
    const Vec3& a = in[i];
    const Vec3& b = in[i + 1 == n ? 0 : i + 1];
    bool aIn = (a.y >= h) == keepAbove, bIn = (b.y >= h) == keepAbove;
    if (aIn) out[count++] = a;
    if (aIn != bIn) out[count++] = host::Lerp(a, b, (h - a.y) / (b.y - a.y));
  }
  return count;
}
int ClipAbove(const Vec3* in, int n, float h, Vec3* out) {
  return ClipAt(in, n, h, true, out);
}
int ClipBelow(const Vec3* in, int n, float h, Vec3* out) {
  return ClipAt(in, n, h, false, out);
}

// Newell's normal: robust for any planar polygon, its length twice the area.
Vec3 PolygonNormal(const Vec3* const* corners, int n) {
  Vec3 sum;
  for (int i = 0; i < n; ++i) {
    const Vec3& a = *corners[i];
    const Vec3& b = *corners[i + 1 == n ? 0 : i + 1];
    sum += Vec3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
  }
  return sum;
}

}  // namespace

struct SceneRenderer::Impl {
  PosedScene scene;
  ColumnGrid grid;
  std::vector<int> meshColumn;  // per mesh: its column number, or -1
  std::vector<int> columnMesh;  // per column number: its mesh
  std::vector<PaintItem> items;
  std::vector<Shadow> shadows;
  std::vector<Color> cellTop;  // the colour each cell's top was drawn with (alpha 0: not drawn)
  ShapeMesh hex;
  std::vector<Vec3> world;
  std::vector<SDL_FPoint> projected;  // a solid's corners on screen
  std::vector<float> depths;          // ... and their depths
  SDL_FPoint facePixels[24];
  float fogNear = 0, fogFar = 0;
  int shapes = 0;
  Canvas* canvas = nullptr;
  // The sky and the columns as last painted, with what the shadows and the count need of them.
  Backdrop backdrop;
  bool keepBackdrop = true;
  std::vector<Color> backdropCellTop;
  int backdropShapes = 0;

  void DrawCamera(const host::Camera& camera, const View& view);
  void Paint(const View& view, const PaintItem& item);
  // Paints through the backdrop when the camera paints the whole canvas straight into its
  // surface; false when it cannot.
  bool DrawOverBackdrop(const host::Camera& camera, const View& view);
  void SignBackdrop(const host::Camera& camera, const View& view);
  void DrawSky(const View& view);
  void Collect(const View& view, uint32_t mask);
  void FogRange();
  void PaintMesh(const View& view, const PosedMesh& mesh, int cell);
  // A box, sphere, cylinder or cone: projected straight from its unit mesh; false when its
  // scale is too flat for that (PaintMesh then paints it).
  bool PaintSolid(const View& view, const PosedMesh& mesh);
  void FillPolygon(const SDL_FPoint* corners, int n, SDL_Color colour, bool blend);
  void PaintShadow(const View& view, const Shadow& s);
  // How far the seam round a cell's top reaches beyond the column, in world units; 0: no seam.
  float GroutWidth(const ColumnGrid::Cell& cell) const;
  // Dark mortar just under the top, out to the cell's edge: it shows only in the seams between
  // columns that do not quite touch, which would otherwise show the sky.
  void PaintGrout(const View& view, int cell);
  // Lights, fogs and fills one face; its pixels are left in facePixels.
  Color PaintFace(const View& view, Color base, const Vec3* corners, int n, Vec3 normal, float shade,
                  bool blend);
  // The part of a column's side that its neighbour leaves in view, darkening downward.
  bool PaintColumnSide(const View& view, Color base, const Vec3* face, int n, Vec3 normal, Vec3 top,
                       float radius, float cellTop, bool blend);
  // The neighbour a column's side faces, when it stands right against it.
  struct Across {
    bool found = false;
    float hiddenBelow = 0;  // the side does not show below this height
  };
  Across NeighbourAcross(Vec3 top, float radius, Vec3 normal, float faceBottom) const;
  Color Lit(const View& view, Color base, Vec3 normal, float depth, float pixelY) const;
  void Outline(const SDL_FPoint* corners, int n, SDL_Color colour);
};

SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {}
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::KeepBackdrop(bool keep) {
  impl_->keepBackdrop = keep;
  impl_->backdrop.Drop();
}

void SceneRenderer::Pose(const host::Runtime& runtime) {
  impl_->scene.Build(runtime);
}

int SceneRenderer::DrawCamera(const host::Camera& camera, bool fog, Canvas& canvas) {
  if (canvas.Width() <= 0 || canvas.Height() <= 0) return 0;
  impl_->canvas = &canvas;
  impl_->shapes = 0;
  impl_->DrawCamera(
      camera, MakeView(camera, static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height()), fog));
  impl_->canvas = nullptr;
  return impl_->shapes;
}

void SceneRenderer::Impl::DrawCamera(const host::Camera& camera, const View& view) {
  Collect(view, camera.cullingMask);
  std::sort(items.begin(), items.end(), [](const PaintItem& a, const PaintItem& b) {
    if (a.group != b.group) return a.group > b.group;
    if (a.tier != b.tier) return a.tier < b.tier;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.index < b.index;
  });
  FogRange();
  cellTop.assign(grid.Cells().size(), Color::Clear());
  if (!DrawOverBackdrop(camera, view)) {
    if (camera.clearBackground) DrawSky(view);
    for (const PaintItem& item : items) Paint(view, item);
  }
  canvas->Flush();
}

void SceneRenderer::Impl::Paint(const View& view, const PaintItem& item) {
  if (item.tier == kShadow) {
    PaintShadow(view, shadows[item.index]);
    return;
  }
  if (item.tier == kGrout) {
    PaintGrout(view, static_cast<int>(item.index));
    return;
  }
  int column = meshColumn[item.index];
  PaintMesh(view, scene.Meshes()[item.index], column >= 0 ? grid.CellOfColumn(column) : -1);
}

// In painting order, the seams and columns of a cell come before its shadows and what stands on
// it, and everything of a farther cell before anything of a nearer one. So a moving fill belongs
// on a pixel unless the backdrop's last paint there is of a nearer cell (a key below its own):
// the backdrop painted first and the moving things after it, each through the keys, come to the
// picture painted in one pass. A translucent column would have to be blended over what moves
// behind it, so a scene with one is painted in one pass.
bool SceneRenderer::Impl::DrawOverBackdrop(const host::Camera& camera, const View& view) {
  if (!keepBackdrop || !camera.clearBackground || grid.Cells().empty()) return false;
  const auto& meshes = scene.Meshes();
  for (const PaintItem& item : items)
    if (item.tier == kColumn && meshes[item.index].color.a < 0.999f) return false;
  SurfaceFill* fill = canvas->TakeFill();
  if (!fill) return false;
  SignBackdrop(camera, view);
  if (backdrop.Holds(*fill)) {
    backdrop.Restore(*fill);
    cellTop = backdropCellTop;
    shapes += backdropShapes;
  } else if (!backdrop.Settled()) {
    backdrop.Remember();
    DrawSky(view);
    for (const PaintItem& item : items) Paint(view, item);
    return true;
  } else {
    DrawSky(view);
    fill->UseKeys(backdrop.StartKeys(*fill), SurfaceFill::Keys::Write);
    const int before = shapes;
    for (const PaintItem& item : items) {
      if (item.tier != kColumn && item.tier != kGrout) continue;
      fill->SetKey(item.group);
      Paint(view, item);
    }
    backdrop.Save(*fill);
    backdropCellTop = cellTop;
    backdropShapes = shapes - before;
  }
  fill->UseKeys(backdrop.Keys(), SurfaceFill::Keys::Test);
  for (const PaintItem& item : items) {
    if (item.tier == kColumn || item.tier == kGrout) continue;
    fill->SetKey(item.group);
    Paint(view, item);
  }
  fill->UseKeys(nullptr, SurfaceFill::Keys::Off);
  return true;
}

// Everything the backdrop's pixels follow from.
void SceneRenderer::Impl::SignBackdrop(const host::Camera& camera, const View& view) {
  Backdrop& b = backdrop;
  b.BeginSignature();
  b.Add(&camera);
  b.Add(camera.cullingMask);
  for (float v : {view.position.x,
                  view.position.y,
                  view.position.z,
                  view.right.x,
                  view.right.y,
                  view.right.z,
                  view.up.x,
                  view.up.y,
                  view.up.z,
                  view.forward.x,
                  view.forward.y,
                  view.forward.z,
                  view.viewWidth,
                  view.viewHeight,
                  view.width,
                  view.height,
                  view.nearClip,
                  view.farClip,
                  view.fog ? 1.0f : 0.0f,
                  view.sky.top.r,
                  view.sky.top.g,
                  view.sky.top.b,
                  view.sky.bottom.r,
                  view.sky.bottom.g,
                  view.sky.bottom.b,
                  fogNear,
                  fogFar,
                  grid.Spacing()})
    b.Add(v);
  const auto& meshes = scene.Meshes();
  for (const PaintItem& item : items) {
    if (item.tier != kColumn && item.tier != kGrout) continue;
    b.Add(static_cast<uint32_t>(item.tier));
    b.Add(item.index);
    b.Add(item.group);
    b.Add(item.depth);
    if (item.tier != kColumn) continue;
    const PosedMesh& m = meshes[item.index];
    const host::MeshRenderer& r = *m.renderer;
    const Transform& w = m.world;
    for (float v :
         {w.position.x, w.position.y, w.position.z,  w.rotation.x, w.rotation.y, w.rotation.z, w.rotation.w,
          w.scale.x,    w.scale.y,    w.scale.z,     r.offset.x,   r.offset.y,   r.offset.z,   r.size.x,
          r.size.y,     r.size.z,     r.cornerAngle, m.color.r,    m.color.g,    m.color.b,    m.color.a})
      b.Add(v);
  }
}

void SceneRenderer::Impl::DrawSky(const View& view) {
  // Bands a few pixels tall: plain fills, far cheaper than a shaded quad in software.
  constexpr int kBand = 4;
  int h = static_cast<int>(view.height);
  for (int y = 0; y < h; y += kBand) {
    SDL_Color c = ToSdl(view.sky.At((static_cast<float>(y) + kBand * 0.5f) / view.height));
    c.a = 255;
    SDL_Rect band{0, y, static_cast<int>(view.width), std::min(kBand, h - y)};
    canvas->FillRects(&band, 1, c);
  }
}

void SceneRenderer::Impl::Collect(const View& view, uint32_t mask) {
  const auto& meshes = scene.Meshes();
  items.clear();
  shadows.clear();
  grid.Clear();
  meshColumn.assign(meshes.size(), -1);
  columnMesh.clear();
  auto seen = [&](int layer) { return (host::Layers::Mask(layer) & mask) != 0; };

  for (size_t i = 0; i < meshes.size(); ++i) {
    const PosedMesh& m = meshes[i];
    if (m.renderer->shape != host::Shape::HexPrism || !seen(m.layer)) continue;
    Vec3 top = m.world.Apply(m.renderer->offset);
    float bottom = m.world.Apply(m.renderer->offset - Vec3{0, m.renderer->size.y, 0}).y;
    meshColumn[i] = grid.AddColumn(top.x, top.z, ColumnRadius(m), top.y, bottom, view.Ground(top));
    columnMesh.push_back(static_cast<int>(i));
    items.push_back({0, view.Depth(top), static_cast<uint32_t>(i), kColumn});
  }
  grid.Finish();
  for (PaintItem& item : items) item.group = grid.GetCell(grid.CellOfColumn(meshColumn[item.index])).key;
  for (size_t c = 0; c < grid.Cells().size(); ++c)
    if (GroutWidth(grid.GetCell(static_cast<int>(c))) > 0)
      items.push_back({grid.Cells()[c].key, 0, static_cast<uint32_t>(c), kGrout});

  for (size_t i = 0; i < meshes.size(); ++i) {
    const PosedMesh& m = meshes[i];
    if (m.renderer->shape == host::Shape::HexPrism || !seen(m.layer)) continue;
    Vec3 centre = m.world.Apply(m.renderer->offset);
    int cell = grid.CellAt(centre.x, centre.z);
    float group = cell >= 0 ? grid.GetCell(cell).key : view.Ground(centre);
    items.push_back({group, view.Depth(centre), static_cast<uint32_t>(i), kThing});
  }

  for (const PosedFigure& f : scene.Figures()) {
    if (f.mounted || !seen(f.layer)) continue;
    int cell = grid.CellAt(f.position.x, f.position.z);
    if (cell < 0) continue;
    const ColumnGrid::Cell& c = grid.GetCell(cell);
    // Only while standing on it, or jumping down onto it.
    if (f.position.y < c.topY - 0.2f * f.hipHeight || f.position.y > c.topY + 3 * f.hipHeight) continue;
    Vec3 along = Vec3{f.forward.x, 0, f.forward.z}.Normalized();
    if (along.SqrLength() == 0) along = Vec3::Forward();
    bool horse = f.rig == Rig::Horse;
    float radius = (horse ? 0.42f : 0.48f) * f.hipHeight;
    Vec3 centre{f.position.x, c.topY, f.position.z};
    shadows.push_back({centre, along, radius, horse ? radius * 2.4f : radius, cell});
    items.push_back(
        {c.key, std::numeric_limits<float>::max(), static_cast<uint32_t>(shadows.size() - 1), kShadow});
  }
}

void SceneRenderer::Impl::FogRange() {
  fogNear = std::numeric_limits<float>::max();
  fogFar = std::numeric_limits<float>::lowest();
  for (const PaintItem& item : items) {
    if (item.tier == kShadow || item.tier == kGrout || (!grid.Cells().empty() && item.tier != kColumn))
      continue;
    fogNear = std::min(fogNear, item.depth);
    fogFar = std::max(fogFar, item.depth);
  }
}

Color SceneRenderer::Impl::Lit(const View& view, Color base, Vec3 normal, float depth, float pixelY) const {
  Color c = Scaled(base, shading::Brightness(normal));
  if (!view.fog) return c;
  Color sky = view.sky.At(pixelY / view.height);
  sky.a = c.a;
  return shading::Mix(c, sky, shading::FogAmount(depth, fogNear, fogFar));
}

void SceneRenderer::Impl::FillPolygon(const SDL_FPoint* corners, int n, SDL_Color colour, bool blend) {
  canvas->Polygon(corners, n, colour, blend);
}

bool SceneRenderer::Impl::PaintSolid(const View& view, const PosedMesh& m) {
  const host::MeshRenderer& r = *m.renderer;
  const Transform& w = m.world;
  // The unit mesh's axes in the world: the rotation's columns times each axis's stretch.
  const Vec3 k = host::Scale(w.scale, ShapeScale(r.shape, r.size));
  if (std::min({std::abs(k.x), std::abs(k.y), std::abs(k.z)}) < 1e-6f) return false;
  const float across =
      std::max({std::abs(k.x), std::abs(k.y), std::abs(k.z)}) * view.height / view.viewHeight;
  const ShapeMesh& mesh = UnitMesh(r.shape, across);
  const Vec3 rx = w.rotation * Vec3::Right(), ry = w.rotation * Vec3::Up(), rz = w.rotation * Vec3::Forward();
  const Vec3 ax = rx * k.x, ay = ry * k.y, az = rz * k.z;
  const Vec3 origin = w.Apply(r.offset);

  const Vec3 centre = origin + ax * mesh.center.x + ay * mesh.center.y + az * mesh.center.z;
  const float centreDepth = view.Depth(centre);
  if (centreDepth < view.nearClip || centreDepth > view.farClip) return true;

  // Screen x, y and depth are affine in the unit mesh's coordinates.
  const Vec3 d = origin - view.position;
  const float toX = view.width / view.viewWidth, toY = view.height / view.viewHeight;
  const float x0 = (host::Dot(d, view.right) / view.viewWidth + 0.5f) * view.width;
  const float y0 = (1 - (host::Dot(d, view.up) / view.viewHeight + 0.5f)) * view.height;
  const float z0 = host::Dot(d, view.forward);
  const Vec3 sx{host::Dot(ax, view.right) * toX, host::Dot(ay, view.right) * toX,
                host::Dot(az, view.right) * toX};
  const Vec3 sy{-host::Dot(ax, view.up) * toY, -host::Dot(ay, view.up) * toY, -host::Dot(az, view.up) * toY};
  const Vec3 sz{host::Dot(ax, view.forward), host::Dot(ay, view.forward), host::Dot(az, view.forward)};

  const size_t n = mesh.vertices.size();
  projected.resize(n);
  depths.resize(n);
  float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
  float minY = minX, maxY = maxX;
  for (size_t i = 0; i < n; ++i) {
    const Vec3& v = mesh.vertices[i];
    SDL_FPoint p{x0 + host::Dot(v, sx), y0 + host::Dot(v, sy)};
    projected[i] = p;
    depths[i] = z0 + host::Dot(v, sz);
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
    const int count = std::min<int>(mesh.faceSizes[f], 24);
    const uint16_t* idx = &mesh.indices[at];
    at += mesh.faceSizes[f];
    // Normals go through the inverse of the stretch, so they stay square to stretched faces.
    const Vec3 local = host::Scale(mesh.faceNormals[f], inverse);
    Vec3 normal = rx * local.x + ry * local.y + rz * local.z;
    const float length = normal.Length();
    if (length < 1e-6f) continue;
    normal = normal / length;
    if (host::Dot(normal, view.forward) > -1e-4f) continue;  // faces away
    float depth = 0, pixelY = 0;
    for (int c = 0; c < count; ++c) {
      facePixels[c] = projected[idx[c]];
      depth += depths[idx[c]];
      pixelY += facePixels[c].y;
    }
    const Color lit =
        Lit(view, m.color, normal, depth / static_cast<float>(count), pixelY / static_cast<float>(count));
    FillPolygon(facePixels, count, ToSdl(lit), blend);
    drewAny = true;
  }
  if (drewAny) ++shapes;
  return true;
}

void SceneRenderer::Impl::PaintMesh(const View& view, const PosedMesh& m, int cell) {
  const host::MeshRenderer& r = *m.renderer;
  const bool column = r.shape == host::Shape::HexPrism;
  if (!column && PaintSolid(view, m)) return;
  if (column) BuildHexPrism(r.cornerAngle, hex);
  const ShapeMesh& mesh = column ? hex : UnitMesh(r.shape);
  Vec3 stretch = ShapeScale(r.shape, r.size);

  Vec3 centre = m.world.Apply(r.offset + host::Scale(stretch, mesh.center));
  float centreDepth = view.Depth(centre);
  if (centreDepth < view.nearClip || centreDepth > view.farClip) return;

  size_t n = mesh.vertices.size();
  world.resize(n);
  float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
  float minY = minX, maxY = maxX;
  for (size_t i = 0; i < n; ++i) {
    world[i] = m.world.Apply(r.offset + host::Scale(stretch, mesh.vertices[i]));
    SDL_FPoint p = view.Pixel(world[i]);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  if (maxX < 0 || maxY < 0 || minX > view.width || minY > view.height) return;

  // A column hides the faces of its neighbours that it stands against.
  Vec3 top;
  float radius = 0;
  if (column) {
    top = m.world.Apply(r.offset);
    radius = ColumnRadius(m);
  }

  const bool blend = m.color.a < 0.999f;
  Vec3 face[16];
  size_t at = 0;
  bool drewAny = false;
  for (size_t f = 0; f < mesh.faceSizes.size(); ++f) {
    int count = std::min<int>(mesh.faceSizes[f], 16);
    const uint16_t* idx = &mesh.indices[at];
    at += mesh.faceSizes[f];
    const Vec3* corners[16];
    Vec3 faceCentre;
    for (int k = 0; k < count; ++k) {
      face[k] = world[idx[k]];
      corners[k] = &face[k];
      faceCentre += face[k];
    }
    faceCentre = faceCentre / static_cast<float>(count);
    Vec3 normal = PolygonNormal(corners, count);
    if (normal.SqrLength() < 1e-12f) continue;
    if (host::Dot(normal, faceCentre - centre) < 0) normal = -normal;
    normal = normal.Normalized();
    if (host::Dot(normal, view.forward) > -1e-4f) continue;  // faces away

    if (column && cell >= 0) {
      const ColumnGrid::Cell& own = grid.GetCell(cell);
      if (f == 0 && own.topY > top.y + 1e-3f && own.topRadius >= radius * 0.98f) continue;  // capped
      if (f >= 2) {
        drewAny |= PaintColumnSide(view, m.color, face, count, normal, top, radius, own.topY, blend);
        continue;
      }
    }
    drewAny = true;
    Color lit = PaintFace(view, m.color, face, count, normal, 1, blend);
    if (column && f == 0) {
      // A dark edge round the top, so neighbours of one height stay apart.
      Outline(facePixels, count, ToSdl(Scaled(lit, shading::kTileEdge)));
      if (cell >= 0) cellTop[static_cast<size_t>(cell)] = {lit.r, lit.g, lit.b, 1};
    }
  }
  if (drewAny) ++shapes;
}

Color SceneRenderer::Impl::PaintFace(const View& view, Color base, const Vec3* corners, int n, Vec3 normal,
                                     float shade, bool blend) {
  float depth = 0, pixelY = 0;
  for (int k = 0; k < n; ++k) {
    facePixels[k] = view.Pixel(corners[k]);
    depth += view.Depth(corners[k]);
    pixelY += facePixels[k].y;
  }
  Color lit =
      Lit(view, Scaled(base, shade), normal, depth / static_cast<float>(n), pixelY / static_cast<float>(n));
  FillPolygon(facePixels, n, ToSdl(lit), blend);
  return lit;
}

bool SceneRenderer::Impl::PaintColumnSide(const View& view, Color base, const Vec3* face, int n, Vec3 normal,
                                          Vec3 top, float radius, float cellTop, bool blend) {
  Vec3 shown[20];
  float lowest = face[0].y, highest = face[0].y;
  for (int k = 1; k < n; ++k) {
    lowest = std::min(lowest, face[k].y);
    highest = std::max(highest, face[k].y);
  }
  Across across = NeighbourAcross(top, radius, normal, lowest);
  for (int k = 0; k < n; ++k) shown[k] = face[k];
  if (across.found && across.hiddenBelow > lowest) {
    n = ClipAbove(face, n, across.hiddenBelow, shown);
    lowest = across.hiddenBelow;
    if (n < 3) return false;
  }
  // Columns that do not quite touch leave seams; they read as dark lines rather than cracks the sky
  // shows through: each side's upright edges are widened out to halfway, in deep shade.
  float seamScale = grid.Spacing() > 0 ? 0.5f * grid.Spacing() / (radius * 0.8660254f) : 1;
  if (seamScale > 1.001f && seamScale < 1.5f) {
    for (int k = 0; k < n; ++k) {
      const Vec3& a = shown[k];
      const Vec3& b = shown[k + 1 == n ? 0 : k + 1];
      float flat = (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z);
      if (flat > 1e-6f * radius * radius) continue;
      auto widen = [&](Vec3 p) {
        Vec3 axis{top.x, p.y, top.z};
        return axis + (p - axis) * seamScale;
      };
      Vec3 strip[4] = {a, b, widen(b), widen(a)};
      PaintFace(view, base, strip, 4, normal, shading::kSeamShade, blend);
    }
  }
  // Sides darken in steps going down from the column's top, so cliffs fall away into shade.
  float step = shading::kSideBand * radius;
  // Each band reaches a couple of pixels up into the one above: shared edges leave no seam.
  float overlap = 2 * view.viewHeight / view.height;
  int first = std::max(0, static_cast<int>((cellTop - highest) / step));
  for (int b = first;; ++b) {
    float hi = cellTop - step * static_cast<float>(b), lo = hi - step;
    if (b > first) hi += overlap;
    float shade = 1 - shading::kSideDarkening * static_cast<float>(b);
    bool last = lo <= lowest || shade <= shading::kSideDarkest;
    Vec3 upper[24], part[24];
    int count = ClipBelow(shown, n, hi, upper);
    if (!last) count = ClipAbove(upper, count, lo, part);
    if (count >= 3)
      PaintFace(view, base, last ? upper : part, count, normal, std::max(shade, shading::kSideDarkest),
                blend);
    if (last) break;
  }
  return true;
}

SceneRenderer::Impl::Across SceneRenderer::Impl::NeighbourAcross(Vec3 top, float radius, Vec3 normal,
                                                                 float faceBottom) const {
  if (std::abs(normal.y) > 0.01f) return {};
  // The neighbour this face looks at stands two apothems away, if the grid is regular.
  float apothem = radius * 0.8660254f;
  Vec3 guess = top + normal * (2 * apothem);
  int other = grid.CellAt(guess.x, guess.z);
  if (other < 0) return {};
  const ColumnGrid::Cell& c = grid.GetCell(other);
  float dx = c.x - guess.x, dz = c.z - guess.z;
  if (dx * dx + dz * dz > 0.04f * radius * radius) return {};
  if (c.bottomY > faceBottom + 1e-3f) return {};
  // Between columns that do not quite touch, the side shows a little way down the gap.
  float between = host::Dot(Vec3{c.x - top.x, 0, c.z - top.z}, normal);
  float gap = std::max(0.0f, between - apothem - c.topRadius * 0.8660254f);
  return {true, c.topY - 3 * gap - 0.02f * radius};
}

float SceneRenderer::Impl::GroutWidth(const ColumnGrid::Cell& cell) const {
  float cellRadius = grid.Spacing() / 1.7320508f;
  float width = cellRadius - cell.topRadius;
  return width > 1e-4f * cell.topRadius && width < 0.3f * cell.topRadius ? width : 0;
}

void SceneRenderer::Impl::PaintGrout(const View& view, int cellIndex) {
  const ColumnGrid::Cell& cell = grid.GetCell(cellIndex);
  const PosedMesh& m = scene.Meshes()[static_cast<size_t>(columnMesh[static_cast<size_t>(cell.topColumn)])];
  float width = GroutWidth(cell);
  // Concentric outlines half a pixel apart, joined into one line: cheap to draw, and no gaps.
  float pixel = view.viewHeight / view.height;
  int rings = std::min(12, static_cast<int>(std::ceil(width / (0.5f * pixel))) + 1);
  float down = std::min(0.01f * cell.topRadius, 0.5f * pixel);
  SDL_FPoint line[13 * 7];
  int count = 0;
  float cornerRadians = m.renderer->cornerAngle * 0.017453292f;
  float depth = 0;
  for (int ring = 0; ring < rings; ++ring) {
    float r = cell.topRadius + width * static_cast<float>(ring) / static_cast<float>(std::max(1, rings - 1));
    float local = r / std::max(std::abs(m.world.scale.x), 1e-6f);
    for (int k = 0; k <= 6; ++k) {
      float a = cornerRadians + 1.0471976f * static_cast<float>(k % 6);
      Vec3 p = m.world.Apply(m.renderer->offset + Vec3{local * std::cos(a), 0, local * std::sin(a)});
      p.y = cell.topY - down;
      line[count++] = view.Pixel(p);
      depth += view.Depth(p);
    }
  }
  Color base = Scaled(m.color, shading::kSeamShade);
  Color lit = Lit(view, base, Vec3::Up(), depth / static_cast<float>(count), line[0].y);
  SDL_Color c = ToSdl(lit);
  c.a = 255;
  canvas->Lines(line, count, c);
}

void SceneRenderer::Impl::PaintShadow(const View& view, const Shadow& s) {
  Color top = cellTop[static_cast<size_t>(s.cell)];
  if (top.a <= 0) return;
  Vec3 side = host::Cross(Vec3::Up(), s.along).Normalized();
  constexpr int kSides = 14;
  SDL_FPoint points[kSides];
  for (int i = 0; i < kSides; ++i) {
    float a = 6.2831853f * static_cast<float>(i) / kSides;
    Vec3 p = s.centre + side * (s.radius * std::cos(a)) + s.along * (s.length * std::sin(a));
    points[i] = view.Pixel(p);
  }
  FillPolygon(points, kSides, ToSdl(Scaled(top, shading::kShadowDarkness)), false);
}

void SceneRenderer::Impl::Outline(const SDL_FPoint* corners, int n, SDL_Color colour) {
  SDL_FPoint loop[17];
  for (int i = 0; i < n; ++i) loop[i] = corners[i];
  loop[n] = corners[0];
  colour.a = 255;
  canvas->Lines(loop, n + 1, colour);
}

}  // namespace frontend
