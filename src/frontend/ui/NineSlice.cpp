#include "frontend/ui/NineSlice.h"

#include <algorithm>
#include <cmath>

namespace frontend {
namespace {

// The three spans of one axis: picture edges a0..a3 and screen edges b0..b3.
struct Axis {
  float a[4];
  float b[4];
};

Axis Split(float pictureSize, float lowBorder, float highBorder, float scale, float start, float size) {
  float lo = std::max(lowBorder, 0.0f), hi = std::max(highBorder, 0.0f);
  // A picture smaller than its own borders: the borders share it in proportion.
  if (lo + hi > pictureSize && lo + hi > 0) {
    float k = pictureSize / (lo + hi);
    lo *= k;
    hi *= k;
  }
  float dlo = lo * scale, dhi = hi * scale;
  if (dlo + dhi > size && dlo + dhi > 0) {
    float k = size / (dlo + dhi);
    dlo *= k;
    dhi *= k;
  }
  float b0 = std::round(start), b3 = std::round(start + size);
  float b1 = std::clamp(std::round(start + dlo), b0, b3);
  float b2 = std::clamp(std::round(start + size - dhi), b1, b3);
  return {{0, lo, pictureSize - hi, pictureSize}, {b0, b1, b2, b3}};
}

}  // namespace

int NineSlice(const SliceInput& in, SlicePatch (&out)[9]) {
  if (in.pictureWidth <= 0 || in.pictureHeight <= 0 || in.dest.w <= 0 || in.dest.h <= 0) return 0;
  // Mirrored, the screen's left border is the picture's right one.
  float left = in.flipX ? in.border[2] : in.border[0];
  float right = in.flipX ? in.border[0] : in.border[2];
  Axis x = Split(in.pictureWidth, left, right, in.borderScale, in.dest.x, in.dest.w);
  Axis y = Split(in.pictureHeight, in.border[1], in.border[3], in.borderScale, in.dest.y, in.dest.h);
  int n = 0;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      SliceRect dest{x.b[col], y.b[row], x.b[col + 1] - x.b[col], y.b[row + 1] - y.b[row]};
      // Split ran on the mirrored picture: its span a..b is the picture's W-b..W-a.
      float sw = x.a[col + 1] - x.a[col];
      float sx = in.flipX ? in.pictureWidth - x.a[col + 1] : x.a[col];
      SliceRect source{sx, y.a[row], sw, y.a[row + 1] - y.a[row]};
      if (dest.w <= 0 || dest.h <= 0 || source.w <= 0 || source.h <= 0) continue;
      out[n++] = {source, dest};
    }
  }
  return n;
}

}  // namespace frontend
