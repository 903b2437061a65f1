#include "frontend/paint/ImageCache.h"

#include <SDL2/SDL_image.h>

#include "frontend/paint/SoftwareTexture.h"
#include "platform/host/Assets.h"
#include "platform/host/Log.h"

namespace frontend {

ImageCache::ImageCache(SDL_Renderer* target) : target_(target) {}

ImageCache::~ImageCache() {
  for (auto& [path, picture] : pictures_)
    if (picture.texture) SDL_DestroyTexture(picture.texture);
}

const Picture* ImageCache::Get(const std::string& resourcePath) {
  auto it = pictures_.find(resourcePath);
  if (it == pictures_.end()) {
    Picture picture;
    ++reads_;
    auto file = host::Assets::Resolve(resourcePath);
    SDL_Surface* surface = file && target_ ? IMG_Load(file->string().c_str()) : nullptr;
    if (surface) {
      picture.texture = TextureFromSurface(target_, surface);
      picture.width = surface->w;
      picture.height = surface->h;
      SDL_FreeSurface(surface);
    }
    if (picture.texture) {
      SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
      // The pictures are drawn smaller than they are made: smooth, not nearest.
      SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);
    } else {
      host::Log::Error("interface picture not found: " + resourcePath);
      picture = {};
    }
    it = pictures_.emplace(resourcePath, picture).first;
  }
  return it->second.texture ? &it->second : nullptr;
}

}  // namespace frontend
