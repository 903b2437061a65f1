// Keys of the player's own, by taps on the keys popup and a key press, as a player rebinds
// them: the new key works and the old one no longer does, across a restart too; a saved text
// that does not read leaves the default keys and says so. Keys go in as SDL's key events
// through the event mapper, as the window feeds them.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "frontend/window/EventMapper.h"
#include "game/hud/PopupKeys.h"
#include "platform/host/KeyBindings.h"
#include "platform/host/Log.h"
#include "platform/widgets/Label.h"
#include "support/BattleByTaps.h"

namespace {

class RemapKeysTest : public testsupport::BattleByTapsTest {
 protected:
  static constexpr const char* kKeys = "PopupContainer/PopupKeys/";

  // As the window does once it is open: the key table's defaults, for the popup to show.
  void Opened() { frontend::EventMapper::Publish(rt->InputEvents().Bindings()); }
  void Key(SDL_Keycode sym, int frames = 3) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    mapper.Feed(e, rt->InputEvents());
    driver->StepFrames(frames);
  }
  std::string Shown(const std::string& path) {
    const host::SceneObject* o = Ui(path);
    const widgets::Label* l = o ? o->GetComponent<widgets::Label>() : nullptr;
    return l ? l->Shown() : "(none)";
  }
  // The settings by the gear, then their Keys row.
  void OpenKeys() {
    ASSERT_TRUE(TapFrames("ScreenContainer/Game/SettingsBtn"));
    ASSERT_TRUE(TapFrames("PopupContainer/PopupSettings/Keys/Btn"));
    ASSERT_NE(Ui("PopupContainer/PopupKeys"), nullptr);
  }
  void CloseAll() {
    TapFrames(std::string(kKeys) + "CloseBtn");
    TapFrames("PopupContainer/PopupSettings/CloseBtn");
    driver->RunFor(0.5);
    ASSERT_EQ(Ui("PopupContainer/PopupSettings"), nullptr);
  }
  // One swordsman placed by taps, then a key: whether it took the unit back.
  bool Recalls(SDL_Keycode sym) {
    const size_t before = Fielded().size();
    if (!Place("Swordsman", 34)) return false;
    EXPECT_EQ(Fielded().size(), before + 1);
    Key(sym, 6);
    const bool recalled = Fielded().size() == before;
    if (!recalled) TapFrames("ScreenContainer/Game/DelBtn");
    return recalled;
  }

  frontend::EventMapper mapper;
};

TEST_F(RemapKeysTest, ARebindingByTapsAndAKeyWorksAndIsKeptAcrossARestart) {
  StartOn(1);
  Opened();
  ASSERT_TRUE(Recalls(SDLK_DELETE)) << "Delete recalls by default";
  OpenKeys();
  const std::string recall = std::string(kKeys) + "Rows/Recall/";
  EXPECT_EQ(Shown(recall + "Action"), "Recall unit");
  EXPECT_EQ(Shown(recall + "Key/Label"), "Delete / Backspace");
  EXPECT_EQ(Shown(recall + "Pad"), "X");

  // A key another action has is refused, and says whose it is.
  ASSERT_TRUE(TapFrames(recall + "Key"));
  EXPECT_EQ(Shown(std::string(kKeys) + "Status"), "Press a key for Recall unit (Escape cancels)");
  Key(SDLK_s);
  EXPECT_EQ(Shown(std::string(kKeys) + "Status"), "S is already Start battle");
  EXPECT_EQ(Shown(recall + "Key/Label"), "Delete / Backspace");
  // Escape lets the wait go and leaves the popup open.
  ASSERT_TRUE(TapFrames(recall + "Key"));
  Key(SDLK_ESCAPE, 12);
  ASSERT_NE(Ui("PopupContainer/PopupKeys"), nullptr);
  EXPECT_EQ(Shown(recall + "Key/Label"), "Delete / Backspace");
  // A free key is taken.
  ASSERT_TRUE(TapFrames(recall + "Key"));
  Key(SDLK_r);
  EXPECT_EQ(Shown(recall + "Key/Label"), "R");
  EXPECT_EQ(Shown(std::string(kKeys) + "Status"), "R is now Recall unit");
  CloseAll();
  EXPECT_TRUE(Recalls(SDLK_r)) << "the new key";
  EXPECT_FALSE(Recalls(SDLK_DELETE)) << "the old one no more";

  RestartGame();
  Opened();
  EXPECT_TRUE(Recalls(SDLK_r)) << "kept across a restart";
  EXPECT_FALSE(Recalls(SDLK_DELETE));

  // Default brings the table's keys back, and that is kept too.
  OpenKeys();
  ASSERT_TRUE(TapFrames(std::string(kKeys) + "DefaultBtn"));
  EXPECT_EQ(Shown(recall + "Key/Label"), "Delete / Backspace");
  CloseAll();
  EXPECT_TRUE(Recalls(SDLK_DELETE));
  RestartGame();
  Opened();
  EXPECT_TRUE(Recalls(SDLK_DELETE));
  EXPECT_FALSE(Recalls(SDLK_r));
}

TEST_F(RemapKeysTest, ASavedTextThatDoesNotReadLeavesTheDefaultKeys) {
  rt->Prefs().SetString(host::KeyBindings::PREF_KEY, "Recall=R\nRecall=T");
  host::LogCapture log;
  StartOn(1);
  Opened();
  EXPECT_TRUE(
      log.Contains("the saved keys do not read (Recall is given twice): playing with the default keys"));
  EXPECT_TRUE(Recalls(SDLK_DELETE));
  EXPECT_FALSE(Recalls(SDLK_r));
}

}  // namespace
