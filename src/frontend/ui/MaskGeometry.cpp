#include "frontend/ui/MaskGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace frontend {
namespace {

void Quad(float x0, float y0, float x1, float y1, std::vector<MaskPoint>& out) {
  if (x1 <= x0 || y1 <= y0) return;
  out.insert(out.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}});
}

bool Empty(const widgets::PixelRect& r) {
  return r.w <= 0 || r.h <= 0;
}

// The part of `r` on `outer`; empty when they do not meet.
widgets::PixelRect Clip(const widgets::PixelRect& r, const widgets::PixelRect& outer) {
  float x0 = std::max(r.x, outer.x), y0 = std::max(r.y, outer.y);
  float x1 = std::min(r.x + r.w, outer.x + outer.w), y1 = std::min(r.y + r.h, outer.y + outer.h);
  return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

widgets::PixelRect Bounds(const std::vector<widgets::PixelRect>& holes) {
  widgets::PixelRect b = holes.front();
  for (const widgets::PixelRect& h : holes) {
    float x1 = std::max(b.x + b.w, h.x + h.w), y1 = std::max(b.y + b.h, h.y + h.h);
    b.x = std::min(b.x, h.x);
    b.y = std::min(b.y, h.y);
    b.w = x1 - b.x;
    b.h = y1 - b.y;
  }
  return b;
}

// A whole-pixel line across one axis (x when `vertical`) with holes on both sides and none
// across it; none when there is no such line.
std::optional<float> Cut(const std::vector<widgets::PixelRect>& holes, bool vertical) {
  auto lo = [&](const widgets::PixelRect& h) { return vertical ? h.x : h.y; };
  auto hi = [&](const widgets::PixelRect& h) { return vertical ? h.x + h.w : h.y + h.h; };
  for (const widgets::PixelRect& h : holes) {
    // The gap after this hole's far edge up to the nearest hole that begins past it.
    float end = hi(h), next = 0;
    bool found = false, crossed = false;
    for (const widgets::PixelRect& o : holes) {
      if (lo(o) >= end) {
        next = found ? std::min(next, lo(o)) : lo(o);
        found = true;
      } else if (hi(o) > end) {
        crossed = true;
      }
    }
    if (found && !crossed) return std::round((end + next) / 2);
  }
  return std::nullopt;
}

void Split(const widgets::PixelRect& outer, std::vector<widgets::PixelRect> holes, float radius,
           std::vector<MaskPoint>& out) {
  std::erase_if(holes, [&](widgets::PixelRect& h) { return Empty(h = Clip(h, outer)); });
  if (holes.size() <= 1) {
    MaskTriangles(outer, holes.empty() ? widgets::PixelRect{outer.x, outer.y, 0, 0} : holes.front(), radius,
                  out);
    return;
  }
  for (bool vertical : {true, false}) {
    std::optional<float> at = Cut(holes, vertical);
    if (!at) continue;
    widgets::PixelRect a = outer, b = outer;
    if (vertical) {
      a.w = *at - outer.x;
      b.x = *at;
      b.w = outer.x + outer.w - *at;
    } else {
      a.h = *at - outer.y;
      b.y = *at;
      b.h = outer.y + outer.h - *at;
    }
    Split(a, holes, radius, out);
    Split(b, holes, radius, out);
    return;
  }
  MaskTriangles(outer, Bounds(holes), radius, out);
}

}  // namespace

void MaskTriangles(const widgets::PixelRect& outer, const std::vector<widgets::PixelRect>& holes,
                   float radius, std::vector<MaskPoint>& out) {
  Split(outer, holes, radius, out);
}

void RingTriangles(const widgets::PixelRect& rect, float radius, float width, std::vector<MaskPoint>& out) {
  if (rect.w <= 0 || rect.h <= 0 || width <= 0) return;
  width = std::min({width, rect.w / 2, rect.h / 2});
  radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
  // The inner edge is the outer one moved in by the width: its corners are rounded by what is
  // left of the radius, about centres set in by the larger of the two.
  const float innerRadius = std::max(0.0f, radius - width), innerSet = std::max(radius, width);
  const int segments = CornerSegments(radius);
  struct Corner {
    float x, y, sx, sy, start;  // the rect's corner, the way inward, where its arc starts
  };
  const float pi = std::numbers::pi_v<float>;
  const Corner corners[4] = {{rect.x, rect.y, 1, 1, pi},
                             {rect.x + rect.w, rect.y, -1, 1, 1.5f * pi},
                             {rect.x + rect.w, rect.y + rect.h, -1, -1, 0},
                             {rect.x, rect.y + rect.h, 1, -1, 0.5f * pi}};
  std::vector<MaskPoint> outer, inner;
  for (const Corner& c : corners)
    for (int s = 0; s <= segments; ++s) {
      const float a = c.start + 0.5f * pi * static_cast<float>(s) / static_cast<float>(segments);
      const float dx = std::cos(a), dy = std::sin(a);
      outer.push_back({c.x + c.sx * radius + dx * radius, c.y + c.sy * radius + dy * radius});
      inner.push_back({c.x + c.sx * innerSet + dx * innerRadius, c.y + c.sy * innerSet + dy * innerRadius});
    }
  const size_t n = outer.size();
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    out.insert(out.end(), {outer[i], outer[j], inner[i]});
    out.insert(out.end(), {inner[i], outer[j], inner[j]});
  }
}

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
