// The game as a player starts it, headless: the shipped resources, the boot scene with the
// level manager and the interface root, and the level the saved progress names (level 1 in a
// fresh store), on a 1280×720 screen. Player-flow tests drive it by taps on what is drawn.
#pragma once

#include <gtest/gtest.h>

#include "game/battle/GameManager.h"
#include "game/config/ConfigsManager.h"
#include "game/config/GameData.h"
#include "game/ui/GUIManager.h"
#include "platform/widgets/Localization.h"
#include "platform/widgets/LocalizationTable.h"
#include "support/GameFixture.h"
#include "support/InterfaceDriver.h"

namespace testsupport {

class ShippedGameTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    language_.Load("en");
    widgets::Localization::Install(&language_);
    if (tutorialDone) {
      // A player who has been through the tutorial before: the first level without the guide.
      game::GameData seen;
      seen.tutorial = 1 << 20;
      rt->Prefs().SetString(game::GameData::KEY, seen.ToSavedText());
    }
    Boot();
  }
  void TearDown() override {
    Shutdown();
    widgets::Localization::Install(nullptr);
    GameTest::TearDown();
  }

  // Starts the game in the current runtime and runs until the first level is placeable.
  void Boot(int width = 1280, int height = 720) {
    driver->SetScreenSize(width, height);
    StartGame(gameStart);
    ASSERT_TRUE(WaitForLevel()) << "no level became placeable";
  }
  // Ends this run of the game (a quit as far as the objects can tell), keeping the store.
  void Shutdown() {
    if (auto* m = game::GUIManager::instance.Get()) rt->DestroyImmediate(m->Object());
    game::ConfigsManager::ClearAll();
  }
  // A new process on the same preference store, booted again.
  void RestartGame() {
    Shutdown();
    Restart(Options());
    Boot();
  }

  // Steps until a battle controller has announced its level; false after 10 s of game time.
  bool WaitForLevel() {
    return driver->RunUntil(
        [] {
          return game::GameManager::instance && game::GameManager::instance->Started() == false &&
                 !game::GameManager::instance->unitNames.empty();
        },
        10);
  }
  // Set by a fixture before SetUp: start with the tutorial behind the player.
  bool tutorialDone = false;
  // What the boot scene holds; a fixture may add the advertising wrapper before a (re)start.
  game::GameStart gameStart = kPlayerStart;

  game::GameManager& Battle() { return *game::GameManager::instance; }
  host::SceneObject* Ui(std::string_view path) {
    return rt->Find(std::string("UIRoot/") + std::string(path));
  }
  // Taps the interface object at "UIRoot/" + path and lets 0.2 s pass (tweens settle).
  bool Tap(std::string_view path) {
    bool drawn = TapObject(*driver, std::string("UIRoot/") + std::string(path));
    driver->RunFor(0.2);
    return drawn;
  }

 private:
  widgets::LocalizationTable language_;
};

}  // namespace testsupport
