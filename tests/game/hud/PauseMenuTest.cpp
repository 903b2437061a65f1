// The back key (Escape) and the pause button open the pause menu on the battle screen, in
// placement and in the battle. The level stands still behind it — game time, units, routines —
// and goes on exactly where it was: a battle paused halfway ends as the same battle unpaused.
// With a popup open the back key does nothing. Settings open over the menu; Quit closes the
// game where the platform lets it, and is left out where it does not.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "game/config/ConfigsManager.h"
#include "support/BattleByTaps.h"

namespace {

class PauseMenuTest : public testsupport::BattleByTapsTest {
 protected:
  const std::vector<std::pair<std::string, int>> kArmy = {{"Archer", 15}, {"Swordsman", 16}};

  bool PauseShown() { return Ui(kPause) != nullptr; }
  void Escape() {
    driver->PressKey(host::Key::Escape);
    driver->StepFrames(12);
  }
  // Where every unit stands and how it fares, to tell that nothing moved.
  std::vector<std::tuple<std::string, host::Vec3, int>> Field() {
    std::vector<std::tuple<std::string, host::Vec3, int>> out;
    for (game::Unit* u : Battle().UnitsInScene())
      out.emplace_back(u->unitName, u->Object().Position(), u->hp);
    return out;
  }
  struct Outcome {
    bool won;
    int turn;
    double endedAt;  // game time when the battle was decided
  };
  // Level 1 with kArmy, started; paused by Escape or the pause button after `pauseAt` seconds (none: < 0),
  // held for 10 s of frames, resumed by a tap; played to its end.
  Outcome Play(double pauseAt, bool byButton = false) {
    StartOn(0);
    EXPECT_TRUE(PlaceAll(kArmy));
    EXPECT_TRUE(Tap("ScreenContainer/Game/StartBtn"));
    if (pauseAt >= 0) {
      driver->RunFor(pauseAt);
      if (byButton)
        TapFrames("ScreenContainer/Game/PauseBtn");
      else
        Escape();
      EXPECT_TRUE(PauseShown());
      const double time = rt->GetTime().time;
      const auto field = Field();
      driver->StepFrames(600);
      EXPECT_EQ(rt->GetTime().time, time) << "the battle's clock stops";
      EXPECT_EQ(Field(), field) << "nothing moves";
      EXPECT_TRUE(TapFrames(std::string(kPause) + "/Buttons/ResumeBtn"));
      EXPECT_FALSE(PauseShown());
    }
    EXPECT_TRUE(driver->RunUntil([&] { return Battle().Over(); }, 300));
    return {Battle().Won(), Battle().turn, rt->GetTime().time};
  }
};

TEST_F(PauseMenuTest, APausedBattleGoesOnAsIfNeverPaused) {
  const Outcome plain = Play(-1);
  struct Case {
    const char* what;
    double at;
    bool byButton;
  };
  const Case cases[] = {
      {"Escape just after Start", 0.05, false},
      {"Escape halfway", 6.3, false},
      {"the pause button halfway", 9.1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome paused = Play(c.at, c.byButton);
    EXPECT_EQ(paused.won, plain.won);
    EXPECT_EQ(paused.turn, plain.turn);
    // Each run boots a new runtime, and held frames add no game time.
    EXPECT_DOUBLE_EQ(paused.endedAt, plain.endedAt);
  }
}

TEST_F(PauseMenuTest, EscapeInPlacementPausesAndResumeGivesTheFieldBack) {
  StartOn(0);
  ASSERT_TRUE(Place("Archer", 15));
  const int armed = Battle().spawningUnit;
  Escape();
  ASSERT_TRUE(PauseShown());
  const double time = rt->GetTime().time;
  // The menu's backdrop takes the taps: the icons below arm nothing.
  ASSERT_TRUE(TapFrames("ScreenContainer/Game/SpawnUnitGrp/UnitIcons/0"));
  EXPECT_EQ(Battle().spawningUnit, armed);
  EXPECT_EQ(rt->GetTime().time, time);
  ASSERT_TRUE(TapFrames(std::string(kPause) + "/Buttons/ResumeBtn"));
  EXPECT_FALSE(PauseShown());
  driver->RunFor(0.3);  // the menu has faded out
  ASSERT_TRUE(Place("Swordsman", 16));
  EXPECT_EQ(Fielded(), kArmy);
  EXPECT_TRUE(StartEnabled());
}

TEST_F(PauseMenuTest, EscapeWithAPopupOpenDoesNothing) {
  StartOn(0);
  struct Case {
    const char* what;
    std::function<void()> open;
    const char* popup;
  };
  const Case cases[] = {
      {"the settings", [&] { ASSERT_TRUE(Tap("ScreenContainer/Game/SettingsBtn")); }, "PopupSettings"},
      {"the pause menu itself", [&] { Escape(); }, "PopupPause"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.open();
    ASSERT_EQ(game::GUIManager::instance->activedPopupCount, 1);
    Escape();
    EXPECT_EQ(game::GUIManager::instance->activedPopupCount, 1);
    EXPECT_NE(Ui(std::string("PopupContainer/") + c.popup), nullptr);
    game::GUIManager::instance->ClearPopups(false);
    driver->StepFrames(2);
    EXPECT_FALSE(rt->SceneHeld()) << "a menu cleared away lets the level go on";
  }
}

TEST_F(PauseMenuTest, SettingsOpenOverTheMenuAndCloseBackToIt) {
  StartOn(0);
  Escape();
  ASSERT_TRUE(TapFrames(std::string(kPause) + "/Buttons/SettingsBtn"));
  ASSERT_NE(Ui("PopupContainer/PopupSettings"), nullptr);
  ASSERT_TRUE(TapFrames("PopupContainer/PopupSettings/CloseBtn"));
  driver->StepFrames(30);  // the fade-out, in real time while the level is held
  EXPECT_EQ(Ui("PopupContainer/PopupSettings"), nullptr) << "gone, not lingering over the menu";
  ASSERT_TRUE(PauseShown());
  ASSERT_TRUE(TapFrames(std::string(kPause) + "/Buttons/ResumeBtn"));
  EXPECT_FALSE(PauseShown());
  EXPECT_FALSE(rt->SceneHeld());
}

TEST_F(PauseMenuTest, QuitClosesTheGameWhereThePlatformCanQuit) {
  for (bool canQuit : {true, false}) {
    SCOPED_TRACE(canQuit ? "desktop" : "a browser page");
    StartOn(0);
    rt->Settings().canQuit = canQuit;
    Escape();
    host::SceneObject* quit = Ui(std::string(kPause) + "/Buttons/QuitBtn");
    ASSERT_EQ(quit != nullptr, canQuit);
    auto y = [&](const char* b) { return Ui(std::string(kPause) + "/Buttons/" + b)->Position().y; };
    const float resume = y("ResumeBtn"), settings = y("SettingsBtn");
    if (!canQuit) {
      EXPECT_NEAR((resume + settings) / 2, Ui(std::string(kPause) + "/Window")->Position().y, 1)
          << "the three buttons stay centred in the window";
      EXPECT_FALSE(rt->QuitRequested());
      continue;
    }
    ASSERT_TRUE(TapFrames(std::string(kPause) + "/Buttons/QuitBtn"));
    EXPECT_TRUE(rt->QuitRequested());
  }
}

}  // namespace
