// A level with a battle screen and the tutorial's layer over it, in the game's own pictures, at a
// landscape and a portrait size: the pictures a reviewer looks at, checked where a player would
// look: the lit Start button through the hole, the field darkened round it.
#include "frontend/support/FrontendTest.h"
#include "frontend/support/InterfaceKit.h"
#include "frontend/window/Offscreen.h"
#include "game/battle/GameManager.h"
#include "game/config/ConfigsManager.h"
#include "support/GameFixture.h"
#include "support/InterfaceDriver.h"

namespace {

class InterfaceShowcaseTest : public testsupport::GameFixture<frontendtest::FrontendTest> {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    StartGame(game::kToolStart);
  }
};

TEST_F(InterfaceShowcaseTest, BattleScreenUnderTheTutorialInBothOrientations) {
  struct Size {
    int width, height;
    const char* name;
  };
  for (Size size : {Size{1280, 720, "interface-landscape"}, Size{720, 1280, "interface-portrait"}}) {
    SCOPED_TRACE(size.name);
    driver->SetScreenSize(size.width, size.height);
    rt->LoadScene(2);
    driver->Step();
    host::SceneObject& root = interfacekit::AddInterfaceRoot(*rt);
    interfacekit::SampleHud hud = interfacekit::AddSampleHud(*rt, root, 6, 12, true);
    hud.mask->Object().SetActive(false);
    driver->RunFor(1);

    frontend::OffscreenCanvas canvas(size.width, size.height);
    canvas.Render(*rt);
    Keep(canvas, std::string(size.name) + "-plain");
    frontend::Image plain = canvas.Pixels();
    hud.mask->Object().SetActive(true);
    hud.mask->SetHole(hud.start->GetWorldRect());
    canvas.Render(*rt);
    Keep(canvas, size.name);
    frontend::Image masked = canvas.Pixels();

    // The Start button is on screen, green, and as bright through the hole as without the layer.
    host::Vec2 start = *testsupport::ScreenPointOf(*rt, hud.start->Object());
    ASSERT_GT(start.x, 0);
    ASSERT_LT(start.x, size.width);
    ASSERT_GT(start.y, 0);
    frontend::Rgb button = masked.AtScreen(start.x, start.y - 20);
    EXPECT_GT(button.g, button.r + 40);
    EXPECT_EQ(button, plain.AtScreen(start.x, start.y - 20));
    // The field above the strip is darkened to about a third.
    frontend::Rgb field = plain.At(size.width / 4, size.height / 3),
                  dark = masked.At(size.width / 4, size.height / 3);
    EXPECT_NEAR(dark.g, field.g * 0.35, 4);
    EXPECT_NEAR(dark.b, field.b * 0.35, 4);
    EXPECT_EQ(canvas.LastFrame().interface.textRenders, 0);
    rt->DestroyImmediate(root);
  }
}

}  // namespace
