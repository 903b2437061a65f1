/*
 * Holds one SDL_ttf font at one size and measures or paints single strings with it. When the
 * library or the font file does not open, the object still works but is empty: sizes are 0 and
 * nothing is painted. Each Draw makes its own texture and destroys it again, so nothing is kept
 * between calls.
 */
#include "frontend/Font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <string>

#include "platform/host/Assets.h"

namespace frontend {
namespace {
constexpr const char* kDebianPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

Uint8 Channel(float v) {
  // Adding 0.5 rounds to nearest where the cast alone would cut off: 0.5 gives 128, not 127.
  return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

struct Font::Impl {
  TTF_Font* font = nullptr;
  // SDL_ttf counts its inits, so each Font that got one owes exactly one TTF_Quit.
  bool ttfUp = false;
};

std::optional<std::filesystem::path> Font::FindDejaVuSans() {
  std::error_code ec;
  if (auto shipped = host::Assets::Resolve("Fonts/DejaVuSans.ttf");
      shipped && std::filesystem::is_regular_file(*shipped, ec))
    return shipped;
  if (std::filesystem::is_regular_file(kDebianPath, ec)) return std::filesystem::path(kDebianPath);
  return std::nullopt;
}

Font::Font(int pixelSize) : impl_(std::make_unique<Impl>()) {
  if (TTF_Init() != 0) return;
  impl_->ttfUp = true;
  if (auto file = FindDejaVuSans())
    impl_->font = TTF_OpenFont(file->string().c_str(), std::max(pixelSize, 1));
}

Font::~Font() {
  // The font has to be closed while the library is still up, so before TTF_Quit.
  if (impl_->font) TTF_CloseFont(impl_->font);
  if (impl_->ttfUp) TTF_Quit();
}

bool Font::Loaded() const {
  return impl_->font != nullptr;
}

int Font::LineHeight() const {
  return impl_->font ? TTF_FontLineSkip(impl_->font) : 0;
}

TextSize Font::Measure(std::string_view utf8) const {
  TextSize size;
  if (!impl_->font || utf8.empty()) return size;
  // A string_view need not end in a zero, which SDL_ttf's C strings must.
  std::string text(utf8);
  TTF_SizeUTF8(impl_->font, text.c_str(), &size.width, &size.height);
  return size;
}

TextSize Font::Draw(SDL_Renderer* target, std::string_view utf8, float x, float y, host::Color colour) const {
  TextSize size;
  if (!impl_->font || !target || utf8.empty()) return size;
  std::string text(utf8);
  SDL_Color c{Channel(colour.r), Channel(colour.g), Channel(colour.b), Channel(colour.a)};
  SDL_Surface* surface = TTF_RenderUTF8_Blended(impl_->font, text.c_str(), c);
  if (!surface) return size;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(target, surface);
  // Read before the surface is freed; the size is returned even when no texture could be made.
  size = {surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (!texture) return size;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_FRect dst{x, y, static_cast<float>(size.width), static_cast<float>(size.height)};
  SDL_RenderCopyF(target, texture, nullptr, &dst);
  SDL_DestroyTexture(texture);
  return size;
}

}  // namespace frontend
