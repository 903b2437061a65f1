// The rectangles and slivers a face is split into cover it without gaps and stay on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "frontend/raster/ConvexSlabs.h"

namespace {

using frontend::PixelRect;
using frontend::ScreenPoint;

// Splits convex faces with SplitConvex and counts, on a 64 by 64 grid, how many pieces take each
// pixel. InTriangle decides which pixels a sliver takes, and Outside tells how deep in the face or
// how far off it a pixel lies, so gaps and strays can be told apart. A second test measures how
// much of a big face goes to rectangles. New faces must keep their corners between 0 and 63,
// because rectangles index the grid directly.
constexpr int kSize = 64;

// Pixel (x, y) belongs to a triangle when its top left corner does, as SDL's software renderer
// fills whole-pixel corners.
bool InTriangle(ScreenPoint a, ScreenPoint b, ScreenPoint c, float x, float y) {
  auto edge = [](ScreenPoint p, ScreenPoint q, float x, float y) {
    return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
  };
  // This is twice the area. Without this exit a flat triangle would claim the pixels on its line,
  // where all three edge values are zero.
  if (std::abs(edge(a, b, c.x, c.y)) < 1e-3f) return false;  // no area, nothing filled
  float e0 = edge(a, b, x, y), e1 = edge(b, c, x, y), e2 = edge(c, a, x, y);
  // Either winding passes. Zero counts as inside, so a pixel on a shared edge is counted for both
  // triangles, and the test asks only whether a count is zero.
  return (e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0);
}

// How far a point lies outside a convex polygon, in pixels (negative inside).
float Outside(const std::vector<ScreenPoint>& poly, float x, float y) {
  float worst = -1e9f;
  float area = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const ScreenPoint& a = poly[i];
    const ScreenPoint& b = poly[(i + 1) % poly.size()];
    area += a.x * b.y - b.x * a.y;
  }
  for (size_t i = 0; i < poly.size(); ++i) {
    const ScreenPoint& a = poly[i];
    const ScreenPoint& b = poly[(i + 1) % poly.size()];
    float len = std::hypot(b.x - a.x, b.y - a.y);
    if (len < 1e-6f) continue;
    float d = ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x)) / len;
    // With a positive area d is positive inside, so its sign is turned. For the column side, (20,
    // 30) is 10 inside the left edge and gives -10 there.
    worst = std::max(worst, area > 0 ? -d : d);
  }
  return worst;
}

TEST(ConvexSlabsTest, PiecesCoverTheFaceWithoutGapsAndStayOnIt) {
  struct Case {
    const char* what;
    std::vector<ScreenPoint> polygon;
  };
  const Case cases[] = {
      {"a column top, pointy at top and bottom", {{32, 4}, {56, 16}, {56, 44}, {32, 58}, {8, 44}, {8, 16}}},
      {"a column side with slanted top and bottom", {{10, 10}, {40, 18}, {40, 60}, {10, 52}}},
      {"a sheared strip, no room for a core", {{5, 5}, {20, 5}, {60, 20}, {45, 20}}},
      {"a thin triangle", {{2, 2}, {60, 10}, {4, 12}}},
      {"a fractional rectangle", {{10.4f, 10.6f}, {50.7f, 10.6f}, {50.7f, 40.2f}, {10.4f, 40.2f}}},
  };
  for (const Case& c : cases) {
    std::vector<PixelRect> rects;
    std::vector<ScreenPoint> triangles;
    frontend::SplitConvex(c.polygon.data(), static_cast<int>(c.polygon.size()), rects, triangles);
    ASSERT_EQ(triangles.size() % 3, 0u) << c.what;
    std::vector<int> covered(kSize * kSize, 0);
    for (const PixelRect& r : rects)
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) ++covered[y * kSize + x];
    for (size_t t = 0; t < triangles.size(); t += 3)
      for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
          if (InTriangle(triangles[t], triangles[t + 1], triangles[t + 2], float(x), float(y)))
            ++covered[y * kSize + x];
    int gaps = 0, strays = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        float out = Outside(c.polygon, float(x), float(y));
        // Pixels from one inside to one and a half outside the outline may go either way.
        if (out < -1.0f && covered[y * kSize + x] == 0) ++gaps;
        if (out > 1.5f && covered[y * kSize + x] > 0) ++strays;
      }
    EXPECT_EQ(gaps, 0) << c.what;
    EXPECT_EQ(strays, 0) << c.what;
  }
}

TEST(ConvexSlabsTest, BigFacesAreMostlyRectangles) {
  std::vector<ScreenPoint> side{{10, 10}, {40, 18}, {40, 60}, {10, 52}};
  std::vector<PixelRect> rects;
  std::vector<ScreenPoint> triangles;
  frontend::SplitConvex(side.data(), 4, rects, triangles);
  int rectPixels = 0;
  for (const PixelRect& r : rects) rectPixels += r.w * r.h;
  // The full width is free only from y = 18 to 52: 30 by 34 is 1020 pixels, and more than 918 must
  // lie in rectangles.
  EXPECT_GT(rectPixels, 30 * 34 * 9 / 10);
}

}  // namespace
