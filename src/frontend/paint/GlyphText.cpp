#include "frontend/paint/GlyphText.h"

#include <SDL2/SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#if SKIRMISH_HARFBUZZ
#include <hb-ft.h>
#include <hb.h>
#endif

#include <algorithm>
#include <string>

namespace frontend {
namespace {

// FreeType, for the layout only (the glyphs come from SDL_ttf): up while a shaper holds it.
class FtLibrary {
 public:
  static std::shared_ptr<FtLibrary> Acquire() {
    static std::weak_ptr<FtLibrary> live;
    std::shared_ptr<FtLibrary> library = live.lock();
    if (!library) {
      library = std::shared_ptr<FtLibrary>(new FtLibrary);
      live = library;
    }
    return library;
  }
  ~FtLibrary() {
    if (handle_) FT_Done_FreeType(handle_);
  }
  FtLibrary(const FtLibrary&) = delete;
  FtLibrary& operator=(const FtLibrary&) = delete;
  FT_Library Handle() const { return handle_; }

 private:
  FtLibrary() {
    if (FT_Init_FreeType(&handle_) != 0) handle_ = nullptr;
  }
  FT_Library handle_ = nullptr;
};

// Whether SDL_ttf shapes its lines with HarfBuzz (it then places glyphs where HarfBuzz says,
// else by the font's kerning table and its own rounding).
bool TtfShapes() {
  int major = 0, minor = 0, patch = 0;
  TTF_GetHarfBuzzVersion(&major, &minor, &patch);
  return major || minor || patch;
}

// One well-formed UTF-8 character at `i`, moving `i` past it; false for anything else (SDL_ttf
// would show a replacement glyph, which the whole-string render draws as it always did).
bool NextCodepoint(std::string_view s, size_t& i, uint32_t& cp) {
  auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  const uint8_t b = byte(i);
  const int more = b < 0x80             ? 0
                   : (b & 0xE0) == 0xC0 ? 1
                   : (b & 0xF0) == 0xE0 ? 2
                   : (b & 0xF8) == 0xF0 ? 3
                                        : -1;
  if (b == 0 || more < 0 || i + static_cast<size_t>(more) >= s.size()) return false;
  cp = more == 0 ? b : b & (0x3F >> more);
  for (int k = 1; k <= more; ++k) {
    uint8_t c = byte(i + static_cast<size_t>(k));
    if ((c & 0xC0) != 0x80) return false;
    cp = cp << 6 | (c & 0x3F);
  }
  static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[more] || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF || cp > 0x10FFFF)
    return false;
  // Byte-order marks SDL_ttf skips unshaped and shapes otherwise: rendered whole.
  if (cp == 0xFEFF || cp == 0xFFFE) return false;
  i += static_cast<size_t>(more) + 1;
  return true;
}

long Floor26(long v) {
  return v >= 0 ? v >> 6 : -((-v + 63) >> 6);
}

}  // namespace

// The font file opened a second time at the same size, for the positions SDL_ttf computes but
// does not hand out.
struct GlyphText::Shaper {
  std::shared_ptr<FtLibrary> library;
  FT_Face face = nullptr;
  bool shapes = false;  // as SDL_ttf does, with HarfBuzz
#if SKIRMISH_HARFBUZZ
  hb_font_t* font = nullptr;
  hb_buffer_t* buffer = nullptr;
#endif
  ~Shaper() {
#if SKIRMISH_HARFBUZZ
    if (buffer) hb_buffer_destroy(buffer);
    if (font) hb_font_destroy(font);
#endif
    if (face) FT_Done_Face(face);
  }
};

bool RenderWholeLine(const Font& font, std::string_view utf8, int outline, SDL_Color colour,
                     TextPixels& out) {
  out = {};
  TTF_Font* f = font.Handle();
  if (!f || utf8.empty()) return false;
  std::string text(utf8);
  if (outline > 0) TTF_SetFontOutline(f, outline);
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), {colour.r, colour.g, colour.b, 255});
  if (outline > 0) TTF_SetFontOutline(f, 0);
  if (!s) return false;
  SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? s
                          : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb) {
    out.width = argb->w;
    out.height = argb->h;
    out.pixels.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
    for (int y = 0; y < argb->h; ++y) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
      std::copy(row, row + argb->w, out.pixels.begin() + static_cast<ptrdiff_t>(y) * argb->w);
    }
    if (argb != s) SDL_FreeSurface(argb);
  }
  SDL_FreeSurface(s);
  return out.width > 0;
}

