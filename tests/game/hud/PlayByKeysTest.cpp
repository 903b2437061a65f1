// The game by keys alone, as a player without a pointer plays it: Tab and the arrows move a
// ring over what is drawn, Enter presses it, the number row arms unit types, the arrows move a
// column cursor over the battlefield, S starts. Keys go in through the host's input, as the
// front end's key table puts them there; nothing of the game is called to act.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/hud/PopupGameEnd.h"
#include "platform/host/Camera.h"
#include "platform/widgets/UIInput.h"
#include "support/BattleByTaps.h"

namespace {

using host::Key;

class PlayByKeysTest : public testsupport::BattleByTapsTest {
 protected:
  void Press(Key key, int frames = 3) {
    driver->PressKey(key);
    driver->StepFrames(frames);
  }
  // The path below "UIRoot/" of the control the ring is on; "" when no ring shows.
  std::string Ring() {
    const host::SceneObject* o = widgets::FocusRingTarget(*rt);
    if (!o) return "";
    std::string path = o->Path();
    const std::string root = "UIRoot/";
    return path.rfind(root, 0) == 0 ? path.substr(root.size()) : path;
  }
  // Tab from the first control round to it again: the order the ring takes.
  std::vector<std::string> TabRound() {
    std::vector<std::string> seen;
    Press(Key::Next);
    const std::string first = Ring();
    if (first.empty()) return seen;
    seen.push_back(first);
    for (int i = 0; i < 30; ++i) {
      Press(Key::Next);
      if (Ring() == first) break;
      seen.push_back(Ring());
    }
    return seen;
  }
  // Where a column is drawn (the player sees the cursor there).
  host::Vec2 Drawn(int column) {
    host::Vec3 p = rt->MainCamera()->WorldToScreen(Battle().GetColumnPosition(column));
    return {p.x, p.y};
  }
  // Arrows toward `column`, as a player steers the cursor watching it; false if it never gets there.
  bool SteerTo(int column) {
    for (int i = 0; i < 40 && Battle().FieldCursor() != column; ++i) {
      const host::Vec2 d = Drawn(column) - Drawn(Battle().FieldCursor());
      Press(std::abs(d.x) > std::abs(d.y) ? (d.x > 0 ? Key::Right : Key::Left)
                                          : (d.y > 0 ? Key::Up : Key::Down));
    }
    return Battle().FieldCursor() == column;
  }
};

// Each screen and popup as shipped: the ring goes round its controls in reading order and
// never leaves a popup for what lies under it.
TEST_F(PlayByKeysTest, TabGoesRoundEachScreenAndPopupInReadingOrder) {
  const std::string game = "ScreenContainer/Game/", icons = game + "SpawnUnitGrp/UnitIcons/";
  const std::string pause = "PopupContainer/PopupPause/Buttons/", settings = "PopupContainer/PopupSettings/";
  const std::string end = "PopupContainer/PopupGameEnd/";
  struct Case {
    const char* what;
    std::function<void()> open;  // by taps or keys, leaving no ring shown
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {"the battle screen in placement",
       [] {},
       {game + "PauseBtn", game + "LevelsBtn", game + "SettingsBtn", game + "FieldFocus", game + "SpeedBtn",
        game + "StartBtn", icons + "0", icons + "1"}},
      {"the pause menu",
       [&] { Press(Key::Escape, 12); },
       {pause + "ResumeBtn", pause + "PlayAgainBtn", pause + "LevelsBtn", pause + "SettingsBtn",
        pause + "QuitBtn"}},
      {"the settings",
       [&] { TapFrames(game + "SettingsBtn"); },
       {settings + "CloseBtn", settings + "Sound/Btn", settings + "Volume/DownBtn", settings + "Volume/UpBtn",
        settings + "FullScreen/Btn", settings + "Language/Btn", settings + "Speed/Btn", settings + "Keys/Btn",
        settings + "Contrast/Btn", settings + "ResetBtn"}},
      {"the unit card",
       [&] {
         Tap(icons + "0");
         Tap(icons + "0");
       },
       {"PopupContainer/PopupUnitInfo/CloseBtn"}},
      {"the end popup after a win",
       [&] {
         StartOn(0);
         ASSERT_TRUE(PlaceAll({{"Archer", 15}, {"Swordsman", 16}}));
         Tap(game + "StartBtn");
         ASSERT_TRUE(driver->RunUntil([&] { return Ui(end) != nullptr; }, 300));
         driver->RunFor(1);
       },
       {end + "PlayAgainBtn", end + "NextBtn"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartOn(1);
    c.open();
    ASSERT_EQ(Ring(), "") << "no ring before a key";
    std::vector<std::string> seen;
    for (size_t i = 0; i <= c.order.size(); ++i) {
      Press(Key::Next);
      seen.push_back(Ring());
    }
    std::vector<std::string> expected = c.order;
    if (!expected.empty()) expected.push_back(expected.front());  // round again
    EXPECT_EQ(seen, expected);
    // Shift+Tab goes back the same way.
    Press(Key::Previous);
    EXPECT_EQ(Ring(), c.order.empty() ? "" : c.order.back());
  }
}

// Level 2 from its first frame to the result with no pointer at all: the number row arms the
// swordsman, Tab reaches the battlefield, the arrows steer the cursor to each column and Enter
// places there, S starts, and the end popup takes the ring.
TEST_F(PlayByKeysTest, LevelTwoIsWonByKeysFromTheFirstFrameToTheResult) {
  StartOn(1);
  game::GameManager& gm = Battle();
  Press(Key::Digit2);  // the second type while placing
  EXPECT_EQ(gm.spawningUnit, 1);
  Press(Key::Digit1);
  ASSERT_EQ(gm.spawningUnit, 0);
  for (int i = 0; i < 10 && Ring() != "ScreenContainer/Game/FieldFocus"; ++i) Press(Key::Next);
  ASSERT_EQ(Ring(), "ScreenContainer/Game/FieldFocus");
  ASSERT_GE(gm.FieldCursor(), 0) << "the cursor shows with the field's focus";
  for (int column : {34, 16, 17, 35}) {
    ASSERT_TRUE(SteerTo(column)) << column;
    Press(Key::Activate);
  }
  EXPECT_EQ(Fielded(), (std::vector<std::pair<std::string, int>>{
                           {"Swordsman", 34}, {"Swordsman", 16}, {"Swordsman", 17}, {"Swordsman", 35}}));
  ASSERT_TRUE(StartEnabled());
  Press(Key::Start);
  ASSERT_TRUE(gm.Started());
  EXPECT_EQ(gm.FieldCursor(), -1) << "the cursor goes with the placement";
  ASSERT_TRUE(driver->RunUntil([&] { return Ui(kEndPopup) != nullptr; }, 300));
  driver->RunFor(1);
  EXPECT_TRUE(gm.Won());
  Press(Key::Next);
  EXPECT_EQ(Ring().rfind(kEndPopup, 0), 0u) << Ring();
}

// Enter and Space press the ring's control as a tap would; a popup gives the ring back where
// it was; a pointer hides it; without it Space is the fog's; Delete and S act as their buttons.
TEST_F(PlayByKeysTest, KeysPressWhatTheRingIsOnAsATapWould) {
  StartOn(1);
  const std::string game = "ScreenContainer/Game/";
  // Space without a ring: the fog, as ever.
  const bool fog = rt->Settings().fog;
  Press(Key::Space);
  EXPECT_NE(rt->Settings().fog, fog);
  Press(Key::Next);
  ASSERT_EQ(Ring(), game + "PauseBtn");
  Press(Key::Activate, 12);
  ASSERT_NE(Ui(kPause), nullptr) << "Enter on the pause button opens the menu";
  EXPECT_EQ(Ring(), std::string(kPause) + "/Buttons/ResumeBtn") << "the menu takes the ring";
  Press(Key::Escape, 12);
  EXPECT_NE(Ui(kPause), nullptr) << "the back key still does nothing over a popup";
  const bool fogBefore = rt->Settings().fog;
  Press(Key::Space, 30);
  EXPECT_EQ(Ui(kPause), nullptr) << "Space pressed Resume";
  EXPECT_EQ(rt->Settings().fog, fogBefore) << "and left the fog alone";
  EXPECT_EQ(Ring(), game + "PauseBtn") << "the ring is back where it was";
  // Arrows: down from the pause button to the nearest control below it.
  Press(Key::Down);
  EXPECT_NE(Ring(), game + "PauseBtn");
  // A disabled Start says what it waits for, as a tapped one does; S is Start.
  Press(Key::Digit1);
  const auto placedBefore = Fielded().size();
  Press(Key::Start);
  EXPECT_FALSE(Battle().Started());
  // Place one and take it back with Delete.
  for (int i = 0; i < 10 && Ring() != game + "FieldFocus"; ++i) Press(Key::Next);
  Press(Key::Activate);
  ASSERT_EQ(Fielded().size(), placedBefore + 1);
  const int money = Battle().money;
  Press(Key::Recall);
  EXPECT_EQ(Fielded().size(), placedBefore);
  EXPECT_GT(Battle().money, money);
  // A pointer user never sees a ring.
  driver->Tap({5, 5});
  driver->StepFrames(2);
  EXPECT_EQ(Ring(), "");
  EXPECT_EQ(Battle().FieldCursor(), -1);
}

}  // namespace
