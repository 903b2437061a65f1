// What the scene renderer draws, checked at the pixels where the camera projects things.
#include <set>

#include "frontend/scene/PosedScene.h"
#include "frontend/support/FrontendTest.h"
#include "frontend/support/SceneKit.h"
#include "frontend/window/Offscreen.h"

namespace {

using frontend::Rgb;
using namespace scenekit;

constexpr int kW = 640, kH = 360;
constexpr Color kOrange{0.9f, 0.5f, 0.1f}, kPurple{0.6f, 0.2f, 0.8f}, kTeal{0.1f, 0.7f, 0.6f};

int Brightness(Rgb p) {
  return p.r + p.g + p.b;
}

class SceneRendererTest : public frontendtest::FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    driver->SetScreenSize(kW, kH);
  }
  frontend::Image Shot() { return frontend::RenderToImage(*rt, kW, kH); }
  Rgb At(const frontend::Image& image, Vec3 world) {
    Vec3 s = camera->WorldToScreen(world);
    return image.AtScreen(s.x, s.y);
  }
  // The image row (from the top) where the run of `colour` going up from `world` ends.
  int TopEdgeRow(const frontend::Image& image, Vec3 world, Color colour) {
    Vec3 s = camera->WorldToScreen(world);
    int x = static_cast<int>(s.x), row = static_cast<int>(static_cast<float>(kH) - s.y);
    while (row > 0 && frontendtest::SameHue(image.At(x, row - 1), colour)) --row;
    return row;
  }

  host::Camera* camera = nullptr;
};

// Five columns in a row: a blue figure, three plain columns of different heights, a red figure.
class RowSceneTest : public SceneRendererTest {
 protected:
  void SetUp() override {
    SceneRendererTest::SetUp();
    camera = &AddCamera(*rt, {0, 0.5f, 0}, 50, 3.5f);
    AddPlainColumn(*rt, {-4.6f, 0.3f, 0}, 2.3f, kStone);
    low = {-2.3f, 0.3f, 0};
    high = {0, 1.5f, 0};
    AddPlainColumn(*rt, low, 2.3f, kOrange);
    AddPlainColumn(*rt, high, 3.5f, kPurple);
    AddPlainColumn(*rt, {2.3f, 0.9f, 0}, 2.9f, kTeal);
    AddPlainColumn(*rt, {4.6f, 0.3f, 0}, 2.3f, kStone);
    blueFigure = &AddBoxFigure(*rt, {-4.6f, 0.3f, 0}, kBlue);
    redFigure = &AddBoxFigure(*rt, {4.6f, 0.3f, 0}, kRed);
  }
  Vec3 low, high;
  host::MeshRenderer* blueFigure = nullptr;
  host::MeshRenderer* redFigure = nullptr;
};

TEST_F(RowSceneTest, EachFigureShowsItsTeamColourWhereItProjects) {
  frontend::Image image = Shot();
  EXPECT_TRUE(frontendtest::SameHue(At(image, {-4.6f, 0.9f, 0}), kBlue));
  EXPECT_TRUE(frontendtest::SameHue(At(image, {4.6f, 0.9f, 0}), kRed));
}

TEST_F(RowSceneTest, TallerColumnsReachHigherOnScreen) {
  frontend::Image image = Shot();
  EXPECT_TRUE(frontendtest::SameHue(At(image, low), kOrange));
  EXPECT_TRUE(frontendtest::SameHue(At(image, high), kPurple));
  EXPECT_TRUE(frontendtest::SameHue(At(image, {2.3f, 0.9f, 0}), kTeal));
  int lowEdge = TopEdgeRow(image, low, kOrange);
  int highEdge = TopEdgeRow(image, high, kPurple);
  int middleEdge = TopEdgeRow(image, {2.3f, 0.9f, 0}, kTeal);
  // 1.2 units of height seen from 50° up, at the camera's pixels per unit.
  float expected = 1.2f * std::cos(50 * 0.01745329f) * (kH / camera->ViewHeight());
  EXPECT_NEAR(static_cast<float>(lowEdge - highEdge), expected, 3.0f);
  EXPECT_LT(middleEdge, lowEdge);
  EXPECT_GT(middleEdge, highEdge);
}

