// What a new player sees while the tutorial talks, at both sizes, played by taps: the caption
// never stands over a unit, a camera step keeps every enemy on screen, and the welcome waits
// for the player's tap.
#include <gtest/gtest.h>

#include "game/tutorial/NewPlayerFixture.h"
#include "game/tutorial/TutorialView.h"
#include "game/units/Unit.h"

namespace tutorialtest {
namespace {

// Boots the tutorial at one screen size per parameter and checks it from the player's side. One
// test walks the script step by step, letting each step settle, comparing unit positions with the
// caption and the screen edges, then tapping where the step wants a tap. The other leaves the
// first step alone and then taps its caption. Both follow progress through Position(), the index
// of the current step.
class NewPlayerViewTest : public NewPlayerTest, public testing::WithParamInterface<host::ScreenSize> {
 protected:
  // The base set-up comes first; its runtime is then shut down and restarted so that Boot can use
  // this parameter's size.
  void SetUp() override {
    NewPlayerTest::SetUp();
    Shutdown();
    Restart(Options());
    Boot(GetParam().width, GetParam().height);
  }
  // Each unit's feet and the top of its health bar, on screen.
  std::vector<host::Vec3> UnitPoints() const {
    std::vector<host::Vec3> out;
    const host::Camera* cam = rt->MainCamera();
    for (game::Unit* u : game::GameManager::instance->UnitsInScene()) {
      out.push_back(cam->WorldToScreen(u->Object().Position()));
      out.push_back(cam->WorldToScreen(u->Object().Position() + host::Vec3{0, 1.3f, 0}));
    }
    return out;
  }
  void ExpectCaptionClearOfTheUnits(const std::string& when) {
    host::SceneObject* caption = rt->Find("Tutorial/Caption");
    // A step without a caption object has nothing to cover a unit, so the check passes.
    if (!caption) return;
    // The caption is projected by the interface camera and the units by the main one; they are
    // comparable only as screen points.
    widgets::WorldRect at = game::DrawnRect(*caption, *testsupport::InterfaceCamera(*rt));
    for (host::Vec3 p : UnitPoints())
      EXPECT_FALSE(at.Contains(p)) << when << ": the caption covers a unit at " << p.x << ", " << p.y;
  }
  void ExpectEnemiesOnScreen(const std::string& when) {
    const host::Camera* cam = rt->MainCamera();
    const host::ScreenSize& screen = rt->Screen();
    for (game::Unit* u : game::GameManager::instance->UnitsInScene()) {
      if (u->team != game::TeamEnum::Enemy) continue;
      // Feet and health bar top must both be inside, so an enemy cut off by an edge fails too.
      for (float up : {0.0f, 1.3f}) {
        host::Vec3 p = cam->WorldToScreen(u->Object().Position() + host::Vec3{0, up, 0});
        EXPECT_TRUE(p.x >= 0 && p.x <= static_cast<float>(screen.width) && p.y >= 0 &&
                    p.y <= static_cast<float>(screen.height))
            << when << ": an enemy is off screen at " << p.x << ", " << p.y;
      }
    }
  }
};

TEST_P(NewPlayerViewTest, TheCaptionStandsClearOfTheUnitsAndCameraStepsKeepTheEnemiesInView) {
  const double settle = 0.3 + game::TutorialManager::CAPTION_SETTLE + 0.2;
  // The guard ends a script that never finishes; the final position check then fails.
  for (int guard = 0; guard < 40 && Position() < StepCount(); ++guard) {
    const int at = Position();
    const game::TutorialStepConfig& s = Script().steps[static_cast<size_t>(at)];
    SCOPED_TRACE(s.id);
    driver->RunFor(settle);
    // The step ended while settling, so its expectations no longer match what is on screen.
    if (Position() != at) continue;
    if (!s.target.empty()) ExpectEnemiesOnScreen(s.id);
    if (!s.text.empty()) ExpectCaptionClearOfTheUnits(s.id);
    // The battle: looked at every half second while it runs.
    for (int i = 0; s.ui && !s.hand && Position() == at && i < 240; ++i) {
      // At most 240 looks of 0.5 s, so 120 s of battle.
      driver->RunFor(0.5);
      // The step may have ended during that half second.
      if (Position() == at) ExpectCaptionClearOfTheUnits(s.id + " at " + std::to_string(rt->GetTime().time));
    }
    if (WaitsForATap(s)) TapWhereTheHandPoints(s);
    // A fatal assertion inside a helper returns only from the helper, so the test has to stop
    // itself here.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(driver->RunUntil([&] { return Position() != at; }, 120)) << "the step did not finish";
  }
  EXPECT_EQ(Position(), StepCount());
}

TEST_P(NewPlayerViewTest, TheWelcomeWaitsForATapOnItsCaption) {
  ASSERT_EQ(Position(), 0);
  const game::TutorialStepConfig& welcome = Script().steps.front();
  ASSERT_FALSE(welcome.text.empty());
  driver->RunFor(20);
  EXPECT_EQ(Position(), 0) << "the welcome went on by itself";
  host::SceneObject* hint = rt->Find("Tutorial/Caption/Hint");
  EXPECT_TRUE(hint && hint->ActiveInHierarchy()) << "nothing says to tap";
  ASSERT_TRUE(testsupport::TapObject(*driver, "Tutorial/Caption"));
  driver->Step();
  EXPECT_EQ(Position(), 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, NewPlayerViewTest,
                         testing::Values(host::ScreenSize{1280, 720}, host::ScreenSize{720, 1280}),
                         [](const testing::TestParamInfo<host::ScreenSize>& info) {
                           // Gives names such as 1280x720; test names allow no spaces or
                           // punctuation.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace tutorialtest
