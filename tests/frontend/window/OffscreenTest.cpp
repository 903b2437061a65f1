// Shots saved as PNG read back as the picture that was drawn.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "frontend/support/FrontendTest.h"
#include "frontend/support/SceneKit.h"
#include "frontend/window/Offscreen.h"

namespace {

using namespace scenekit;

class OffscreenTest : public frontendtest::FrontendTest {};

TEST_F(OffscreenTest, APngHoldsThePixelsThatWereDrawn) {
  host::Camera& camera = AddCamera(*rt, {0, 0, 0}, 50, 3);
  AddPlainColumn(*rt, {0, 0, 0}, 1, kRed);
  auto file = dir.Path() / "shot.png";
  std::string error;
  ASSERT_TRUE(frontend::RenderToPng(*rt, 300, 200, file, &error)) << error;
  frontend::Image drawn = frontend::RenderToImage(*rt, 300, 200);

  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  ASSERT_EQ(rgb->w, 300);
  ASSERT_EQ(rgb->h, 200);
  // Screen size during the shot was the shot's; the camera projects the column's top there.
  rt->SetScreenSize({300, 200});
  Vec3 top = camera.WorldToScreen({0, 0, 0});
  int x = static_cast<int>(top.x), y = static_cast<int>(200 - top.y);
  const Uint8* p = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch + x * 3;
  frontend::Rgb fromFile{p[0], p[1], p[2]};
  SDL_FreeSurface(rgb);
  EXPECT_EQ(fromFile, drawn.At(x, y));
  EXPECT_TRUE(frontendtest::SameHue(fromFile, kRed));
}

TEST_F(OffscreenTest, TheScreenSizeIsPutBackAfterAShot) {
  driver->SetScreenSize(1280, 720);
  frontend::RenderToImage(*rt, 64, 48);
  EXPECT_EQ(rt->Screen().width, 1280);
  EXPECT_EQ(rt->Screen().height, 720);
}

TEST_F(OffscreenTest, FailuresSayWhy) {
  std::string error;
  EXPECT_FALSE(frontend::RenderToPng(*rt, 0, 10, dir.Path() / "a.png", &error));
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_FALSE(frontend::RenderToPng(*rt, 10, 10, dir.Path() / "no-such-folder" / "a.png", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
