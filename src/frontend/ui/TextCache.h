// Rendered text kept as textures, so a label that does not change costs a texture copy a frame
// and no glyph rendering. A new line of text is composed from the glyph atlas (GlyphText); text
// that wraps, breaks or holds what the atlas cannot take is rendered whole by SDL_ttf. Text is
// rendered in its colours, since SDL's software renderer copies a tinted texture many times
// slower than a plain one; only alpha is applied when drawn, so a fade needs no new texture, a
// colour change does. An entry unused for a few frames is dropped.
#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "frontend/paint/Font.h"
#include "frontend/paint/GlyphText.h"

namespace frontend {

enum class LineAlign { Left, Center, Right };

struct TextStyle {
  int pixelSize = 24;
  bool bold = false;
  int wrapWidth = 0;                      // pixels; 0: lines break only at line feeds
  int outline = 0;                        // pixels of outline round the glyphs; 0: none
  LineAlign lineAlign = LineAlign::Left;  // of each line inside a block of several
  SDL_Color colour{255, 255, 255, 255};   // of the glyphs; alpha is the drawing's
  SDL_Color outlineColour{0, 0, 0, 255};
};

struct TextTexture {
  SDL_Texture* fill = nullptr;     // the glyphs; null when the text could not be rendered
  SDL_Texture* outline = nullptr;  // `outlinePixels` wider all round; null without outline
  int width = 0, height = 0;       // of the fill
  int outlineWidth = 0, outlineHeight = 0;
  int outlinePixels = 0;
};

class TextCache {
 public:
  // Six frames (a tenth of a second at 60 frames a second): a label hidden for a frame or two (a
  // pooled number shown again, a popup swapped for another) finds its texture still there, while
  // text that changes every frame (a timer, a counter) holds at most six stale textures.
  static constexpr int kKeepFrames = 6;

  // The textures belong to `target`: destroy the cache before it.
  explicit TextCache(SDL_Renderer* target);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The texture of `utf8` in `style`, rendered now when it is not cached; null for empty text.
  const TextTexture* Get(std::string_view utf8, const TextStyle& style);
  // Starts a frame: drops the entries unused in the last kKeepFrames frames and starts the count
  // of renders again.
  void NewFrame();
  // Glyph renders (fill and outline each count one) since NewFrame.
  int RendersThisFrame() const { return renders_; }
  size_t Entries() const { return entries_.size(); }

 private:
  struct Key {
    std::string text;
    int pixelSize, wrapWidth, outline;
    bool bold;
    LineAlign lineAlign;
    uint32_t colour, outlineColour;  // 0xRRGGBB
  };
  struct KeyView {
    std::string_view text;
    int pixelSize, wrapWidth, outline;
    bool bold;
    LineAlign lineAlign;
    uint32_t colour, outlineColour;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(const KeyView& k) const;
    size_t operator()(const Key& k) const;
  };
  struct Equal {
    using is_transparent = void;
    static KeyView View(const Key& k) {
      return {k.text, k.pixelSize, k.wrapWidth, k.outline, k.bold, k.lineAlign, k.colour, k.outlineColour};
    }
    static const KeyView& View(const KeyView& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      const KeyView &x = View(a), &y = View(b);
      return x.text == y.text && x.pixelSize == y.pixelSize && x.wrapWidth == y.wrapWidth &&
             x.outline == y.outline && x.bold == y.bold && x.lineAlign == y.lineAlign &&
             x.colour == y.colour && x.outlineColour == y.outlineColour;
    }
  };
  struct Entry {
    TextTexture texture;
    long lastUsed = 0;
  };

  TextTexture Render(std::string_view utf8, const KeyView& key);
  const Font& FontFor(int pixelSize, bool bold);
  GlyphText& GlyphsFor(int pixelSize, bool bold);
  // A line from the glyph atlas; false when it must be rendered whole.
  bool Compose(std::string_view utf8, const KeyView& key, TextTexture& out);
  SDL_Texture* ToTexture(SDL_Surface* surface);
  SDL_Texture* ToTexture(const TextPixels& pixels);

  SDL_Renderer* target_;
  std::unordered_map<Key, Entry, Hash, Equal> entries_;
  std::map<std::pair<int, bool>, Font> fonts_;
  std::map<std::pair<int, bool>, std::unique_ptr<GlyphText>> glyphs_;  // over fonts_' fonts
  TextPixels pixels_;                                                  // reused by each line
  long frame_ = 0;
  int renders_ = 0;
};

}  // namespace frontend
