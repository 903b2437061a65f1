// The interface as a player sees it: pictures tinted and sliced, text in its colour where its
// alignment puts it, the tutorial's layer dark round a bright hole, and overlapping widgets
// drawn in the order the hit test reads them. Interfaces are built at one pixel a unit over
// small pictures written for the test, so each probe knows the colour it must find.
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

namespace {

using frontend::Rgb;
using host::Color;
using host::SceneObject;
using host::Vec2;
using interfacekit::AddWidget;

constexpr int kWidth = 640, kHeight = 360;

// Writes a picture of w×h filled by `paint(x, y)`.
void WritePicture(const std::filesystem::path& file, int w, int h,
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

::testing::AssertionResult Near(Rgb pixel, Rgb expected, int tolerance) {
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

TEST_F(InterfacePainterTest, PicturesShowTintedSlicedAndMirrored) {
  struct Case {
    const char* name;
    std::function<void(widgets::Widget*&, SceneObject&, Vec2)> make;
    float probeFromLeft;  // pixels from the widget's left edge, at its middle height
    Rgb expected;
    int tolerance;
  };
  auto sprite = [this](const char* name, widgets::SpriteType type, Color tint, bool flip) {
    return [=, this](widgets::Widget*& out, SceneObject& parent, Vec2 at) {
      auto& s = AddWidget<widgets::Sprite>(*rt, parent, name, at, {120, 60});
      s.spriteName = name;
      s.spriteType = type;
      s.borderScale = 1;
      s.color = tint;
      s.flipX = flip;
      out = &s;
    };
  };
  auto bar = [this](widgets::Widget*& out, SceneObject& parent, Vec2 at) {
    auto& back = AddWidget<widgets::Sprite>(*rt, parent, "Bar", at, {120, 60});
    back.spriteName = "white";
    back.color = {0, 0, 0.5f, 1};
    auto& fill = AddWidget<widgets::Sprite>(*rt, back.Object(), "Fill", {0, 0}, {120, 60});
    fill.spriteName = "white";
    fill.color = {1, 1, 0, 1};
    fill.depth = 1;
    auto& progress = back.Object().AddComponent<widgets::ProgressBar>();
    progress.foreground = widgets::Link<widgets::Widget>("Fill");
    progress.SetValue(0.25f);
    out = &back;
  };
  using widgets::SpriteType;
  const Case cases[] = {
      {"a sliced frame keeps its border four pixels wide",
       sprite("frame", SpriteType::Sliced, Color::White(), false),
       20,
       {0, 255, 0},
       8},
      {"a sliced frame's border at its edge",
       sprite("frame", SpriteType::Sliced, Color::White(), false),
       1,
       {255, 0, 0},
       8},
      {"a simple frame stretches its border",
       sprite("frame", SpriteType::Simple, Color::White(), false),
       20,
       {255, 0, 0},
       8},
      {"the colour tints the picture",
       sprite("white", SpriteType::Simple, {0.2f, 0.6f, 0.9f, 1}, false),
       60,
       {51, 153, 230},
       3},
      {"flipX mirrors the picture",
       sprite("halves", SpriteType::Simple, Color::White(), true),
       20,
       {0, 0, 255},
       8},
      {"unmirrored, red is on the left",
       sprite("halves", SpriteType::Simple, Color::White(), false),
       20,
       {255, 0, 0},
       8},
      {"a texture without a picture fills its colour",
       [this](widgets::Widget*& out, SceneObject& parent, Vec2 at) {
         auto& t = AddWidget<widgets::UITexture>(*rt, parent, "Fill", at, {120, 60});
         t.color = {1, 1, 0, 1};
         out = &t;
       },
       60,
       {255, 255, 0},
       3},
      {"a texture by resource path",
       [this](widgets::Widget*& out, SceneObject& parent, Vec2 at) {
         auto& t = AddWidget<widgets::UITexture>(*rt, parent, "Texture", at, {120, 60});
         t.texture = "UI/Sprites/halves.png";
         out = &t;
       },
       100,
       {0, 0, 255},
       8},
      {"a bar a quarter full shows its fill on the left", bar, 15, {255, 255, 0}, 3},
      {"and its background on the right", bar, 90, {0, 0, 128}, 3},
      {"alpha multiplies down the panels",
       [this](widgets::Widget*& out, SceneObject& parent, Vec2 at) {
         SceneObject& outer = interfacekit::AddGroup(*rt, parent, "Outer");
         outer.AddComponent<widgets::Panel>().alpha = 0.5f;
         SceneObject& inner = interfacekit::AddGroup(*rt, outer, "Inner");
         inner.AddComponent<widgets::Panel>().alpha = 0.5f;
         auto& s = AddWidget<widgets::Sprite>(*rt, inner, "Faded", at, {120, 60});
         s.spriteName = "white";
         out = &s;
       },
       60,
       {64, 64, 64},
       3},
  };
  // Laid out four to a row over black.
  std::vector<widgets::Widget*> made;
  for (size_t i = 0; i < std::size(cases); ++i) {
    Vec2 at{-240 + 160.0f * static_cast<float>(i % 4), 120 - 90.0f * static_cast<float>(i / 4)};
    widgets::Widget* w = nullptr;
    cases[i].make(w, *root, at);
    made.push_back(w);
  }
  frontend::Image image = Render();
  Keep(canvas, "interface-pictures");
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    Vec2 centre = Centre(*made[i]);
    Rgb px = image.AtScreen(centre.x - 60 + cases[i].probeFromLeft, centre.y);
    EXPECT_TRUE(Near(px, cases[i].expected, cases[i].tolerance));
  }
}

// The box round the pixels of `image` inside [x0, x1) × [y0, y1) (from the top left) that differ
// from `background`; the number of such pixels in `count`.
struct Box {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, count = 0;
};
Box Lit(const frontend::Image& image, int x0, int y0, int x1, int y1, Rgb background) {
  Box b;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (!Near(image.At(x, y), background, 24)) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x + 1);
        b.y1 = std::max(b.y1, y + 1);
        ++b.count;
      }
  return b;
}