TEST_F(RowSceneTest, TopsAreLitBrighterThanSidesAndTheSkyIsBehind) {
  frontend::Image image = Shot();
  Rgb top = At(image, high);
  // Just below the near edge of the top, on the side facing the camera.
  Rgb side = At(image, high + Vec3{0, -0.5f, -1.0f});
  EXPECT_TRUE(frontendtest::SameHue(side, kPurple));
  EXPECT_GT(Brightness(top), Brightness(side) + 30);
  // Above the whole row there is sky, darker at the top of the picture than low down.
  EXPECT_GT(Brightness(image.At(kW / 2, kH - 2)), Brightness(image.At(kW / 2, 1)));
  std::set<uint32_t> colours;
  for (const Rgb& p : image.pixels) colours.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b);
  EXPECT_GT(colours.size(), 30u);
}

TEST_F(RowSceneTest, HiddenAndInvisibleThingsAreNotDrawn) {
  redFigure->visible = false;
  blueFigure->Object().SetActive(false);
  frontend::Image image = Shot();
  EXPECT_FALSE(frontendtest::SameHue(At(image, {4.6f, 0.9f, 0}), kRed));
  EXPECT_FALSE(frontendtest::SameHue(At(image, {-4.6f, 0.9f, 0}), kBlue));
}

TEST_F(SceneRendererTest, AColumnInFrontHidesAFigureBehindItAndNotOneBeforeIt) {
  camera = &AddCamera(*rt, {0, 1, 0}, 50, 3.5f);
  AddPlainColumn(*rt, {0, 2.5f, 0}, 4.5f, kPurple);
  // Behind the tall column, low down: its middle projects onto the column.
  AddPlainColumn(*rt, {0, 0, 2.0f}, 2, kStone);
  AddBoxFigure(*rt, {0, 0, 2.0f}, kRed);
  // In front, on a low column.
  AddPlainColumn(*rt, {2.0f, 0, -2.3f}, 2, kStone);
  AddBoxFigure(*rt, {2.0f, 0, -2.3f}, kBlue, 2.6f);
  AddPlainColumn(*rt, {2.0f, 2.5f, 0}, 4.5f, kOrange);
  frontend::Image image = Shot();
  EXPECT_TRUE(frontendtest::SameHue(At(image, {0, 0.6f, 2.0f}), kPurple));
  EXPECT_TRUE(frontendtest::SameHue(At(image, {2.0f, 2.2f, -2.3f}), kBlue));
}

TEST_F(SceneRendererTest, ASideShowsAboveALowerNeighbourAndBehindItIsHidden) {
  camera = &AddCamera(*rt, {0, 1, 0}, 50, 3);
  // Touching columns, one behind the other along the view: the tall one stands behind.
  Vec3 back = HexCentre(0, 1), front = HexCentre(0, 0);
  back.y = 2.5f;
  front.y = 0.5f;
  SceneObject& tall = *rt->CreateObject("Tall").Get();
  tall.SetPosition(back);
  AddShape(tall, Shape::HexPrism, {HexRadius(), 4.5f, 0}, kPurple);
  SceneObject& low = *rt->CreateObject("Low").Get();
  low.SetPosition(front);
  AddShape(low, Shape::HexPrism, {HexRadius(), 2.5f, 0}, kOrange);
  frontend::Image image = Shot();
  // On the tall column's near side, between the low top and the tall top.
  Vec3 nearSide = back + Vec3{0, -1.0f, -HexRadius() * 0.8f};
  EXPECT_TRUE(frontendtest::SameHue(At(image, nearSide), kPurple));
  // Lower down that side is behind the low column, which shows there instead.
  EXPECT_TRUE(frontendtest::SameHue(At(image, back + Vec3{0, -2.3f, -HexRadius() * 0.8f}), kOrange));
  // The low column's own near side shows all the way down.
  EXPECT_TRUE(frontendtest::SameHue(At(image, front + Vec3{0, -2.0f, -HexRadius() * 0.8f}), kOrange));
}

