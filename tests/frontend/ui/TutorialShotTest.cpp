// The tutorial as a new player sees it, in landscape and portrait: the shipped game followed by
// taps inside the hole up to three steps, each drawn offscreen and kept for a person to look at,
// and checked where a player would look: the hand's target as bright as without the dark layer,
// the field around it darkened.
#include "frontend/support/FrontendTest.h"
#include "frontend/window/Offscreen.h"
#include "game/tutorial/NewPlayerFixture.h"

namespace {

class TutorialShotTest : public tutorialtest::NewPlayerTest {
 protected:
  void SetUp() override {
    frontendtest::UseHeadlessSdl();
    NewPlayerTest::SetUp();
  }
  void Keep(const frontend::OffscreenCanvas& canvas, const std::string& name) {
    const char* dirEnv = std::getenv("SKIRMISH_SHOT_DIR");
    std::filesystem::path out = dirEnv ? std::filesystem::path(dirEnv) : dir.Path();
    std::filesystem::create_directories(out);
    std::string error;
    EXPECT_TRUE(canvas.SavePng(out / (name + ".png"), &error)) << error;
  }
};

TEST_F(TutorialShotTest, ThreeStepsInBothOrientations) {
  struct Size {
    int width, height;
    const char* name;
  };
  for (Size size : {Size{1280, 720, "landscape"}, Size{720, 1280, "portrait"}}) {
    SCOPED_TRACE(size.name);
    Shutdown();
    Restart([&] {
      host::RuntimeOptions o = Options();
      o.prefsFile = (dir.Path() / (std::string(size.name) + ".sqlite")).string();  // a new player each time
      return o;
    }());
    Boot(size.width, size.height);
    frontend::OffscreenCanvas canvas(size.width, size.height);
    ASSERT_TRUE(canvas.Ok()) << canvas.Error();
    for (const char* id : {"pick_swordsman", "start", "next_level"}) {
      SCOPED_TRACE(id);
      ASSERT_TRUE(PlayUntil(id));
      ASSERT_TRUE(Overlay().Object().ActiveInHierarchy());
      canvas.Render(*rt);
      Keep(canvas, std::string("tutorial-") + size.name + "-" + id);
      frontend::Image masked = canvas.Pixels();
      Overlay().Object().SetActive(false);
      canvas.Render(*rt);
      frontend::Image plain = canvas.Pixels();
      Overlay().Object().SetActive(true);

      // The target's centre shows through the hole unchanged; a point well outside is dimmed.
      auto at = testsupport::ScreenPointOf(*rt, *Runner()->handTarget);
      ASSERT_TRUE(at);
      EXPECT_EQ(masked.AtScreen(at->x, at->y), plain.AtScreen(at->x, at->y));
      widgets::WorldRect hole = HoleOnScreen();
      float outsideY = hole.max.y + 60 < size.height ? hole.max.y + 60 : hole.min.y - 60;
      frontend::Rgb lit = plain.AtScreen(at->x, outsideY), dim = masked.AtScreen(at->x, outsideY);
      EXPECT_LT(dim.r + dim.g + dim.b, (lit.r + lit.g + lit.b) * 0.6) << "outside the hole is darkened";
    }
  }
}

}  // namespace
