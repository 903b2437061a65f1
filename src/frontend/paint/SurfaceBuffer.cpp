/*
 * Checks whether an SDL surface has a pixel format the raster can write and describes it as a
 * PixelBuffer and PixelLayout, borrowing the pixels rather than copying them.
 */
#include "frontend/paint/SurfaceBuffer.h"

namespace frontend {

bool SurfaceBuffer(SDL_Surface* surface, PixelBuffer& buffer, PixelLayout& layout) {
  if (!surface || !surface->pixels || SDL_MUSTLOCK(surface)) return false;
  const SDL_PixelFormat* f = surface->format;
  // The raster works on whole words with red and blue in bytes 0 and 2, green in byte 1.
  bool fits = f->BytesPerPixel == 4 && f->Gmask == 0xff00 &&
              ((f->Rmask == 0xff0000 && f->Bmask == 0xff) || (f->Rmask == 0xff && f->Bmask == 0xff0000)) &&
              (f->Amask == 0 || f->Amask == 0xff000000u);
  // Rows must start on whole 32-bit words.
  if (!fits || surface->pitch % 4 != 0) return false;
  buffer = {static_cast<uint32_t*>(surface->pixels), surface->pitch, surface->w, surface->h};
  // Alpha kept or not, then whether red is the low byte.
  layout = {f->Amask != 0, f->Rmask == 0xff};
  return true;
}

bool BindSurface(SurfaceFill& fill, SDL_Surface* surface) {
  PixelBuffer buffer;
  PixelLayout layout;
  if (SurfaceBuffer(surface, buffer, layout)) return fill.Bind(buffer, layout);
  // Binding an empty buffer replaces the earlier target, so a refused surface does not leave the
  // last one bound.
  fill.Bind({}, {});
  return false;
}

}  // namespace frontend
