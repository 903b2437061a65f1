// The game by a gamepad alone: SDL's controller events go through the event mapper into the
// host's input, as the window feeds them; nothing of the game is called to act. Back moves the
// ring on, the d-pad and the stick steer, A presses, Y starts, the shoulders set the speed.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "frontend/window/EventMapper.h"
#include "game/battle/BattleSpeed.h"
#include "platform/host/Camera.h"
#include "platform/widgets/UIInput.h"
#include "support/BattleByTaps.h"

namespace {

class PlayByPadTest : public testsupport::BattleByTapsTest {
 protected:
  PlayByPadTest() { gameStart.battleSpeed = true; }  // the player's speed, as the windowed game has it
  void Feed(const SDL_Event& e) { mapper.Feed(e, rt->InputEvents()); }
  // A button pressed and let go, then a few frames.
  void Press(Uint8 button, int frames = 3) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = button;
    e.cbutton.timestamp = now;
    Feed(e);
    e.type = SDL_CONTROLLERBUTTONUP;
    Feed(e);
    Frames(frames);
  }
  // The left stick pushed one way and let go.
  void Push(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    e.caxis.timestamp = now;
    Feed(e);
    e.caxis.value = 0;
    Feed(e);
    Frames(3);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      now += 16;
      mapper.Tick(now, rt->InputEvents());
      driver->StepFrames(1);
    }
  }
  std::string Ring() {
    const host::SceneObject* o = widgets::FocusRingTarget(*rt);
    if (!o) return "";
    const std::string path = o->Path(), root = "UIRoot/";
    return path.rfind(root, 0) == 0 ? path.substr(root.size()) : path;
  }
  bool NextUntil(const std::string& path) {
    for (int i = 0; i < 12 && Ring() != path; ++i) Press(SDL_CONTROLLER_BUTTON_BACK);
    return Ring() == path;
  }
  host::Vec2 Drawn(int column) {
    host::Vec3 p = rt->MainCamera()->WorldToScreen(Battle().GetColumnPosition(column));
    return {p.x, p.y};
  }
  // Toward `column` as a player steers watching the cursor: the d-pad, or the stick.
  bool SteerTo(int column, bool stick) {
    for (int i = 0; i < 40 && Battle().FieldCursor() != column; ++i) {
      const host::Vec2 d = Drawn(column) - Drawn(Battle().FieldCursor());
      const bool across = std::abs(d.x) > std::abs(d.y);
      if (stick)
        Push(across ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY,
             static_cast<Sint16>(across ? (d.x > 0 ? 30000 : -30000) : (d.y > 0 ? -30000 : 30000)));
      else
        Press(across ? (d.x > 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT)
                     : (d.y > 0 ? SDL_CONTROLLER_BUTTON_DPAD_UP : SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    }
    return Battle().FieldCursor() == column;
  }

  frontend::EventMapper mapper;
  Uint32 now = 1000;
};

// Level 2 from its first frame to the result: Start opens the pause menu and A on Resume
// closes it, A arms the swordsman's icon, the ring reaches the battlefield, the d-pad and the
// stick steer the cursor and A places, Y starts, the shoulders change the speed in the battle,
// and the end popup takes the ring.
TEST_F(PlayByPadTest, LevelTwoIsWonByAGamepadFromTheFirstFrameToTheResult) {
  StartOn(1);
  game::GameManager& gm = Battle();
  const std::string game = "ScreenContainer/Game/";
  Press(SDL_CONTROLLER_BUTTON_START, 12);
  ASSERT_NE(Ui(kPause), nullptr) << "Start opens the pause menu";
  ASSERT_TRUE(NextUntil(std::string(kPause) + "/Buttons/ResumeBtn"));
  Press(SDL_CONTROLLER_BUTTON_A, 30);
  ASSERT_EQ(Ui(kPause), nullptr) << "A pressed Resume";

  ASSERT_TRUE(NextUntil(std::string(kIcons) + "1"));
  Press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(gm.spawningUnit, 1) << "A on the second icon arms it";
  ASSERT_TRUE(NextUntil(std::string(kIcons) + "0"));
  Press(SDL_CONTROLLER_BUTTON_A);
  ASSERT_EQ(gm.spawningUnit, 0);
  ASSERT_TRUE(NextUntil(game + "FieldFocus"));
  ASSERT_GE(gm.FieldCursor(), 0);
  bool stick = false;
  for (int column : {34, 16, 17, 35}) {
    ASSERT_TRUE(SteerTo(column, stick)) << column;
    Press(SDL_CONTROLLER_BUTTON_A);
    stick = !stick;
  }
  EXPECT_EQ(Fielded(), (std::vector<std::pair<std::string, int>>{
                           {"Swordsman", 34}, {"Swordsman", 16}, {"Swordsman", 17}, {"Swordsman", 35}}));
  ASSERT_TRUE(StartEnabled());
  Press(SDL_CONTROLLER_BUTTON_Y);
  ASSERT_TRUE(gm.Started()) << "Y starts";

  Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  EXPECT_EQ(game::BattleSpeed::Saved(rt->Prefs()), 1) << "down to 1x, and no lower";
  Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  EXPECT_EQ(game::BattleSpeed::Saved(rt->Prefs()), 2);
  Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  EXPECT_EQ(game::BattleSpeed::Saved(rt->Prefs()), 4) << "up to 4x, and no higher";
  EXPECT_EQ(rt->GetTime().timeScale, 4);

  ASSERT_TRUE(driver->RunUntil([&] { return Ui(kEndPopup) != nullptr; }, 300));
  driver->RunFor(1);
  EXPECT_TRUE(gm.Won());
  Press(SDL_CONTROLLER_BUTTON_BACK);
  EXPECT_EQ(Ring().rfind(kEndPopup, 0), 0u) << Ring();
}

}  // namespace
