/*
 * Draws text and keeps the results as textures for the frames that follow. Get reduces a style to
 * a key and looks it up; on a miss Render tries Compose for a single line and otherwise has
 * SDL_ttf draw the whole text, and ToTexture uploads what either made. Fonts and glyph sets are
 * shared by size and weight, so a font setting changed for one text must be put back before the
 * next. Ageing and the render count advance in NewFrame.
 */
#include "frontend/ui/TextCache.h"

#include <SDL2/SDL_ttf.h>

#include <functional>
#include <string>

#include "frontend/paint/SoftwareTexture.h"

namespace frontend {
namespace {

size_t Mix(size_t seed, size_t v) {
  return seed ^ (v + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

void Destroy(TextTexture& t) {
  if (t.fill) SDL_DestroyTexture(t.fill);
  if (t.outline) SDL_DestroyTexture(t.outline);
  t = {};
}

uint32_t Rgb(SDL_Color c) {
  return static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
}

SDL_Color Opaque(uint32_t rgb) {
  return {static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
}

int WrappedAlign(LineAlign a) {
  switch (a) {
    case LineAlign::Center:
      return TTF_WRAPPED_ALIGN_CENTER;
    case LineAlign::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    case LineAlign::Left:
      break;
  }
  return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

// With a 64-bit size_t the two colours sit side by side in the last step, the outline's in bits 0
// to 23 and the fill's in bits 24 to 47.
size_t TextCache::Hash::operator()(const KeyView& k) const {
  size_t h = std::hash<std::string_view>{}(k.text);
  h = Mix(h, static_cast<size_t>(k.pixelSize));
  h = Mix(h, static_cast<size_t>(k.wrapWidth));
  h = Mix(h, static_cast<size_t>(k.outline));
  h = Mix(h, static_cast<size_t>(k.bold));
  h = Mix(h, static_cast<size_t>(k.lineAlign));
  return Mix(h, static_cast<size_t>(k.colour) << 24 ^ k.outlineColour);
}

// Goes through the view so that a stored Key and an equal KeyView hash alike; the lookup in Get
// depends on it.
size_t TextCache::Hash::operator()(const Key& k) const {
  return (*this)(Equal::View(k));
}

TextCache::TextCache(SDL_Renderer* target) : target_(target) {}

TextCache::~TextCache() {
  for (auto& [key, entry] : entries_) Destroy(entry.texture);
  glyphs_.clear();  // before the fonts they compose from
}

// Map nodes stay where they are, so the reference a GlyphText is built on outlives the adding of
// other fonts.
const Font& TextCache::FontFor(int pixelSize, bool bold) {
  auto key = std::make_pair(pixelSize, bold);
  auto it = fonts_.find(key);
  if (it == fonts_.end()) it = fonts_.emplace(key, Font(pixelSize, bold)).first;
  return it->second;
}

GlyphText& TextCache::GlyphsFor(int pixelSize, bool bold) {
  auto key = std::make_pair(pixelSize, bold);
  auto it = glyphs_.find(key);
  if (it == glyphs_.end())
    it = glyphs_.emplace(key, std::make_unique<GlyphText>(FontFor(pixelSize, bold))).first;
  return *it->second;
}

const TextTexture* TextCache::Get(std::string_view utf8, const TextStyle& style) {
  if (utf8.empty() || !target_) return nullptr;
  bool lines = style.wrapWidth > 0 || utf8.find('\n') != std::string_view::npos;
  // The line alignment only shapes a block of several lines; single lines share one entry.
  int outline = std::max(style.outline, 0);
  // Settings that draw alike are folded into one key: an outline of -2 becomes 0, and without an
  // outline its colour counts as 0 whatever the style says. Alpha is left out altogether.
  KeyView key{utf8,
              std::max(style.pixelSize, 1),
              std::max(style.wrapWidth, 0),
              outline,
              style.bold,
              lines ? style.lineAlign : LineAlign::Left,
              Rgb(style.colour),
              outline > 0 ? Rgb(style.outlineColour) : 0};
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    // A failed render is stored too, with a null fill, so it is not tried again each time the text
    // is asked for.
    Entry entry{Render(utf8, key), frame_};
    it = entries_
             .emplace(Key{std::string(utf8), key.pixelSize, key.wrapWidth, key.outline, key.bold,
                          key.lineAlign, key.colour, key.outlineColour},
                      entry)
             .first;
  }
  it->second.lastUsed = frame_;
  // Good until NewFrame drops the entry; adding other entries does not move it.
  return &it->second.texture;
}

void TextCache::NewFrame() {
  ++frame_;
  renders_ = 0;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Last used in frame 10, an entry survives frame 16 (a difference of 6) and goes in frame 17.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      Destroy(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

// Takes over the surface and frees it whether or not the upload worked, so callers read its size
// beforehand.
SDL_Texture* TextCache::ToTexture(SDL_Surface* surface) {
  if (!surface) return nullptr;
  SDL_Texture* texture = TextureFromSurface(target_, surface);
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Drawn at its own size on whole pixels: nearest keeps the glyphs sharp.
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  return texture;
}

SDL_Texture* TextCache::ToTexture(const TextPixels& pixels) {
  SDL_Texture* texture =
      TextureFromPixels(target_, pixels.pixels.data(), pixels.width * 4, pixels.width, pixels.height);
  if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  return texture;
}

// False leaves `out` untouched, and Render can start afresh with SDL_ttf. True means the line is
// dealt with, even when it has no width or when its outline could not be composed and the fill
// stands alone.
bool TextCache::Compose(std::string_view utf8, const KeyView& key, TextTexture& out) {
  GlyphText& glyphs = GlyphsFor(key.pixelSize, key.bold);
  if (!glyphs.Compose(utf8, 0, Opaque(key.colour), pixels_)) return false;
  ++renders_;
  if (pixels_.width == 0) return true;  // nothing to draw, as SDL_ttf would have drawn
  out.width = pixels_.width;
  out.height = pixels_.height;
  // Uploaded before the outline is composed, which overwrites the same pixels_.
  out.fill = ToTexture(pixels_);
  if (out.fill && key.outline > 0) {
    // The same line, so the same layout: only the glyphs differ.
    if (!glyphs.Compose(utf8, key.outline, Opaque(key.outlineColour), pixels_)) return true;
    ++renders_;
    out.outlineWidth = pixels_.width;
    out.outlineHeight = pixels_.height;
    out.outline = ToTexture(pixels_);
    out.outlinePixels = out.outline ? key.outline : 0;
  }
  return true;
}

TextTexture TextCache::Render(std::string_view utf8, const KeyView& key) {
  TextTexture out;
  const Font& font = FontFor(key.pixelSize, key.bold);
  TTF_Font* f = font.Handle();
  if (!f) return out;
  bool lines = key.wrapWidth > 0 || utf8.find('\n') != std::string_view::npos;
  if (!lines && Compose(utf8, key, out)) return out;
  // SDL_ttf wants a terminated string, which a string_view does not promise.
  std::string text(utf8);
  auto render = [&](SDL_Color colour) {
    ++renders_;
    return lines ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), colour, static_cast<Uint32>(key.wrapWidth))
                 : TTF_RenderUTF8_Blended(f, text.c_str(), colour);
  };
  if (lines) TTF_SetFontWrappedAlign(f, WrappedAlign(key.lineAlign));
  SDL_Surface* fill = render(Opaque(key.colour));
  if (fill) {
    out.width = fill->w;
    out.height = fill->h;
  }
  out.fill = ToTexture(fill);
  if (out.fill && key.outline > 0) {
    TTF_SetFontOutline(f, key.outline);
    SDL_Surface* outline = render(Opaque(key.outlineColour));
    // Back to 0 at once, whether the render worked or not: the next text of this size and weight
    // uses the same font.
    TTF_SetFontOutline(f, 0);
    if (outline) {
      out.outlineWidth = outline->w;
      out.outlineHeight = outline->h;
    }
    out.outline = ToTexture(outline);
    out.outlinePixels = out.outline ? key.outline : 0;
  }
  if (lines) TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_LEFT);
  return out;
}

}  // namespace frontend
