// The interface painter's test bench: small pictures written for the test, an interface built
// at one pixel a unit over them, and a probe that knows the colour it must find.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "frontend/paint/Canvas.h"
#include "frontend/paint/ImageCache.h"
#include "frontend/support/FrontendTest.h"
#include "frontend/support/InterfaceKit.h"
#include "frontend/ui/InterfacePainter.h"
#include "frontend/window/Offscreen.h"
#include "platform/host/Assets.h"
#include "platform/host/Log.h"
#include "platform/host/WholeFile.h"
#include "platform/widgets/HoleMask.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ProgressBar.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/SpriteAtlas.h"
#include "platform/widgets/UIInput.h"
#include "support/InterfaceDriver.h"

namespace paintertest {

using frontend::Rgb;
using host::Color;
using host::SceneObject;
using host::Vec2;
using interfacekit::AddWidget;

constexpr int kWidth = 640, kHeight = 360;

// Writes a picture of w×h filled by `paint(x, y)`.
inline void WritePicture(const std::filesystem::path& file, int w, int h,
                         const std::function<SDL_Color(int, int)>& paint) {
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      SDL_Color c = paint(x, y);
      SDL_Rect px{x, y, 1, 1};
      SDL_FillRect(s, &px, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    }
  ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

inline ::testing::AssertionResult Near(Rgb pixel, Rgb expected, int tolerance) {
  if (std::abs(pixel.r - expected.r) <= tolerance && std::abs(pixel.g - expected.g) <= tolerance &&
      std::abs(pixel.b - expected.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel (" << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b) << "), expected ("
         << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ")";
}

class InterfacePainterTest : public frontendtest::FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    previousRoot_ = host::Assets::Root();
    host::Assets::SetRoot(assets.Path());
    auto sprites = assets.Path() / "UI" / "Sprites";
    const SDL_Color red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    // 12×12: a red border four pixels wide round a green middle.
    WritePicture(sprites / "frame.png", 12, 12,
                 [&](int x, int y) { return (x < 4 || y < 4 || x >= 8 || y >= 8) ? red : green; });
    // Red on the left, blue on the right.
    WritePicture(sprites / "halves.png", 8, 4, [&](int x, int) { return x < 4 ? red : blue; });
    WritePicture(sprites / "white.png", 4, 4, [](int, int) { return SDL_Color{255, 255, 255, 255}; });
    std::ofstream(sprites / "Sprites.json") << R"({"frame": {"border": [4, 4, 4, 4]}})";
    widgets::SpriteAtlas::Reload();
    BuildRoot();
  }
  void TearDown() override {
    FrontendTest::TearDown();
    host::Assets::SetRoot(previousRoot_);
    widgets::SpriteAtlas::Reload();
  }

  void BuildRoot() {
    driver->SetScreenSize(kWidth, kHeight);
    root = &interfacekit::AddInterfaceRoot(*rt);
    auto* r = root->GetComponent<widgets::UIRoot>();
    r->minWidth = kWidth;
    r->minHeight = kHeight;
    r->Fit();
  }
  // A new runtime with an empty interface.
  void Fresh() {
    Restart(Options());
    BuildRoot();
  }

  // A plain rectangle of `colour` under everything, so darkening and glyphs show against it.
  void Backdrop(Color colour) {
    auto& w = AddWidget<widgets::UITexture>(*rt, *root, "Backdrop", {0, 0}, {kWidth, kHeight});
    w.color = colour;
    w.depth = -100;
  }

  frontend::Image Render() {
    driver->Step();
    canvas.Render(*rt);
    return canvas.Pixels();
  }
  // Where the widget's centre is on screen (pixels from the bottom left).
  Vec2 Centre(const widgets::Widget& w) const { return *testsupport::ScreenPointOf(*rt, w.Object()); }

  testsupport::TempDir assets;
  SceneObject* root = nullptr;
  frontend::OffscreenCanvas canvas{kWidth, kHeight};

 private:
  std::filesystem::path previousRoot_;
};

}  // namespace paintertest