TEST_F(SceneRendererTest, SeamsBetweenColumnsThatDoNotTouchAreDarkNotSky) {
  camera = &AddCamera(*rt, {0, 0, 0}, 50, 3);
  // Two rows of columns a little narrower than their cells, as the game builds them.
  for (auto [q, r] : {std::pair{0, 0}, {1, 0}, {-1, 1}, {0, 1}}) {
    SceneObject& o = *rt->CreateObject("Column").Get();
    o.SetPosition(HexCentre(q, r));
    AddShape(o, Shape::HexPrism, {HexRadius() * 0.96f, 6, 0}, kGrass);
  }
  frontend::Image image = Shot();
  Rgb top = At(image, HexCentre(0, 0));
  Vec3 between = (HexCentre(0, 0) + HexCentre(1, 0)) * 0.5f;
  struct Probe {
    const char* what;
    Vec3 at;
  };
  const Probe probes[] = {
      {"between two tops", between},
      {"down the open front of the seam", between + Vec3{0, -1.5f, -0.3f}},
  };
  for (const Probe& p : probes) {
    Rgb seam = At(image, p.at);
    EXPECT_LT(Brightness(seam), Brightness(top) / 2) << p.what;
    EXPECT_FALSE(frontendtest::SameHue(seam, camera->background)) << p.what;
  }
}

TEST_F(SceneRendererTest, EveryShapeIsDrawnAtItsPlace) {
  camera = &AddCamera(*rt, {0, 0, 0}, 30, 3);
  struct Case {
    Shape shape;
    Vec3 at;
    Color colour;
  };
  const Case cases[] = {{Shape::Box, {-3, 0, 0}, kRed},
                        {Shape::Sphere, {-1, 0, 0}, kBlue},
                        {Shape::Cylinder, {1, 0, 0}, kOrange},
                        {Shape::Cone, {3, 0, 0}, kPurple}};
  for (const Case& c : cases) {
    SceneObject& o = *rt->CreateObject("Shape").Get();
    o.SetPosition(c.at);
    AddShape(o, c.shape, {1.2f, 1.2f, 1.2f}, c.colour);
  }
  frontend::Image image = Shot();
  for (const Case& c : cases)
    EXPECT_TRUE(frontendtest::SameHue(At(image, c.at), c.colour)) << "shape " << static_cast<int>(c.shape);
}

TEST_F(SceneRendererTest, AHexPrismHangsDownFromItsObject) {
  camera = &AddCamera(*rt, {0, 1, 0}, 0, 2);
  AddPlainColumn(*rt, {0, 1, 0}, 1, kOrange);
  frontend::Image image = Shot();
  EXPECT_TRUE(frontendtest::SameHue(At(image, {0, 0.9f, -1}), kOrange));
  EXPECT_TRUE(frontendtest::SameHue(At(image, {0, 0.1f, -1}), kOrange));
  EXPECT_FALSE(frontendtest::SameHue(At(image, {0, 1.15f, -1}), kOrange));
  EXPECT_FALSE(frontendtest::SameHue(At(image, {0, -0.15f, -1}), kOrange));
}