TEST_F(InterfacePainterTest, LabelsDrawTintedGlyphsWhereTheirAlignmentPutsThem) {
  using widgets::HAlign;
  using widgets::VAlign;
  struct Case {
    const char* name;
    HAlign align;
    VAlign valign;
    float outline;
    char side;  // where the glyphs must sit in the 600×100 rect: 'L', 'C', 'R' and 'T', 'M', 'B'
    char height;
  };
  const Case cases[] = {
      {"left, top", HAlign::Left, VAlign::Top, 0, 'L', 'T'},
      {"centred", HAlign::Center, VAlign::Middle, 0, 'C', 'M'},
      {"right, bottom", HAlign::Right, VAlign::Bottom, 0, 'R', 'B'},
      {"outlined", HAlign::Center, VAlign::Middle, 3, 'C', 'M'},
  };
  const Color green{0.1f, 0.9f, 0.2f, 1}, red{0.9f, 0.1f, 0.1f, 1};
  const Rgb grey{128, 128, 128};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Backdrop({128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1});
    auto& label = AddWidget<widgets::Label>(*rt, *root, "Label", {0, 0}, {600, 100});
    label.text = "Ready";
    label.fontSize = 40;
    label.color = green;
    label.align = c.align;
    label.valign = c.valign;
    label.outline = c.outline;
    label.outlineColor = red;
    frontend::Image image = Render();
    Box b = Lit(image, 0, 0, kWidth, kHeight, grey);
    ASSERT_GT(b.count, 100);
    // The rect spans x 20..620, y 130..230 from the top left.
    float middleX = (b.x0 + b.x1) / 2.0f, middleY = (b.y0 + b.y1) / 2.0f;
    if (c.side == 'L') {
      EXPECT_LT(b.x0, 20 + 8);
    }
    if (c.side == 'C') {
      EXPECT_NEAR(middleX, 320, 4);
    }
    if (c.side == 'R') {
      EXPECT_GT(b.x1, 620 - 8);
    }
    if (c.height == 'T') {
      EXPECT_LT(b.y0, 130 + 14);
    }
    if (c.height == 'M') {
      EXPECT_NEAR(middleY, 180, 8);
    }
    if (c.height == 'B') {
      EXPECT_GT(b.y1, 230 - 14);
    }
    EXPECT_GT(b.y1 - b.y0, 20);  // "Ready" at 40 pixels: capitals and a descender
    EXPECT_LT(b.y1 - b.y0, 52 + 2 * c.outline);
    EXPECT_GE(b.x0, 20 - 4);
    EXPECT_LE(b.x1, 620 + 4);
    // The glyphs are the label's colour; an outline puts its own colour round them.
    int fill = 0, ring = 0;
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x) {
        Rgb p = image.At(x, y);
        if (Near(p, {26, 230, 51}, 20)) ++fill;
        if (Near(p, {230, 26, 26}, 20)) ++ring;
      }
    EXPECT_GT(fill, 100);
    if (c.outline > 0) {
      EXPECT_GT(ring, 100);
    } else {
      EXPECT_EQ(ring, 0);
    }
  }
}

