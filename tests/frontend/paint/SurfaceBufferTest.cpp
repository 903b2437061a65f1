// SDL's surfaces reach the raster only in layouts it writes, and its fills take the surface's own
// colour layout.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "frontend/paint/SurfaceBuffer.h"
#include "frontend/raster/SurfaceFill.h"

namespace {

using frontend::BindSurface;
using frontend::SurfaceFill;

TEST(SurfaceFillBind, RefusesSurfacesItCannotWrite) {
  struct Case {
    Uint32 format;
    bool writable;
  };
  // Being 32 bits wide is not enough: RGBA8888 is refused too, as its colours sit in the upper
  // three bytes, while the accepted layouts keep them in the lower three.
  const Case cases[] = {
      {SDL_PIXELFORMAT_ARGB8888, true},  {SDL_PIXELFORMAT_RGB888, true},  {SDL_PIXELFORMAT_ABGR8888, true},
      {SDL_PIXELFORMAT_RGBA8888, false}, {SDL_PIXELFORMAT_RGB565, false}, {SDL_PIXELFORMAT_RGB24, false},
  };
  for (const Case& c : cases) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, SDL_BITSPERPIXEL(c.format), c.format);
    ASSERT_TRUE(s) << SDL_GetError();
    SurfaceFill fill;
    EXPECT_EQ(BindSurface(fill, s), c.writable) << SDL_GetPixelFormatName(c.format);
    SDL_FreeSurface(s);
  }
  SurfaceFill fill;
  // A null surface is refused through the return value, so callers can pass one on untested.
  EXPECT_FALSE(BindSurface(fill, nullptr));
}

TEST(SurfaceFillBind, FillsPackColoursAsTheSurfaceLaysThemOut) {
  for (Uint32 format :
       {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_BGR888}) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, format);
    ASSERT_TRUE(s) << SDL_GetError();
    SurfaceFill fill;
    ASSERT_TRUE(BindSurface(fill, s)) << SDL_GetPixelFormatName(format);
    fill.Rect({0, 0, 8, 8}, {10, 120, 230, 255}, false);
    // Pixel 9 of a surface 8 wide is x 1, y 1, inside the fill. ARGB8888 expects 0xFF0A78E6 there
    // and ABGR8888 expects 0xFFE6780A, so swapped red and blue would show.
    EXPECT_EQ(static_cast<const Uint32*>(s->pixels)[9], SDL_MapRGBA(s->format, 10, 120, 230, 255))
        << SDL_GetPixelFormatName(format);
    SDL_FreeSurface(s);
  }
}

}  // namespace
