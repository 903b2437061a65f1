// The interface as a player sees it: pictures tinted and sliced, text in its colour where its
// alignment puts it, the tutorial's layer dark round a bright hole, and overlapping widgets
// drawn in the order the hit test reads them. Interfaces are built at one pixel a unit over
// small pictures written for the test, so each probe knows the colour it must find.
#include "frontend/ui/InterfacePainterFixture.h"

namespace {

// The bench's helpers and the names it takes in (Rgb, Color, AddWidget, ...).
using namespace paintertest;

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

}  // namespace