TEST_F(InterfacePainterTest, TheMaskIsDarkAllRoundItsBrightHole) {
  Backdrop(Color::White());
  auto& target = AddWidget<widgets::Widget>(*rt, *root, "Target", {100, -20}, {160, 80});
  auto& mask = AddWidget<widgets::HoleMask>(*rt, *root, "Mask", {0, 0}, {6000, 6000});
  mask.color = {0, 0, 0, 0.6f};
  mask.padding = 0;
  mask.cornerRadius = 20;
  mask.depth = 10;
  mask.SetHole(target.GetWorldRect());
  frontend::Image image = Render();
  Keep(canvas, "interface-mask");
  const Rgb bright{255, 255, 255}, dark{102, 102, 102};
  // The hole spans x 340..500, y 160..240 from the top left.
  EXPECT_TRUE(Near(image.At(420, 200), bright, 2));
  EXPECT_TRUE(Near(image.At(420, 162), bright, 2));  // the middle of its top edge
  EXPECT_TRUE(Near(image.At(342, 200), bright, 2));  // the middle of its left edge
  EXPECT_TRUE(Near(image.At(341, 161), dark, 2));    // its rounded corner
  EXPECT_TRUE(Near(image.At(498, 238), dark, 2));
  // Evenly dark everywhere else: no seam where the triangles meet, nothing drawn twice.
  for (int x = 0; x < kWidth; ++x) {
    ASSERT_TRUE(Near(image.At(x, 150), dark, 2)) << x;
    ASSERT_TRUE(Near(image.At(x, 250), dark, 2)) << x;
  }
  for (int y = 0; y < kHeight; ++y) {
    ASSERT_TRUE(Near(image.At(330, y), dark, 2)) << y;
    ASSERT_TRUE(Near(image.At(510, y), dark, 2)) << y;
  }
  // Without a hole the whole screen is dark.
  mask.ClearHole();
  image = Render();
  EXPECT_TRUE(Near(image.At(420, 200), dark, 2));
}

