// A line of text composed from glyphs rendered once, instead of a TrueType render of the whole
// string: a label whose number changes every frame then costs a layout and a few small copies.
// The glyphs come from SDL_ttf itself (one render per glyph, outline and style as the font has
// them) and are placed where SDL_ttf would place them (the same shaping, the same rounding), so
// the pixels are those of a whole-string render. Text the atlas cannot take (several glyphs
// for one character, combining marks, an emboldened face, a line break) is refused; the caller
// renders it whole.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frontend/paint/Font.h"

namespace frontend {

// ARGB8888 pixels, `width` to a row: the text's colour everywhere, its coverage in the alpha.
struct TextPixels {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
};

// A whole-string render by SDL_ttf (`outline` pixels round the glyphs, 0: none), as the glyphs'
// path must draw it; false when nothing was drawn (empty text, no font).
bool RenderWholeLine(const Font& font, std::string_view utf8, int outline, SDL_Color colour, TextPixels& out);

class GlyphText {
 public:
  // Composes text in `font`, which must outlive this.
  explicit GlyphText(const Font& font);
  ~GlyphText();
  GlyphText(const GlyphText&) = delete;
  GlyphText& operator=(const GlyphText&) = delete;

  // One line of `utf8` with `outline` pixels round the glyphs (0: none) in `colour`; false when
  // the text must be rendered whole. True with no pixels when there is nothing to draw.
  bool Compose(std::string_view utf8, int outline, SDL_Color colour, TextPixels& out);
  // Glyphs rendered into the atlas so far (each outline its own), for tests of the reuse.
  int GlyphRenders() const { return glyphRenders_; }

 private:
  struct Metrics {
    int left = 0, top = 0, width = 0, rows = 0;    // the glyph's box, as SDL_ttf sizes lines
    long advance = 0, lsbDelta = 0, rsbDelta = 0;  // 26.6, for the unshaped layout
  };
  struct Tile {
    uint32_t offset = 0;  // into the atlas
    int width = 0, height = 0;
    int penX = 0, penY = 0;  // where in the tile the pen stands, on the baseline
  };
  struct Placed {
    uint32_t codepoint;
    long x, y;  // 26.6, the pen on the baseline
  };
  struct Shaper;

  bool Layout(std::string_view utf8);
  const Metrics* MetricsOf(uint32_t codepoint);
  const Tile* TileOf(uint32_t codepoint, int outline);

  const Font& font_;
  std::unique_ptr<Shaper> shaper_;
  bool usable_ = false;
  int ascent_ = 0, height_ = 0;
  std::unordered_map<uint32_t, Metrics> metrics_;
  std::unordered_map<uint64_t, Tile> tiles_;  // by outline << 32 | codepoint
  std::vector<uint8_t> atlas_;                // every tile's coverage, one after another
  std::vector<Placed> line_;
  long lineEnd_ = 0;  // 26.6: where the line's box ends at the least
  int glyphRenders_ = 0;
};

}  // namespace frontend
