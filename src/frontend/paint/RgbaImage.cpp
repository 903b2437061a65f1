/*
 * Looks up alpha in an in-memory RGBA picture and saves it as PNG by wrapping its bytes in a
 * temporary surface for SavePngFile.
 */
#include "frontend/paint/RgbaImage.h"

#include <SDL2/SDL.h>

#include "frontend/paint/PngFile.h"

namespace frontend {

uint8_t RgbaImage::Alpha(int x, int yFromTop) const {
  // Outside the picture counts as fully transparent.
  if (x < 0 || yFromTop < 0 || x >= width || yFromTop >= height) return 0;
  // Four bytes a pixel, alpha last: at width 10, x 3, y 2 it is byte (20 + 3) * 4 + 3 = 95.
  return rgba[(static_cast<size_t>(yFromTop) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3];
}

bool SavePng(const RgbaImage& image, const std::filesystem::path& file, std::string* error) {
  if (image.width <= 0 || image.height <= 0) {
    if (error) *error = "the picture is empty";
    return false;
  }
  // SDL only reads the pixels, whatever the signature says.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height,
                                         32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    if (error) *error = SDL_GetError();
    return false;
  }
  bool ok = SavePngFile(s, file, error);
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace frontend