TEST_F(InterfacePainterTest, OverlappingWidgetsAreDrawnInTheOrderTheyAreHit) {
  struct Side {
    int panelOrder, panelDepth, depth;
  };
  struct Case {
    const char* name;
    Side a, b;  // a is made first
    char top;
  };
  const Case cases[] = {
      {"later in the tree", {0, 0, 0}, {0, 0, 0}, 'b'},
      {"deeper widget", {0, 0, 1}, {0, 0, 0}, 'a'},
      {"panel depth before widget depth", {0, 2, 0}, {0, 1, 5}, 'a'},
      {"sorting order before panel depth", {1, 0, 0}, {0, 9, 9}, 'a'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    auto add = [&](const char* name, Side side, Vec2 at, Color colour) -> SceneObject& {
      SceneObject& group = interfacekit::AddGroup(*rt, *root, std::string(name) + " panel");
      auto& panel = group.AddComponent<widgets::Panel>();
      panel.sortingOrder = side.panelOrder;
      panel.depth = side.panelDepth;
      auto& s = AddWidget<widgets::Sprite>(*rt, group, name, at, {200, 120}, true);
      s.spriteName = "white";
      s.color = colour;
      s.depth = side.depth;
      return s.Object();
    };
    SceneObject& a = add("A", c.a, {-50, 0}, {1, 0, 0, 1});
    SceneObject& b = add("B", c.b, {50, 0}, {0, 0, 1, 1});
    frontend::Image image = Render();
    Vec2 overlap{kWidth / 2.0f, kHeight / 2.0f};  // pixels from the bottom left
    SceneObject* hit = widgets::HitTest(*rt, overlap);
    ASSERT_TRUE(hit == &a || hit == &b);
    EXPECT_EQ(hit == &a ? 'a' : 'b', c.top);
    EXPECT_TRUE(Near(image.AtScreen(overlap.x, overlap.y), hit == &a ? Rgb{255, 0, 0} : Rgb{0, 0, 255}, 3));
  }
}

TEST_F(InterfacePainterTest, TheInterfaceGoesOverTheSceneThroughItsOwnCamera) {
  SceneObject& world = *rt->CreateObject("Main Camera").Get();
  auto& scene = world.AddComponent<host::Camera>();
  scene.isMain = true;
  scene.cullingMask = host::Layers::Mask(host::Layers::Default);
  scene.background = {0, 1, 0, 1};
  auto& button = AddWidget<widgets::Sprite>(*rt, *root, "Button", {0, 0}, {100, 50});
  button.spriteName = "white";
  button.color = {1, 0, 1, 1};
  auto& label = AddWidget<widgets::Label>(*rt, *root, "Caption", {0, 100}, {300, 50});
  label.text = "Caption";
  frontend::Image image = Render();
  EXPECT_TRUE(Near(image.At(320, 180), {255, 0, 255}, 3));
  EXPECT_EQ(canvas.LastFrame().interface.items, 2);
  EXPECT_EQ(canvas.LastFrame().interface.texts, 1);
  EXPECT_EQ(canvas.LastFrame().interface.textRenders, 1);
  // A steady frame renders no text again.
  Render();
  EXPECT_EQ(canvas.LastFrame().interface.textRenders, 0);
  // A camera that does not see the interface draws none of it.
  root->FindChild("Camera")->SetActive(false);
  image = Render();
  EXPECT_TRUE(frontendtest::SameHue(image.At(320, 180), {0, 1, 0}, 0.3f));  // the sky, green here
  EXPECT_EQ(canvas.LastFrame().interface.items, 0);
}

TEST_F(InterfacePainterTest, AMissingOrOutsidePictureIsReportedOnceAndDrawnAsNothing) {
  frontend::ImageCache cache(canvas.Target());
  ASSERT_NE(cache.Get("UI/Sprites/white.png"), nullptr);
  EXPECT_EQ(cache.Get("UI/Sprites/white.png")->width, 4);
  int reads = cache.Reads();
  struct Case {
    const char* path;
    std::string line;  // the start of the one line logged
  };
  const Case cases[] = {
      {"UI/Sprites/none.png", "interface picture not found: UI/Sprites/none.png"},
      {"../outside.png", "interface picture not found: ../outside.png"},
      {"/etc/hostname", "interface picture not found: /etc/hostname"},
      // There, but not a picture: said as such, not as missing.
      {"UI/Sprites/Sprites.json", "interface picture UI/Sprites/Sprites.json: not a picture that reads: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    host::LogCapture log;
    EXPECT_EQ(cache.Get(c.path), nullptr);
    EXPECT_EQ(cache.Get(c.path), nullptr);
    EXPECT_EQ(cache.Reads(), ++reads);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text.rfind(c.line, 0), 0u) << log.Lines()[0].text;
    EXPECT_EQ(frontend::PictureProblem(c.path).empty(), false);
  }
  EXPECT_EQ(frontend::PictureProblem("UI/Sprites/white.png"), "");
}

TEST_F(InterfacePainterTest, APictureThatIsNotAFileOfASaneSizeIsNamedWithTheReason) {
  auto sprites = assets.Path() / "UI" / "Sprites";
  std::filesystem::create_symlink("/dev/zero", sprites / "zero.png");
  std::filesystem::create_directory(sprites / "folder.png");
  std::ofstream(sprites / "big.png");
  std::filesystem::resize_file(sprites / "big.png", host::MAX_FILE_BYTES + 1);  // sparse: no disk used
  frontend::ImageCache cache(canvas.Target());
  const struct {
    const char* path;
    const char* logged;
  } cases[] = {
      {"UI/Sprites/zero.png", "interface picture UI/Sprites/zero.png: a device, not a regular file"},
      {"UI/Sprites/folder.png", "interface picture UI/Sprites/folder.png: a folder, not a file"},
      {"UI/Sprites/big.png", "interface picture UI/Sprites/big.png: larger than 64 MiB (67108865 bytes)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    host::LogCapture log;
    EXPECT_EQ(cache.Get(c.path), nullptr);
    EXPECT_EQ(cache.Get(c.path), nullptr);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{c.logged});
  }
}

TEST_F(InterfacePainterTest, PicturesKeptAtTheirDrawnSizeLookAsIfScaledEachFrame) {
  auto sprite = [this](const char* picture, Vec2 at, Vec2 size, widgets::SpriteType type, bool flip) {
    auto& s = AddWidget<widgets::Sprite>(*rt, *root, picture, at, size);
    s.spriteName = picture;
    s.spriteType = type;
    s.borderScale = 1.5f;
    s.flipX = flip;
    return &s;
  };
  sprite("frame", {-200, 80}, {160, 90}, widgets::SpriteType::Sliced, false);
  sprite("frame", {0, 80}, {20, 90}, widgets::SpriteType::Sliced, true);  // narrower than its borders
  sprite("halves", {200, 80}, {150, 40}, widgets::SpriteType::Simple, true)->color = {0.5f, 1, 1, 0.7f};
  widgets::Sprite* bar = sprite("frame", {0, -80}, {300, 60}, widgets::SpriteType::Sliced, false);
  // A backdrop far larger than the screen is drawn, not kept.
  widgets::Sprite* backdrop = sprite("white", {0, 0}, {6000, 6000}, widgets::SpriteType::Simple, false);
  backdrop->color = {0.1f, 0.1f, 0.3f, 1};
  backdrop->depth = -1;
  driver->Step();
  const host::Camera& camera = *testsupport::InterfaceCamera(*rt);

  frontend::InterfacePainter painter(canvas.Target());
  frontend::Canvas target(canvas.Target());
  auto paint = [&](bool keep) {
    painter.keepScaledPictures = keep;
    painter.NewFrame();
    target.BeginFrame();
    target.Clear({0, 0, 0, 255});
    painter.Draw(*rt, camera, target);
    return canvas.Pixels();
  };
  frontend::Image scaled = paint(false);
  frontend::Image kept = paint(true);
  EXPECT_EQ(painter.Stats().slicesMade, 4);
  int differ = 0;
  for (size_t i = 0; i < kept.pixels.size(); ++i) differ += !Near(kept.pixels[i], scaled.pixels[i], 2);
  EXPECT_EQ(differ, 0);
  EXPECT_TRUE(Near(kept.At(5, 5), {26, 26, 77}, 2));

  // A steady frame lays nothing out again; a new size lays out that one.
  paint(true);
  EXPECT_EQ(painter.Stats().slicesMade, 0);
  bar->size.x = 200;
  driver->Step();
  paint(true);
  EXPECT_EQ(painter.Stats().slicesMade, 1);
}

}  // namespace
