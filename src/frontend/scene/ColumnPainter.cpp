#include "frontend/scene/ColumnPainter.h"

#include <algorithm>
#include <cmath>

#include "frontend/paint/Canvas.h"

namespace frontend {
namespace {

using host::Color;
using host::Vec3;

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

struct ShadowOutline {
  static constexpr int kSides = 14;
  float cos[kSides], sin[kSides];
  ShadowOutline() {
    for (int i = 0; i < kSides; ++i) {
      float a = 6.2831853f * static_cast<float>(i) / kSides;
      cos[i] = std::cos(a);
      sin[i] = std::sin(a);
    }
  }
};

}  // namespace

void ColumnPainter::Paint(SceneView& scene, const PosedMesh& m, int cell) {
  const MeshForm& r = m.form;
  BuildHexPrism(r.cornerAngle, hex_);
  if (!placed_.Place(scene.view, m, hex_)) return;

  // A column hides the faces of its neighbours that it stands against.
  const Vec3 top = m.world.Apply(r.offset);
  const float radius = ColumnRadius(m);
  const bool blend = m.color.a < 0.999f;
  bool drewAny = false;
  placed_.ForEachFacing(scene.view, [&](size_t f, const Vec3* face, int count, Vec3 normal) {
    if (cell >= 0) {
      const ColumnGrid::Cell& own = scene.grid->GetCell(cell);
      if (f == 0 && own.topY > top.y + 1e-3f && own.topRadius >= radius * 0.98f) return;  // capped
      if (f >= 2) {
        drewAny |= PaintSide(scene, m.color, face, count, normal, top, radius, own.topY, blend);
        return;
      }
    }
    drewAny = true;
    Color lit = scene.PaintFace(m.color, face, count, normal, 1, blend);
    if (f == 0) {
      // A dark edge round the top, so neighbours of one height stay apart.
      Outline(scene, scene.facePixels, count, SdlColour(Scaled(lit, shading::kTileEdge)));
      if (cell >= 0) scene.cellTop[static_cast<size_t>(cell)] = {lit.r, lit.g, lit.b, 1};
    }
  });
  if (drewAny) ++scene.shapes;
}

bool ColumnPainter::PaintSide(SceneView& scene, Color base, const Vec3* face, int n, Vec3 normal, Vec3 top,
                              float radius, float cellTop, bool blend) {
  const ColumnGrid& grid = *scene.grid;
  const View& view = scene.view;
  Vec3 shown[20];
  float lowest = face[0].y, highest = face[0].y;
  for (int k = 1; k < n; ++k) {
    lowest = std::min(lowest, face[k].y);
    highest = std::max(highest, face[k].y);
  }
  Across across = NeighbourAcross(grid, top, radius, normal, lowest);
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
      scene.PaintFace(base, strip, 4, normal, shading::kSeamShade, blend);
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
      scene.PaintFace(base, last ? upper : part, count, normal, std::max(shade, shading::kSideDarkest),
                      blend);
    if (last) break;
  }
  return true;
}

ColumnPainter::Across ColumnPainter::NeighbourAcross(const ColumnGrid& grid, Vec3 top, float radius,
                                                     Vec3 normal, float faceBottom) {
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

float ColumnPainter::GroutWidth(const ColumnGrid& grid, const ColumnGrid::Cell& cell) {
  float cellRadius = grid.Spacing() / 1.7320508f;
  float width = cellRadius - cell.topRadius;
  return width > 1e-4f * cell.topRadius && width < 0.3f * cell.topRadius ? width : 0;
}

void ColumnPainter::PaintGrout(SceneView& scene, int cellIndex) {
  const View& view = scene.view;
  const ColumnGrid::Cell& cell = scene.grid->GetCell(cellIndex);
  const PosedMesh& m =
      scene.Mesh(static_cast<uint32_t>(scene.columnMesh[static_cast<size_t>(cell.topColumn)]));
  float width = GroutWidth(*scene.grid, cell);
  // Concentric outlines half a pixel apart, joined into one line: cheap to draw, and no gaps.
  float pixel = view.viewHeight / view.height;
  int rings = std::min(12, static_cast<int>(std::ceil(width / (0.5f * pixel))) + 1);
  float down = std::min(0.01f * cell.topRadius, 0.5f * pixel);
  SDL_FPoint line[13 * 7];
  int count = 0;
  float cornerRadians = m.form.cornerAngle * 0.017453292f;
  float depth = 0;
  for (int ring = 0; ring < rings; ++ring) {
    float r = cell.topRadius + width * static_cast<float>(ring) / static_cast<float>(std::max(1, rings - 1));
    float local = r / std::max(std::abs(m.world.scale.x), 1e-6f);
    for (int k = 0; k <= 6; ++k) {
      float a = cornerRadians + 1.0471976f * static_cast<float>(k % 6);
      Vec3 p = m.world.Apply(m.form.offset + Vec3{local * std::cos(a), 0, local * std::sin(a)});
      p.y = cell.topY - down;
      line[count++] = view.Pixel(p);
      depth += view.Depth(p);
    }
  }
  Color base = Scaled(m.color, shading::kSeamShade);
  Color lit = scene.Lit(base, Vec3::Up(), depth / static_cast<float>(count), line[0].y);
  SDL_Color c = SdlColour(lit);
  c.a = 255;
  scene.canvas->Lines(line, count, c);
}

void ColumnPainter::PaintShadow(SceneView& scene, const Shadow& s) {
  Color top = scene.cellTop[static_cast<size_t>(s.cell)];
  if (top.a <= 0) return;
  Vec3 side = host::Cross(Vec3::Up(), s.along).Normalized();
  // The outline's directions, worked out once for every shadow.
  static const ShadowOutline outline;
  SDL_FPoint points[ShadowOutline::kSides];
  for (int i = 0; i < ShadowOutline::kSides; ++i) {
    Vec3 p = s.centre + side * (s.radius * outline.cos[i]) + s.along * (s.length * outline.sin[i]);
    points[i] = scene.view.Pixel(p);
  }
  scene.FillPolygon(points, ShadowOutline::kSides, SdlColour(Scaled(top, shading::kShadowDarkness)), false);
}

void ColumnPainter::Outline(SceneView& scene, const SDL_FPoint* corners, int n, SDL_Color colour) {
  SDL_FPoint loop[17];
  for (int i = 0; i < n; ++i) loop[i] = corners[i];
  loop[n] = corners[0];
  colour.a = 255;
  scene.canvas->Lines(loop, n + 1, colour);
}

}  // namespace frontend
