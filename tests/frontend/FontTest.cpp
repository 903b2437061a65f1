// Text in DejaVu Sans, drawn into an offscreen canvas.
#include "frontend/Font.h"
#include "frontend/Offscreen.h"
#include "frontend/support/FrontendTest.h"

namespace {

class FontTest : public frontendtest::FrontendTest {};

TEST_F(FontTest, FindsDejaVuSansAndMeasuresText) {
  auto file = frontend::Font::FindDejaVuSans();
  ASSERT_TRUE(file);
  EXPECT_EQ(file->filename(), "DejaVuSans.ttf");
  frontend::Font font(24);
  ASSERT_TRUE(font.Loaded());
  frontend::TextSize shortText = font.Measure("Sk");
  frontend::TextSize longText = font.Measure("Skirmish");
  EXPECT_GT(shortText.width, 0);
  EXPECT_GT(longText.width, 2 * shortText.width);
  EXPECT_EQ(longText.height, shortText.height);
  EXPECT_GE(font.LineHeight(), 24);
  EXPECT_EQ(font.Measure("").width, 0);
}

TEST_F(FontTest, DrawsTextWhereItIsAsked) {
  frontend::OffscreenCanvas canvas(200, 60);
  ASSERT_TRUE(canvas.Ok());
  frontend::Font font(28);
  // Draw returns the size of the text it drew, which together with the start point 20, 10 gives
  // the box checked below.
  frontend::TextSize size = font.Draw(canvas.Target(), "Start", 20, 10, host::Color{1, 0.9f, 0.2f});
  frontend::Image image = canvas.Pixels();
  int inside = 0, outside = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      frontend::Rgb p = image.At(x, y);
      // The asked colour is about 255, 230, 51 in bytes. The bounds leave some room around it, and
      // glyph edges blended too far from it are not counted on either side.
      bool lit = p.r > 200 && p.g > 180 && p.b < 100;
      // The right and lower edges are exclusive: a text 70 wide covers x from 20 to 89.
      bool inBox = x >= 20 && x < 20 + size.width && y >= 10 && y < 10 + size.height;
      (inBox ? inside : outside) += lit ? 1 : 0;
    }
  EXPECT_GT(inside, 100);
  // One lit pixel beyond the measured size is enough to fail, so the returned size must cover all
  // the ink.
  EXPECT_EQ(outside, 0);
}

}  // namespace
