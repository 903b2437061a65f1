/*
 * Rounds a polygon's corners and cuts it into horizontal slabs at each distinct corner height.
 * Section measures the polygon's extent at a slab's top and bottom, and the overlap of the two
 * extents becomes a rectangle. Quad and Triangle turn the slanted remainder, or a whole slab with
 * too little overlap, into triangles.
 */
#include "frontend/raster/ConvexSlabs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace frontend {
namespace {

constexpr int kMaxCorners = 32;
// Cores narrower than this are left to the triangles.
constexpr float kMinCoreWidth = 2;

// The polygon's extent across row y (convex: one interval).
void Section(const ScreenPoint* p, int n, float y, float& left, float& right) {
  left = std::numeric_limits<float>::max();
  right = std::numeric_limits<float>::lowest();
  for (int i = 0; i < n; ++i) {
    const ScreenPoint& a = p[i];
    const ScreenPoint& b = p[(i + 1) % n];
    float lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
    if (y < lo || y > hi) continue;
    // A level edge counts whole; interpolating along it would divide by zero.
    if (hi - lo < 1e-6f) {
      left = std::min({left, a.x, b.x});
      right = std::max({right, a.x, b.x});
      continue;
    }
    float x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
    left = std::min(left, x);
    right = std::max(right, x);
  }
}

void Triangle(std::vector<ScreenPoint>& out, ScreenPoint a, ScreenPoint b, ScreenPoint c) {
  float twiceArea = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  // Where a slab tapers to a point, two of the quad's corners coincide and one triangle has no
  // area.
  if (std::abs(twiceArea) > 1e-3f) out.insert(out.end(), {a, b, c});
}

void Quad(std::vector<ScreenPoint>& out, ScreenPoint a, ScreenPoint b, ScreenPoint c, ScreenPoint d) {
  Triangle(out, a, b, c);
  Triangle(out, a, c, d);
}

// The first pixel whose top left corner is at or after v.
int FirstPixel(float v) {
  return static_cast<int>(std::ceil(v));
}

}  // namespace

void SplitConvex(const ScreenPoint* corners, int count, std::vector<PixelRect>& rects,
                 std::vector<ScreenPoint>& triangles) {
  if (count < 3 || count > kMaxCorners) return;
  ScreenPoint p[kMaxCorners];
  float ys[kMaxCorners];
  for (int i = 0; i < count; ++i) {
    p[i] = {std::round(corners[i].x), std::round(corners[i].y)};
    ys[i] = p[i].y;
  }
  std::sort(ys, ys + count);
  // Rounded heights differ by 0 or at least 1, so this merges only equal ones. A flat polygon
  // leaves one level and adds nothing.
  int levels =
      static_cast<int>(std::unique(ys, ys + count, [](float a, float b) { return b - a < 0.5f; }) - ys);

  for (int s = 0; s + 1 < levels; ++s) {
    float y0 = ys[s], y1 = ys[s + 1];
    float l0, r0, l1, r1;
    Section(p, count, y0, l0, r0);
    Section(p, count, y1, l1, r1);
    // No corner lies inside a slab, so its sides are straight and every row contains this overlap:
    // 10..20 above 4..26 gives 10..20.
    float coreL = std::max(l0, l1), coreR = std::min(r0, r1);
    // The width is negative when the extents don't overlap. From 2 up, the wedges' one-pixel inset
    // stays inside the core.
    if (coreR - coreL < kMinCoreWidth) {
      Quad(triangles, {l0, y0}, {r0, y0}, {r1, y1}, {l1, y1});
      continue;
    }
    int top = FirstPixel(y0), bottom = FirstPixel(y1);
    int left = FirstPixel(coreL), right = FirstPixel(coreR);
    if (bottom > top && right > left) rects.push_back({left, top, right - left, bottom - top});
    if (std::abs(l0 - l1) > 1e-3f) Quad(triangles, {l0, y0}, {l1, y1}, {coreL + 1, y1}, {coreL + 1, y0});
    if (std::abs(r0 - r1) > 1e-3f) Quad(triangles, {r0, y0}, {r1, y1}, {coreR - 1, y1}, {coreR - 1, y0});
  }
}

}  // namespace frontend
