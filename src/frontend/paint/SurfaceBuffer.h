// SDL's surfaces seen as the raster's pixel buffers, and SDL's colours as its colours: the one
// place where the raster meets SDL's types.
#pragma once

#include <SDL2/SDL.h>

#include "frontend/raster/Pixels.h"
#include "frontend/raster/SurfaceFill.h"

namespace frontend {

// The surface's pixels and their layout; false for a surface the raster cannot write (not 32 bits
// a pixel with 8-bit channels and green in the second byte, or one that must be locked).
bool SurfaceBuffer(SDL_Surface* surface, PixelBuffer& buffer, PixelLayout& layout);

// Binds `fill` to the surface; false, and nothing bound, as SurfaceBuffer says.
bool BindSurface(SurfaceFill& fill, SDL_Surface* surface);

inline PixelColour ToPixel(SDL_Color c) {
  return {c.r, c.g, c.b, c.a};
}

}  // namespace frontend
