/*
 * Turns picture files into textures and remembers the outcome for each path, failures included. On
 * a first request Get decodes through LoadSurface, uploads through TextureFromSurface and stores
 * an entry; later requests are answered from the map. PictureProblem runs the same load with no
 * renderer and keeps just the reason.
 */
#include "frontend/paint/ImageCache.h"

#include <SDL2/SDL_image.h>

#include "frontend/paint/SoftwareTexture.h"
#include "platform/host/Assets.h"
#include "platform/host/Log.h"

namespace frontend {

namespace {

// The picture's pixels, or null with `why` said.
// Read as every resource is (a regular file, capped in size), then decoded from memory.
SDL_Surface* LoadSurface(const std::string& resourcePath, std::string& why) {
  host::FileRead read = host::Assets::Read(resourcePath);
  if (!read.bytes) {
    // Get compares with these exact words to choose its log message, so change both together.
    why = read.missing ? "not found" : read.why;
    return nullptr;
  }
  // The stream borrows the bytes, so `read` has to outlive the decoding. The 1 makes SDL_image
  // close the stream.
  SDL_Surface* surface =
      IMG_Load_RW(SDL_RWFromConstMem(read.bytes->data(), static_cast<int>(read.bytes->size())), 1);
  if (!surface) why = std::string("not a picture that reads: ") + IMG_GetError();
  return surface;
}

}  // namespace

std::string PictureProblem(const std::string& resourcePath) {
  std::string why;
  if (SDL_Surface* surface = LoadSurface(resourcePath, why)) SDL_FreeSurface(surface);
  return why;
}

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
    std::string why = "no renderer to hold it";
    SDL_Surface* surface = target_ ? LoadSurface(resourcePath, why) : nullptr;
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
    } else if (why == "not found") {
      host::Log::Error("interface picture not found: " + resourcePath);
      picture = {};
    } else {
      host::Log::Error("interface picture " + resourcePath + ": " + why);
      picture = {};
    }
    // Stored even without a texture: that empty entry is what stops another read.
    it = pictures_.emplace(resourcePath, picture).first;
  }
  // Map elements stay put when the map grows, so the pointer holds until the cache is destroyed.
  return it->second.texture ? &it->second : nullptr;
}

}  // namespace frontend