GlyphText::GlyphText(const Font& font) : font_(font) {
  TTF_Font* f = font.Handle();
  if (!f || TTF_GetFontHinting(f) != TTF_HINTING_NORMAL) return;
  ascent_ = TTF_FontAscent(f);
  height_ = TTF_FontHeight(f);
  auto shaper = std::make_unique<Shaper>();
  shaper->library = FtLibrary::Acquire();
  shaper->shapes = TtfShapes();
#if !SKIRMISH_HARFBUZZ
  if (shaper->shapes) return;  // SDL_ttf shapes, and this build cannot follow it
#endif
  if (!shaper->library->Handle() ||
      FT_New_Face(shaper->library->Handle(), font.File().c_str(), 0, &shaper->face) != 0) {
    shaper->face = nullptr;
    return;
  }
  // The style SDL_ttf reports includes the face's own; one it adds (a face emboldened or slanted
  // by SDL_ttf) moves glyphs in ways the layout below does not follow.
  int faceStyle = (shaper->face->style_flags & FT_STYLE_FLAG_BOLD ? TTF_STYLE_BOLD : 0) |
                  (shaper->face->style_flags & FT_STYLE_FLAG_ITALIC ? TTF_STYLE_ITALIC : 0);
  if ((TTF_GetFontStyle(f) & ~faceStyle) != TTF_STYLE_NORMAL) return;
  // As TTF_OpenFont sizes its face: the pixel size in points at 72 dpi.
  if (FT_Set_Char_Size(shaper->face, 0, static_cast<FT_F26Dot6>(font.PixelSize()) * 64, 0, 0) != 0) return;
#if SKIRMISH_HARFBUZZ
  if (shaper->shapes) {
    shaper->font = hb_ft_font_create(shaper->face, nullptr);
    hb_ft_font_set_load_flags(shaper->font, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL);
    shaper->buffer = hb_buffer_create();
    if (!hb_buffer_allocation_successful(shaper->buffer)) return;
  }
#endif
  shaper_ = std::move(shaper);
  usable_ = true;
}

GlyphText::~GlyphText() = default;

