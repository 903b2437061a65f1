// Lines composed from the glyph atlas must draw the pixels of SDL_ttf's whole-string render, and
// render each glyph once.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/paint/GlyphText.h"
#include "frontend/support/FrontendTest.h"

namespace {

using frontend::Font;
using frontend::GlyphText;
using frontend::TextPixels;

class GlyphTextTest : public frontendtest::FrontendTest {};

// The largest difference of any channel of any pixel; -1 when the sizes differ.
int Difference(const TextPixels& a, const TextPixels& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  int worst = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8)
      worst = std::max(worst, std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xFF) -
                                       static_cast<int>((b.pixels[i] >> shift) & 0xFF)));
  return worst;
}

TEST_F(GlyphTextTest, LinesDrawAsTheWholeStringRenderDoes) {
  // Both place glyphs on whole pixels from the same glyph renders: no rounding is left between them.
  constexpr int kMostDifference = 0;
  struct Case {
    int size;
    bool bold;
    int outline;
  };
  const std::vector<Case> fonts = {{26, false, 0}, {26, false, 2}, {14, false, 1}, {40, true, 0},
                                   {40, true, 3},  {22, true, 2},  {9, false, 0},  {72, false, 4}};
  // Kerning pairs, overhangs at both ends (j, f, T), descenders, digits, spaces at the ends, the
  // German and French letters the languages use, signs the interface shows.
  const std::vector<std::string> texts = {"Swordsman 125",
                                          "AVATAR To Ty Wa",
                                          "jump fifty",
                                          "f",
                                          "  gap  ",
                                          "1234567890",
                                          "-37",
                                          "+1.5k",
                                          "Prüfung Größe Äpfel Öl Übung",
                                          "Élan déjà vu ça",
                                          "$ 1,250 ✓ → ★",
                                          "Ŵý ĳ",
                                          "|j|",
                                          ".",
                                          "T.",
                                          "W"};
  for (const Case& c : fonts) {
    Font font(c.size, c.bold);
    ASSERT_TRUE(font.Loaded());
    GlyphText glyphs(font);
    for (const std::string& text : texts) {
      SCOPED_TRACE(text + " at " + std::to_string(c.size) + (c.bold ? " bold" : "") + " outline " +
                   std::to_string(c.outline));
      TextPixels whole, composed;
      ASSERT_TRUE(frontend::RenderWholeLine(font, text, c.outline, {250, 220, 120, 255}, whole));
      ASSERT_TRUE(glyphs.Compose(text, c.outline, {250, 220, 120, 255}, composed));
      EXPECT_EQ(composed.width, whole.width);
      EXPECT_EQ(composed.height, whole.height);
      int difference = Difference(composed, whole);
      EXPECT_GE(difference, 0);
      EXPECT_LE(difference, kMostDifference);
    }
  }
}

TEST_F(GlyphTextTest, TextTheAtlasCannotTakeIsLeftToTheWholeRender) {
  Font font(26);
  GlyphText glyphs(font);
  // A combining accent merges with its letter when shaped; a broken UTF-8 byte shows SDL_ttf's
  // replacement. Either is composed only where it draws the same.
  const std::vector<std::string> texts = {"e\xCC\x81t\xC3\xA9", "ab\xFFz", "caf\xC3", std::string("a\0b", 3)};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    TextPixels whole, composed;
    if (!glyphs.Compose(text, 0, {255, 255, 255, 255}, composed)) continue;
    frontend::RenderWholeLine(font, text, 0, {255, 255, 255, 255}, whole);
    EXPECT_EQ(Difference(composed, whole), 0);
  }
  TextPixels none;
  EXPECT_FALSE(glyphs.Compose("", 0, {255, 255, 255, 255}, none));
}

TEST_F(GlyphTextTest, EachGlyphIsRenderedOncePerOutline) {
  Font font(30);
  GlyphText glyphs(font);
  TextPixels out;
  ASSERT_TRUE(glyphs.Compose("125", 0, {255, 255, 255, 255}, out));
  EXPECT_EQ(glyphs.GlyphRenders(), 3);
  // Other numbers of the same digits, in other colours: nothing new to render.
  ASSERT_TRUE(glyphs.Compose("5121", 0, {255, 0, 0, 255}, out));
  EXPECT_EQ(glyphs.GlyphRenders(), 3);
  // An outline is a glyph of its own.
  ASSERT_TRUE(glyphs.Compose("521", 2, {0, 0, 0, 255}, out));
  EXPECT_EQ(glyphs.GlyphRenders(), 6);
  ASSERT_TRUE(glyphs.Compose("1 5", 0, {255, 255, 255, 255}, out));
  EXPECT_EQ(glyphs.GlyphRenders(), 7);
}

}  // namespace
