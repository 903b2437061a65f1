/*
 * Keeps nine-sliced pictures already laid out at the size they are drawn at, so that a steady
 * picture costs one copy. Get looks up the layout and calls Make on a miss; NewFrame advances the
 * clock that lastUsed is measured against and destroys what has gone unused for more than
 * kKeepFrames. The cache owns the textures it returns: callers must not destroy them, and should
 * ask again each frame.
 */
#include "frontend/ui/SliceCache.h"

#include <cmath>

#include "frontend/paint/SoftwareTexture.h"

namespace frontend {

SliceCache::SliceCache(SDL_Renderer* target) : target_(target) {}

SliceCache::~SliceCache() {
  for (auto& [key, entry] : entries_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* SliceCache::Get(SDL_Texture* picture, const std::string& path, const SliceInput& in) {
  int w = static_cast<int>(in.dest.w), h = static_cast<int>(in.dest.h);
  if (!picture || !target_ || w <= 0 || h <= 0) return nullptr;
  // The screen position is not part of the key. The path stands for the picture, so one path has
  // to keep meaning the same pixels.
  Key key{path, w, h, in.border[0], in.border[1], in.border[2], in.border[3], in.borderScale, in.flipX};
  auto it = entries_.find(key);
  // A failed Make is stored as null too, so it is not tried again while the picture stays in use.
  if (it == entries_.end()) it = entries_.emplace(key, Entry{Make(picture, in), frame_}).first;
  it->second.lastUsed = frame_;
  return it->second.texture;
}

void SliceCache::NewFrame() {
  ++frame_;
  made_ = 0;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

SDL_Texture* SliceCache::Make(SDL_Texture* picture, const SliceInput& in) {
  ++made_;
  int w = static_cast<int>(in.dest.w), h = static_cast<int>(in.dest.h);
  SDL_Texture* texture = SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!texture) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(target_);
  if (SDL_SetRenderTarget(target_, texture) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  // Cleared to transparent without blending, so pixels that no patch covers hold nothing left
  // over.
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(target_, 0, 0, 0, 0);
  SDL_RenderClear(target_);
  // The picture's own pixels, alpha and all: tint and blending come when the result is drawn.
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(picture, 255, 255, 255);
  SDL_SetTextureAlphaMod(picture, 255);
  SlicePatch patches[9];
  int n = NineSlice(in, patches);
  for (int i = 0; i < n; ++i) {
    const SliceRect& s = patches[i].source;
    const SliceRect& d = patches[i].dest;
    SDL_Rect source{static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)),
                    static_cast<int>(std::lround(s.w)), static_cast<int>(std::lround(s.h))};
    SDL_FRect dest{d.x, d.y, d.w, d.h};
    if (source.w <= 0 || source.h <= 0) continue;
    SDL_RenderCopyExF(target_, picture, &source, &dest, 0, nullptr,
                      in.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  }
  // Put back because the same picture is also drawn directly, where its alpha has to blend.
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
  // On the software renderer the result is kept where the canvas can read it (see
  // SoftwareTexture) and the drawing target goes.
  bool read = false;
  if (IsSoftware(target_)) {
    pixels_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Read while the texture is still the render target; after the switch back, this would read
    // the previous target's pixels.
    read = SDL_RenderReadPixels(target_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), w * 4) == 0;
  }
  SDL_SetRenderTarget(target_, previous);
  SDL_Texture* kept = read ? TextureFromPixels(target_, pixels_.data(), w * 4, w, h) : nullptr;
  // One texture survives either way: if the read or the conversion fails, the drawing target
  // itself is kept.
  if (kept)
    SDL_DestroyTexture(texture);
  else
    kept = texture;
  SDL_SetTextureBlendMode(kept, SDL_BLENDMODE_BLEND);
  return kept;
}

}  // namespace frontend
