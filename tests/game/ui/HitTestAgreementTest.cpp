// The interface's hit test (what a tap on a button presses) and the battle input's (whether a
// press belongs to the interface, so it places nothing) must agree everywhere on screen: where
// they differ, a tap either presses a button and places a unit, or falls between the two.
#include <fmt/core.h>
#include <gtest/gtest.h>

#include "game/hud/PopupUnitInfoArgs.h"
#include "game/ui/PopupNames.h"
#include "platform/widgets/UIInput.h"
#include "support/ShippedGame.h"

namespace {

class HitTestAgreementTest : public testsupport::ShippedGameTest {
 protected:
  void SetUp() override {
    tutorialDone = true;
    ShippedGameTest::SetUp();
  }

  // Every point of a grid over the screen, the pointer moved there without a press.
  void ExpectAgreement(const std::string& what, int width, int height) {
    int disagree = 0;
    for (int y = 4; y < height; y += 16)
      for (int x = 4; x < width; x += 16) {
        const host::Vec2 p{static_cast<float>(x), static_cast<float>(y)};
        driver->MovePointer(p);
        driver->Step();
        const bool interface = widgets::HitTest(*rt, p) != nullptr;
        const bool battle = game::GUIManager::instance->CheckUIRaycast();
        if (interface != battle && ++disagree <= 5)
          ADD_FAILURE() << what << " at (" << x << ", " << y << "): the interface's hit test says "
                        << interface << ", the battle input's " << battle;
      }
    EXPECT_EQ(disagree, 0) << what;
  }
};

TEST_F(HitTestAgreementTest, OverTheBattleScreenAndEachPopupAtBothShapes) {
  struct Shape {
    int width, height;
  };
  for (Shape shape : {Shape{1280, 720}, Shape{720, 1280}}) {
    driver->SetScreenSize(shape.width, shape.height);
    driver->RunFor(0.3);
    const std::string size = fmt::format("{}x{}", shape.width, shape.height);
    ExpectAgreement("battle screen " + size, shape.width, shape.height);
    const std::vector<std::pair<std::string, game::PopupArgs>> popups{
        {game::POPUP_SETTINGS, {}},
        {game::POPUP_UNIT_INFO, game::UnitInfoArgs("Swordsman")},
        {game::POPUP_GAME_END, {game::PopupArg(true)}},
        {game::POPUP_GAME_END, {game::PopupArg(false)}},
        {game::POPUP_LOADING, {}},
    };
    for (const auto& [name, args] : popups) {
      ASSERT_TRUE(game::GUIManager::instance->CreatePopupOfClass(name, args)) << name;
      driver->RunFor(0.5);  // faded in
      ExpectAgreement(name + " " + size, shape.width, shape.height);
      game::GUIManager::instance->ClearPopups(true);
      driver->RunFor(0.5);
    }
  }
}

}  // namespace
