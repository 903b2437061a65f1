// The tutorial's dark layer as triangles: they cover exactly the rect less the rounded hole, lie
// inside the rect and leave the hole open.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "frontend/ui/MaskGeometry.h"

namespace {

using frontend::MaskPoint;
using widgets::PixelRect;

float Area(const MaskPoint& a, const MaskPoint& b, const MaskPoint& c) {
  return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

// The area a rounded corner of radius r takes from the hole when drawn with `n` chords.
float CornerArea(float r, int n) {
  float sector =
      static_cast<float>(n) * 0.5f * r * r * std::sin(std::numbers::pi_v<float> / 2 / static_cast<float>(n));
  return r * r - sector;
}

TEST(MaskGeometryTest, CoversTheRectLessTheHole) {
  struct Case {
    const char* name;
    PixelRect outer, hole;
    float radius;
    PixelRect open;  // the hole as it lies on the rect
    float usedRadius;
  };
  const Case cases[] = {
      {"square hole", {0, 0, 1280, 720}, {500, 300, 200, 100}, 0, {500, 300, 200, 100}, 0},
      {"rounded hole", {0, 0, 1280, 720}, {500, 300, 200, 100}, 18, {500, 300, 200, 100}, 18},
      {"radius past half the hole", {0, 0, 1280, 720}, {500, 300, 200, 100}, 90, {500, 300, 200, 100}, 50},
      {"hole over the edge", {0, 0, 1280, 720}, {-50, 600, 200, 300}, 0, {0, 600, 150, 120}, 0},
      {"no hole", {0, 0, 1280, 720}, {0, 0, 0, 0}, 18, {0, 0, 0, 0}, 0},
      {"hole off the rect", {0, 0, 640, 480}, {700, 100, 50, 50}, 10, {0, 0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<MaskPoint> t;
    frontend::MaskTriangles(c.outer, c.hole, c.radius, t);
    ASSERT_EQ(t.size() % 3, 0u);
    double area = 0;
    for (size_t i = 0; i < t.size(); i += 3) {
      area += Area(t[i], t[i + 1], t[i + 2]);
      for (size_t k = i; k < i + 3; ++k) {
        EXPECT_GE(t[k].x, c.outer.x);
        EXPECT_LE(t[k].x, c.outer.x + c.outer.w);
        EXPECT_GE(t[k].y, c.outer.y);
        EXPECT_LE(t[k].y, c.outer.y + c.outer.h);
      }
      // No triangle reaches into the open middle of the hole.
      MaskPoint centroid{(t[i].x + t[i + 1].x + t[i + 2].x) / 3, (t[i].y + t[i + 1].y + t[i + 2].y) / 3};
      float inset = c.usedRadius;
      bool inMiddle = centroid.x > c.open.x + inset && centroid.x < c.open.x + c.open.w - inset &&
                      centroid.y > c.open.y && centroid.y < c.open.y + c.open.h;
      EXPECT_FALSE(inMiddle) << centroid.x << ", " << centroid.y;
    }
    float corners =
        c.usedRadius > 0 ? 4 * CornerArea(c.usedRadius, frontend::CornerSegments(c.usedRadius)) : 0;
    double expected = c.outer.w * c.outer.h - c.open.w * c.open.h + corners;
    EXPECT_NEAR(area, expected, 0.5);
  }
}

// Several holes: the rect less all of them, when a straight cut keeps them apart; holes that
// overlap open as the rect round them.
TEST(MaskGeometryTest, SeveralHolesAreLeftOpen) {
  struct Case {
    const char* name;
    std::vector<PixelRect> holes;
    double open;  // area left uncovered
  };
  const Case cases[] = {
      {"side by side", {{100, 100, 200, 100}, {600, 120, 100, 50}}, 200 * 100 + 100 * 50},
      {"one above the other", {{100, 100, 200, 100}, {150, 400, 100, 50}}, 200 * 100 + 100 * 50},
      {"overlapping", {{100, 100, 200, 100}, {250, 150, 100, 100}}, 250 * 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<MaskPoint> t;
    frontend::MaskTriangles(PixelRect{0, 0, 1280, 720}, c.holes, 0, t);
    double area = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) area += Area(t[i], t[i + 1], t[i + 2]);
    EXPECT_NEAR(area, 1280.0 * 720 - c.open, 0.5);
  }
}

}  // namespace
