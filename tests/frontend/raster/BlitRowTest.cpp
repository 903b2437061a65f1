// A row blended four pixels at a time, with transparent runs skipped and opaque runs copied, gives
// the very pixels of the same row blended one pixel at a time.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "frontend/raster/BlitRow.h"

namespace {

using frontend::BlitRow;
using frontend::BlitTarget;
using frontend::BlitTint;

constexpr int kWidth = 67;  // not a multiple of four: the last pixels take the narrow path

// Pictures of the kinds the interface blits, one row each.
std::vector<uint32_t> Picture(const std::string& kind, std::mt19937& rng) {
  std::vector<uint32_t> p(kWidth);
  for (int x = 0; x < kWidth; ++x) {
    const uint32_t colour = static_cast<uint32_t>(rng()) & 0xffffff;
    uint32_t alpha = static_cast<uint32_t>(rng()) & 255;
    if (kind == "opaque") alpha = 255;
    if (kind == "bar")  // a soft edge round an opaque middle
      alpha = x < 5 || x >= kWidth - 5 ? (x * 50) & 255 : 255;
    if (kind == "glyph")  // mostly clear, a few strokes
      alpha = (x / 9) % 3 == 1 ? alpha | 128 : 0;
    if (kind == "clear") alpha = 0;
    p[static_cast<size_t>(x)] = alpha << 24 | colour;
  }
  return p;
}

TEST(BlitRow, WideRowsEqualPixelByPixel) {
  const std::string pictures[] = {"random", "opaque", "bar", "glyph", "clear"};
  const BlitTint tints[] = {{255, 255, 255, 255}, {255, 255, 255, 120}, {0, 255, 0, 255},
                            {0, 0, 0, 204},       {200, 90, 255, 77},   {255, 255, 255, 1}};
  const BlitTarget targets[] = {{true, false}, {false, false}, {true, true}, {false, true}};
  std::mt19937 rng(5);
  for (const std::string& kind : pictures)
    for (const BlitTint& t : tints)
      for (const BlitTarget& target : targets)
        for (int start : {0, 1, 3}) {  // rows cut at the surface's left edge start anywhere
          const std::vector<uint32_t> picture = Picture(kind, rng);
          std::vector<uint32_t> wide(kWidth);
          for (uint32_t& d : wide) d = static_cast<uint32_t>(rng());
          std::vector<uint32_t> narrow = wide;
          const int n = kWidth - start;
          BlitRow(picture.data() + start, wide.data(), n, t, target);
          for (int i = 0; i < n; ++i) BlitRow(picture.data() + start + i, narrow.data() + i, 1, t, target);
          ASSERT_EQ(wide, narrow) << kind << " tint " << int(t.r) << "," << int(t.g) << "," << int(t.b) << ","
                                  << int(t.a) << " alpha kept " << target.hasAlpha << " red low "
                                  << target.redLow << " from " << start;
        }
}

}  // namespace