const GlyphText::Metrics* GlyphText::MetricsOf(uint32_t codepoint) {
  if (auto it = metrics_.find(codepoint); it != metrics_.end()) return &it->second;
  Metrics m;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  // Asked with the outline off (as the font is kept between renders): the box is the glyph's.
  if (TTF_GlyphMetrics32(font_.Handle(), codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0)
    return nullptr;
  m.left = minx;
  m.width = maxx - minx;
  m.top = maxy;
  m.rows = maxy - miny;
  if (!shaper_->shapes) {
    FT_UInt index = FT_Get_Char_Index(shaper_->face, codepoint);
    if (FT_Load_Glyph(shaper_->face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0) return nullptr;
    m.advance = shaper_->face->glyph->metrics.horiAdvance;
    m.lsbDelta = shaper_->face->glyph->lsb_delta;
    m.rsbDelta = shaper_->face->glyph->rsb_delta;
  }
  return &metrics_.emplace(codepoint, m).first->second;
}

bool GlyphText::Layout(std::string_view utf8) {
  line_.clear();
  lineEnd_ = 0;
  const long ascent26 = static_cast<long>(ascent_) * 64;
#if SKIRMISH_HARFBUZZ
  if (shaper_->shapes) {
    hb_buffer_t* b = shaper_->buffer;
    hb_buffer_clear_contents(b);
    hb_buffer_set_direction(b, HB_DIRECTION_LTR);
    hb_buffer_set_script(b, HB_SCRIPT_UNKNOWN);
    hb_buffer_add_utf8(b, utf8.data(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
    hb_shape(shaper_->font, b, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(b, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(b, &count);
    size_t at = 0;
    long x = 0, y = 0;
    for (unsigned g = 0; g < count; ++g) {
      // One glyph for each character, the one the character map gives: anything else (marks
      // merged into a cluster, ligatures, substitutions) is rendered whole.
      if (info[g].cluster != at) return false;
      uint32_t cp = 0;
      if (!NextCodepoint(utf8, at, cp)) return false;
      if (info[g].codepoint != FT_Get_Char_Index(shaper_->face, cp) || !MetricsOf(cp)) return false;
      line_.push_back({cp, x + pos[g].x_offset, y + ascent26 - pos[g].y_offset});
      x += pos[g].x_advance;
      y += pos[g].y_advance;
    }
    if (at != utf8.size()) return false;
    lineEnd_ = x;
    return true;
  }
#endif
  // SDL_ttf's own layout: hinted advances, the kerning table unfitted, then each pen rounded
  // to a pixel with the hinter's side-bearing deltas.
  const bool kerning = TTF_GetFontKerning(font_.Handle()) && FT_HAS_KERNING(shaper_->face);
  long x = 0, prevAdvance = 0, prevDelta = 0;
  FT_UInt prevIndex = 0;
  bool first = true;
  for (size_t at = 0; at < utf8.size();) {
    uint32_t cp = 0;
    if (!NextCodepoint(utf8, at, cp)) return false;
    const Metrics* m = MetricsOf(cp);
    if (!m) return false;
    FT_UInt index = FT_Get_Char_Index(shaper_->face, cp);
    x += prevAdvance;
    prevAdvance = m->advance;
    if (kerning) {
      if (prevIndex && index) {
        FT_Vector delta{};
        FT_Get_Kerning(shaper_->face, prevIndex, index, FT_KERNING_UNFITTED, &delta);
        x += delta.x;
      }
      prevIndex = index;
    }
    if (first) {
      first = false;
    } else if (prevDelta - m->lsbDelta > 32) {
      x -= 64;
    } else if (prevDelta - m->lsbDelta < -31) {
      x += 64;
    }
    prevDelta = m->rsbDelta;
    x = (x + 32) & -64;
    line_.push_back({cp, x, ascent26});
  }
  lineEnd_ = x + prevAdvance;
  return true;
}

const GlyphText::Tile* GlyphText::TileOf(uint32_t codepoint, int outline) {
  uint64_t key = static_cast<uint64_t>(outline) << 32 | codepoint;
  if (auto it = tiles_.find(key); it != tiles_.end()) return &it->second;
  const Metrics* m = MetricsOf(codepoint);
  if (!m) return nullptr;
  TTF_Font* f = font_.Handle();
  // The glyph alone, as a line of one: where its pen stands follows from its box as for any line.
  if (outline > 0) TTF_SetFontOutline(f, outline);
  SDL_Surface* s = TTF_RenderGlyph32_Blended(f, codepoint, {255, 255, 255, 255});
  if (outline > 0) TTF_SetFontOutline(f, 0);
  ++glyphRenders_;
  Tile tile;
  tile.penX = std::max(0, -m->left) + outline;
  tile.penY = std::max(0, m->top - ascent_) + outline + ascent_;
  if (s && s->format->format == SDL_PIXELFORMAT_ARGB8888) {
    tile.offset = static_cast<uint32_t>(atlas_.size());
    tile.width = s->w;
    tile.height = s->h;
    atlas_.resize(atlas_.size() + static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
    uint8_t* to = atlas_.data() + tile.offset;
    for (int y = 0; y < s->h; ++y) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x) *to++ = static_cast<uint8_t>(row[x] >> 24);
    }
  }
  if (s) SDL_FreeSurface(s);
  return &tiles_.emplace(key, tile).first->second;
}

bool GlyphText::Compose(std::string_view utf8, int outline, SDL_Color colour, TextPixels& out) {
  out.width = out.height = 0;
  out.pixels.clear();
  if (!usable_ || utf8.empty() || !Layout(utf8)) return false;
  outline = std::max(outline, 0);
  // The line's box as SDL_ttf sizes it: the glyphs' boxes, the font's height, the pen's end.
  long minx = 0, maxx = 0, miny = 0, maxy = height_;
  for (const Placed& p : line_) {
    const Metrics& m = metrics_.at(p.codepoint);
    long px = Floor26(p.x) + m.left, py = Floor26(p.y) - m.top;
    minx = std::min(minx, px);
    maxx = std::max(maxx, px + m.width);
    miny = std::min(miny, py);
    maxy = std::max(maxy, py + m.rows);
  }
  maxx = std::max(maxx, Floor26(lineEnd_));
  if (maxx == minx) return true;  // nothing to draw
  const int w = static_cast<int>(maxx - minx) + 2 * outline, h = static_cast<int>(maxy - miny) + 2 * outline;
  const long xs = -minx + outline, ys = -miny + outline;
  const uint32_t rgb =
      static_cast<uint32_t>(colour.r) << 16 | static_cast<uint32_t>(colour.g) << 8 | colour.b;
  out.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), rgb);
  out.width = w;
  out.height = h;
  for (const Placed& p : line_) {
    const Tile* tile = TileOf(p.codepoint, outline);
    if (!tile) return false;
    const long left = xs + Floor26(p.x) - tile->penX, top = ys + Floor26(p.y) - tile->penY;
    // Clipped to the line as SDL_ttf clips; glyphs that overlap keep the larger of their coverage
    // bits, as its blit does (an OR).
    const long x0 = std::max(0L, -left), x1 = std::min<long>(tile->width, w - left);
    const long y0 = std::max(0L, -top), y1 = std::min<long>(tile->height, h - top);
    for (long ty = y0; ty < y1; ++ty) {
      const uint8_t* from = atlas_.data() + tile->offset + ty * tile->width;
      uint32_t* to = out.pixels.data() + (top + ty) * w + left;
      for (long tx = x0; tx < x1; ++tx) to[tx] |= static_cast<uint32_t>(from[tx]) << 24;
    }
  }
  return true;
}

}  // namespace frontend
