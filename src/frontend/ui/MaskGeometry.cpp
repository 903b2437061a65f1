#include "frontend/ui/MaskGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace frontend {
namespace {

void Quad(float x0, float y0, float x1, float y1, std::vector<MaskPoint>& out) {
  if (x1 <= x0 || y1 <= y0) return;
  out.insert(out.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}});
}

}  // namespace

int CornerSegments(float radius) {
  return std::clamp(static_cast<int>(std::ceil(radius / 3)), 2, 12);
}

void MaskTriangles(const widgets::PixelRect& outer, const widgets::PixelRect& hole, float radius,
                   std::vector<MaskPoint>& out) {
  float ox0 = std::round(outer.x), oy0 = std::round(outer.y);
  float ox1 = std::round(outer.x + outer.w), oy1 = std::round(outer.y + outer.h);
  if (ox1 <= ox0 || oy1 <= oy0) return;
  float hx0 = std::clamp(std::round(hole.x), ox0, ox1), hy0 = std::clamp(std::round(hole.y), oy0, oy1);
  float hx1 = std::clamp(std::round(hole.x + hole.w), hx0, ox1);
  float hy1 = std::clamp(std::round(hole.y + hole.h), hy0, oy1);
  if (hx1 <= hx0 || hy1 <= hy0) {
    Quad(ox0, oy0, ox1, oy1, out);
    return;
  }
  // The four strips round the hole: full width above and below, hole height at the sides.
  Quad(ox0, oy0, ox1, hy0, out);
  Quad(ox0, hy1, ox1, oy1, out);
  Quad(ox0, hy0, hx0, hy1, out);
  Quad(hx1, hy0, ox1, hy1, out);

  float r = std::clamp(radius, 0.0f, std::min(hx1 - hx0, hy1 - hy0) / 2);
  if (r < 1) return;
  // Each corner of the hole: a fan from the corner point over the quarter arc, which the corner
  // sees whole (the arc's ends are where its tangents from the corner touch).
  const int n = CornerSegments(r);
  struct Corner {
    float x, y, sx, sy;  // the corner and which way the hole lies from it
  };
  const Corner corners[] = {{hx0, hy0, 1, 1}, {hx1, hy0, -1, 1}, {hx1, hy1, -1, -1}, {hx0, hy1, 1, -1}};
  for (const Corner& c : corners) {
    float cx = c.x + c.sx * r, cy = c.y + c.sy * r;
    MaskPoint previous{c.x, cy};
    for (int i = 1; i <= n; ++i) {
      float a = static_cast<float>(i) / static_cast<float>(n) * std::numbers::pi_v<float> / 2;
      MaskPoint p{cx - c.sx * r * std::cos(a), cy - c.sy * r * std::sin(a)};
      if (i == n) p = {cx, c.y};  // exactly on the edge, so the strip meets it
      out.insert(out.end(), {{c.x, c.y}, previous, p});
      previous = p;
    }
  }
}

}  // namespace frontend