TEST(DrawnColorTest, TintRule) {
  const Color grey{0.5f, 0.5f, 0.5f}, red{1, 0, 0}, green{0, 1, 0};
  struct Case {
    const char* what;
    Color tint;
    const Color* skinTint;
    Color drawn;
  };
  const Case cases[] = {
      {"no tint yet (alpha 0) leaves the art", Color::Clear(), nullptr, grey},
      {"white leaves the art", Color::White(), nullptr, grey},
      {"red tints", red, nullptr, {0.5f, 0, 0}},
      {"a skinned mesh takes its skin's tint", red, &green, {0, 0.5f, 0}},
      {"half-transparent tint", Color{1, 1, 1, 0.5f}, nullptr, {0.5f, 0.5f, 0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    host::Material m;
    m.baseColor = grey;
    m.color = c.tint;
    host::Material skin;
    if (c.skinTint) skin.color = *c.skinTint;
    EXPECT_EQ(frontend::DrawnColor(m, c.skinTint ? &skin : nullptr), c.drawn) << c.what;
  }
  host::Material m;
  m.baseColor = grey;
  m.color = red;
  host::Material untinted;
  untinted.color = Color::Clear();
  EXPECT_EQ(frontend::DrawnColor(m, &untinted), grey) << "a skin not tinted yet shows the art";
}

TEST_F(SceneRendererTest, TintsReachThePixels) {
  camera = &AddCamera(*rt, {0, 0, 0}, 50, 3);
  auto& tinted = AddPlainColumn(*rt, {-2.3f, 0, 0}, 1, Color::White());
  tinted.SetColor(kRed);
  auto& untinted = AddPlainColumn(*rt, {0, 0, 0}, 1, kTeal);
  untinted.SetColor(Color::Clear());
  CharacterParts unit = AddCharacter(*rt, nullptr, {2.3f, 0, 0}, Color::White());
  unit.skin->SetColor(kOrange);
  frontend::Image image = Shot();
  EXPECT_TRUE(frontendtest::SameHue(At(image, {-2.3f, 0, 0}), kRed));
  EXPECT_TRUE(frontendtest::SameHue(At(image, {0, 0, 0}), kTeal));
  // The shirt is skinned and takes the tint; the face is not and keeps its colour.
  EXPECT_TRUE(frontendtest::SameHue(At(image, {2.3f, 0.8f, -0.1f}), kOrange));
  EXPECT_TRUE(frontendtest::SameHue(At(image, {2.3f, 1.17f, 0}), kSkin, 0.15f));
}

TEST_F(SceneRendererTest, FogFadesFarFacesTowardTheSky) {
  camera = &AddCamera(*rt, {0, 0, 0}, 50, 6);
  for (int i = -3; i <= 3; ++i) AddPlainColumn(*rt, {0, 0, 2.0f * static_cast<float>(i)}, 1, kOrange);
  Vec3 nearTop{0, 0, -6}, farTop{0, 0, 6};
  frontend::Image clear = Shot();
  rt->Settings().fog = true;
  frontend::Image foggy = Shot();
  auto difference = [](Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  };
  Rgb farClear = At(clear, farTop), farFoggy = At(foggy, farTop);
  EXPECT_GT(difference(farClear, farFoggy), 60);
  EXPECT_LT(difference(At(clear, nearTop), At(foggy, nearTop)), 10);
  // Fog is the sky's colour: the far top moves toward the sky just beside it.
  Vec3 s = camera->WorldToScreen(farTop);
  Rgb sky = foggy.AtScreen(s.x + 150, s.y);
  EXPECT_LT(difference(farFoggy, sky), difference(farClear, sky));
}

TEST_F(SceneRendererTest, CamerasDrawInOrderAndOnlyTheLayersTheySee) {
  camera = &AddCamera(*rt, {0, 0, 0}, 50, 3);
  camera->cullingMask = host::Layers::Mask(host::Layers::Default);
  AddPlainColumn(*rt, {0, 0, 0}, 1, kOrange);
  // A badge on the UI layer in front of the column.
  SceneObject& badge = *rt->CreateObject("Badge").Get();
  badge.SetLayer(host::Layers::UI);
  badge.SetPosition({100, 0, 0});
  AddShape(badge, Shape::Box, {1, 1, 0.1f}, kPurple);
  frontend::Image worldOnly = Shot();

  SceneObject& uiCamObject = *rt->CreateObject("UICamera").Get();
  uiCamObject.SetPosition({100, 0, -10});
  auto& ui = uiCamObject.AddComponent<host::Camera>();
  ui.order = 10;
  ui.cullingMask = host::Layers::Mask(host::Layers::UI);
  ui.clearBackground = false;
  ui.orthographicSize = 3;
  frontend::Image both = Shot();

  Vec3 centre = camera->WorldToScreen({0, 0, 0});
  EXPECT_TRUE(frontendtest::SameHue(worldOnly.AtScreen(centre.x, centre.y), kOrange));
  // The badge sits at the middle of the interface camera's view, drawn over the column.
  EXPECT_TRUE(frontendtest::SameHue(both.AtScreen(kW / 2.0f, kH / 2.0f), kPurple));
  EXPECT_FALSE(frontendtest::SameHue(worldOnly.AtScreen(kW / 2.0f, kH / 2.0f), kPurple));
}

TEST_F(SceneRendererTest, NoCameraDrawsBlack) {
  AddPlainColumn(*rt, {0, 0, 0}, 1, kOrange);
  frontend::Image image = Shot();
  EXPECT_EQ(image.At(kW / 2, kH / 2), (Rgb{0, 0, 0}));
}

}  // namespace
