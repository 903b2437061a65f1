// The menu icon: a tile that fills the picture but for its rounded corners, the unit drawn on it.
#include <gtest/gtest.h>

#include "app/art/AppIcon.h"
#include "app/art/UnitArtTest.h"

namespace {

using AppIconTest = frontendtest::UnitArtTest;

TEST_F(AppIconTest, TileWithClearCornersAndTheUnitInTheMiddle) {
  for (int size : {48, 256}) {
    frontend::RgbaImage icon = app::AppIcon(*rt, size);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
      EXPECT_EQ(icon.Alpha(x, y), 0) << size << " px, corner " << x << "," << y;
    EXPECT_EQ(icon.Alpha(size / 2, size / 20 + 2), 255) << size << " px: the tile's top edge";
    // The middle is the unit, not the plain blue of the tile.
    const size_t mid = (static_cast<size_t>(size / 2) * size + size / 2) * 4;
    const uint8_t r = icon.rgba[mid], g = icon.rgba[mid + 1], b = icon.rgba[mid + 2];
    EXPECT_FALSE(b > r + 60 && b > g)
        << size << " px: the middle is tile blue " << int(r) << "," << int(g) << "," << int(b);
  }
}

}  // namespace
