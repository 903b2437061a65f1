/*
 * Creates blending textures from surfaces or raw pixels, choosing the kind by renderer: streaming
 * ARGB8888 on the software one, static or SDL's own choice elsewhere. ReadTexture later checks for
 * exactly that streaming format before giving out a pixel pointer, so the creating and reading
 * sides must agree.
 */
#include "frontend/paint/SoftwareTexture.h"

namespace frontend {

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SDL_Texture* TextureFromPixels(SDL_Renderer* renderer, const void* pixels, int pitch, int w, int h) {
  SDL_Texture* texture = nullptr;
  if (IsSoftware(renderer)) {
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    // A texture whose upload failed has no usable content, so it is destroyed and the caller gets
    // null.
    if (texture && SDL_UpdateTexture(texture, nullptr, pixels, pitch) != 0) {
      SDL_DestroyTexture(texture);
      texture = nullptr;
    }
  } else {
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (texture && SDL_UpdateTexture(texture, nullptr, pixels, pitch) != 0) {
      SDL_DestroyTexture(texture);
      texture = nullptr;
    }
  }
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

SDL_Texture* TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (!renderer || !surface) return nullptr;
  if (!IsSoftware(renderer)) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
  }
  // TextureFromPixels takes its input as ARGB8888 without converting, so other formats are
  // converted first. The upload copies the pixels, which lets the temporary surface go right
  // after.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return nullptr;
  SDL_Texture* texture = TextureFromPixels(renderer, argb->pixels, argb->pitch, argb->w, argb->h);
  SDL_FreeSurface(argb);
  return texture;
}

bool ReadTexture(SDL_Texture* texture, const uint32_t*& pixels, int& pitch, int& w, int& h) {
  Uint32 format = 0;
  int access = 0;
  if (!texture || SDL_QueryTexture(texture, &format, &access, &w, &h) != 0) return false;
  // Static textures, as made for other renderers, stop here, since SDL locks streaming ones only.
  // `w` and `h` are already filled in by then, so they mean nothing without a true result.
  if (access != SDL_TEXTUREACCESS_STREAMING || format != SDL_PIXELFORMAT_ARGB8888) return false;
  void* p = nullptr;
  if (SDL_LockTexture(texture, nullptr, &p, &pitch) != 0) return false;
  // The software renderer hands out the texture's own pixels and copies nothing back on unlock.
  SDL_UnlockTexture(texture);
  pixels = static_cast<const uint32_t*>(p);
  return true;
}

}  // namespace frontend
