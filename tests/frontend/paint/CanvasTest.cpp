// The canvas takes one path a frame, and on the surface path what it leaves to SDL (pictures it
// must mirror or scale) stays under whatever is painted after it.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "frontend/paint/Canvas.h"
#include "frontend/paint/SoftwareTexture.h"
#include "frontend/support/FrontendTest.h"

namespace {

using frontend::Canvas;
using frontend::CanvasPath;

constexpr int kSize = 32;

// A window's software renderer, which (unlike one made for a surface) holds SDL's drawing in a
// queue until it is flushed.
class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frontendtest::UseHeadlessSdl();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("canvas", 0, 0, kSize, kSize, SDL_WINDOW_HIDDEN);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    // The surface belongs to the window and goes with it, which is why TearDown does not free it.
    // When the window could not be made, both pointers are null and the assertion below stops the
    // test.
    surface = window ? SDL_GetWindowSurface(window) : nullptr;
    ASSERT_TRUE(renderer && surface) << SDL_GetError();
  }
  void TearDown() override {
    // The renderer goes before the window it draws into, and the video subsystem last. The tests
    // for null matter because TearDown also runs after a SetUp that failed partway.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  Uint32 At(int x, int y) {
    // The renderer may still hold drawing in its queue; without the flush the surface would show
    // an older state.
    SDL_RenderFlush(renderer);
    // The pitch counts bytes, so the row is found through a byte pointer and x then indexes whole
    // 32-bit pixels.
    const auto* row = reinterpret_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Uint8 r, g, b, a;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], surface->format, &r, &g, &b, &a);
    // Gives 0xRRGGBB whatever the surface's own layout is, so pure blue reads as 0x0000ff. The
    // alpha is dropped.
    return static_cast<Uint32>(r) << 16 | static_cast<Uint32>(g) << 8 | b;
  }

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;
};

TEST_F(CanvasTest, TheFramesPathIsChosenWhenItBegins) {
  // It has the window surface's format and half its width, so the size is the one thing that can
  // rule it out.
  SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, kSize / 2, kSize, 32, surface->format->format);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kSize, kSize);
  ASSERT_TRUE(other && texture) << SDL_GetError();
  struct Case {
    std::string name;
    SDL_Surface* given;
    bool intoTexture;
    CanvasPath path;
  };
  const Case cases[] = {
      {"the surface the renderer draws into", surface, false, CanvasPath::Surface},
      {"no surface", nullptr, false, CanvasPath::Geometry},
      {"a surface of another size", other, false, CanvasPath::Geometry},
      {"the renderer drawing into a texture", surface, true, CanvasPath::Geometry},
  };
  for (const Case& c : cases) {
    SDL_Surface* given = c.given;
    Canvas canvas(renderer, given ? std::function<SDL_Surface*()>([given] { return given; }) : nullptr);
    // Set after the canvas is made but before the frame begins, so a path chosen in the
    // constructor would give the wrong answer for the texture case.
    SDL_SetRenderTarget(renderer, c.intoTexture ? texture : nullptr);
    canvas.BeginFrame();
    EXPECT_EQ(canvas.Path(), c.path) << c.name;
    EXPECT_EQ(canvas.TakeFill() != nullptr, c.path == CanvasPath::Surface) << c.name;
    // Back to the window before the next case, and before the texture is destroyed below.
    SDL_SetRenderTarget(renderer, nullptr);
  }
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(other);
}

TEST_F(CanvasTest, WhatSdlDrawsOnTheSurfacePathStaysUnderWhatComesAfter) {
  SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(red);
  SDL_FillRect(red, nullptr, 0xffff0000);
  const SDL_Rect corner{3, 3, 1, 1};  // not of one colour, so SDL does the scaling
  SDL_FillRect(red, &corner, 0xff00ff00);
  SDL_Texture* picture = frontend::TextureFromSurface(renderer, red);
  ASSERT_TRUE(picture);
  struct Case {
    std::string name;
    bool flipX;
    float side;  // the picture's size on the canvas
  };
  // The first case mirrors the picture at its own size of 4; the second enlarges it eightfold,
  // from 4 to 32.
  const Case cases[] = {{"mirrored", true, 4}, {"scaled", false, kSize}};
  for (const Case& c : cases) {
    Canvas canvas(renderer, [this] { return surface; });
    canvas.BeginFrame();
    ASSERT_EQ(canvas.Path(), CanvasPath::Surface);
    canvas.Clear({0, 0, 0, 255});
    canvas.Copy(picture, nullptr, {0, 0, c.side, c.side}, {255, 255, 255, 255}, c.flipX);
    // Covers pixels 1 and 2 both ways, so 2, 2 lies inside and 0, 0 stays picture. The green pixel
    // is out of the way in both cases: mirroring moves it to 0, 3, and scaling spreads it over 24
    // to 31.
    const SDL_FPoint square[] = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
    canvas.Polygon(square, 4, {0, 0, 255, 255}, false);
    canvas.Flush();
    // If the picture were still waiting in SDL's queue, the flush inside At would draw it over the
    // polygon and this pixel would be red.
    EXPECT_EQ(At(2, 2), 0x0000ffu) << c.name << ": the polygon over the picture";
    EXPECT_EQ(At(0, 0), 0xff0000u) << c.name << ": the picture beside it";
  }
  SDL_DestroyTexture(picture);
  SDL_FreeSurface(red);
}

}  // namespace
