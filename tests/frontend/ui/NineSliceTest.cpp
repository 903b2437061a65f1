// Nine-slicing: corners keep their size, the parts meet without gaps, borders shrink to fit a
// small rect, and a mirrored picture takes its right border to the left.
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/ui/NineSlice.h"

namespace {

using frontend::NineSlice;
using frontend::SliceInput;
using frontend::SlicePatch;

SliceInput Input(float w, float h, float l, float t, float r, float b, float scale, frontend::SliceRect dest,
                 bool flip = false) {
  SliceInput in;
  in.pictureWidth = w;
  in.pictureHeight = h;
  in.border[0] = l;
  in.border[1] = t;
  in.border[2] = r;
  in.border[3] = b;
  in.borderScale = scale;
  in.dest = dest;
  in.flipX = flip;
  return in;
}

TEST(NineSliceTest, PartsTileTheRectExactly) {
  struct Case {
    const char* name;
    SliceInput in;
    int patches;
    float leftWidth, rightWidth, topHeight;  // screen size of the top-left and top-right corners
  };
  const Case cases[] = {
      {"borders at half scale", Input(96, 96, 24, 24, 24, 24, 0.5f, {10, 20, 300, 80}), 9, 12, 12, 12},
      {"uneven borders", Input(64, 32, 8, 4, 16, 12, 1, {0, 0, 200, 100}), 9, 8, 16, 4},
      {"fractional rect", Input(96, 96, 24, 24, 24, 24, 0.5f, {10.4f, 20.6f, 300.3f, 80.2f}), 9, 12, 12, 12},
      // 20 wide against two 12-pixel ends: each end shrinks to 10, no middle column.
      {"narrower than its ends", Input(96, 96, 24, 24, 24, 24, 0.5f, {0, 0, 20, 80}), 6, 10, 10, 12},
      {"no border", Input(96, 96, 0, 0, 0, 0, 0.5f, {0, 0, 50, 50}), 1, 50, 50, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SlicePatch p[9];
    int n = NineSlice(c.in, p);
    ASSERT_EQ(n, c.patches);
    EXPECT_FLOAT_EQ(p[0].dest.w, c.leftWidth);
    EXPECT_FLOAT_EQ(p[0].dest.h, c.topHeight);
    int columns = n == 1 ? 1 : (n == 6 ? 2 : 3);
    EXPECT_FLOAT_EQ(p[columns - 1].dest.w, c.rightWidth);
    // Rows and columns meet edge to edge and cover the rect rounded to whole pixels.
    float area = 0;
    for (int i = 0; i < n; ++i) {
      area += p[i].dest.w * p[i].dest.h;
      if (i % columns > 0) {
        EXPECT_FLOAT_EQ(p[i].dest.x, p[i - 1].dest.x + p[i - 1].dest.w);
      }
      if (i >= columns) {
        EXPECT_FLOAT_EQ(p[i].dest.y, p[i - columns].dest.y + p[i - columns].dest.h);
      }
    }
    float w = std::round(c.in.dest.x + c.in.dest.w) - std::round(c.in.dest.x);
    float h = std::round(c.in.dest.y + c.in.dest.h) - std::round(c.in.dest.y);
    EXPECT_FLOAT_EQ(area, w * h);
    // Corners show the whole corner of the picture; the middle shows its middle.
    EXPECT_FLOAT_EQ(p[0].source.x, 0);
    EXPECT_FLOAT_EQ(p[0].source.w, n == 1 ? c.in.pictureWidth : c.in.border[0]);
  }
}

TEST(NineSliceTest, MirroredPictureTakesItsRightBorderToTheLeft) {
  SlicePatch p[9];
  ASSERT_EQ(NineSlice(Input(64, 32, 8, 4, 16, 4, 1, {0, 0, 200, 100}, true), p), 9);
  // Left on screen: the picture's right column (x 48..64), 16 wide.
  EXPECT_FLOAT_EQ(p[0].dest.w, 16);
  EXPECT_FLOAT_EQ(p[0].source.x, 48);
  EXPECT_FLOAT_EQ(p[0].source.w, 16);
  // Middle: the picture's middle (8..48); right: its left column (0..8).
  EXPECT_FLOAT_EQ(p[1].source.x, 8);
  EXPECT_FLOAT_EQ(p[1].source.w, 40);
  EXPECT_FLOAT_EQ(p[2].source.x, 0);
  EXPECT_FLOAT_EQ(p[2].dest.w, 8);
  EXPECT_FLOAT_EQ(p[2].dest.x + p[2].dest.w, 200);
}

TEST(NineSliceTest, NothingToDrawGivesNoPatch) {
  SlicePatch p[9];
  EXPECT_EQ(NineSlice(Input(96, 96, 24, 24, 24, 24, 1, {0, 0, 0, 40}), p), 0);
  EXPECT_EQ(NineSlice(Input(0, 0, 24, 24, 24, 24, 1, {0, 0, 40, 40}), p), 0);
}

}  // namespace
