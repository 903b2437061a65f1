// Text in DejaVu Sans, drawn into an offscreen canvas.
#include "frontend/paint/Font.h"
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

TEST_F(FontTest, AFileAtASizeIsOpenedOnceAndClosedWithItsLastUser) {
  // The count is compared with its value at the start, so fonts held open elsewhere do not disturb
  // the test.
  int before = frontend::Font::OpenFiles();
  {
    frontend::Font a(31), b(31);
    ASSERT_TRUE(a.Loaded());
    // Two fonts of equal size and style share one handle, so the count grows by one and not by
    // two.
    EXPECT_EQ(a.Handle(), b.Handle());
    EXPECT_EQ(frontend::Font::OpenFiles(), before + 1);
    frontend::Font bigger(32), bold(31, true);
    EXPECT_NE(bigger.Handle(), a.Handle());
    EXPECT_NE(bold.Handle(), a.Handle());
    // Size and weight both belong to what is shared: the 31 pair, the 32 and the bold 31 make
    // three open files for four fonts.
    EXPECT_EQ(frontend::Font::OpenFiles(), before + 3);
    EXPECT_GT(bold.Measure("Skirmish").width, a.Measure("Skirmish").width);
  }
  // All four fonts went out of scope with the block, which must bring the count back.
  EXPECT_EQ(frontend::Font::OpenFiles(), before);
  // SDL_ttf came down with the last font and comes up again for the next.
  frontend::Font again(31);
  EXPECT_TRUE(again.Loaded());
  EXPECT_GT(again.Measure("Sk").width, 0);
}

}  // namespace
