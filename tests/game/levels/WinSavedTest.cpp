// A win is kept the moment it is decided. The game as shipped wins level 1 and then stops
// without a quit — at once, while the result shows, or after "Play again" on the won level —
// and the next start offers level 2 every time. A store another program held locked while the
// game started is written again once it is free, so a win later on is kept as well.
#include <gtest/gtest.h>

#include <functional>

#include "game/levels/LevelManager.h"
#include "platform/host/Log.h"
#include "support/ShippedGame.h"
#include "support/StoreLock.h"

namespace {

constexpr const char* kEndPopup = "PopupContainer/PopupGameEnd";

class WinSavedTest : public testsupport::ShippedGameTest {
 protected:
  WinSavedTest() { tutorialDone = true; }

  // Plays the level on the field with an army that wins level 1, until the win is decided.
  void WinLevelOne() {
    game::GameManager& gm = Battle();
    ASSERT_EQ(gm.Level(), 0);
    auto index = [&](const char* type) {
      return static_cast<int>(std::find(gm.unitNames.begin(), gm.unitNames.end(), type) -
                              gm.unitNames.begin());
    };
    ASSERT_NE(gm.SpawnUnit(index("Archer"), 32), nullptr);
    ASSERT_NE(gm.SpawnUnit(index("Swordsman"), 15), nullptr);
    gm.StartGame();
    ASSERT_TRUE(driver->RunUntil([&] { return gm.Over(); }, 180));
    ASSERT_TRUE(gm.Won());
  }
  // A new process on the same store, without a quit before it; the level it starts on.
  int LevelAtNextStart() {
    Shutdown();
    Restart(Options());
    Boot();
    EXPECT_EQ(rt->ActiveSceneIndex(), game::LevelManager::instance->level + 1);
    return game::LevelManager::instance->level;
  }
  // A player back at level 1, the tutorial behind them.
  void StartOverOnLevelOne() {
    game::GameData seen;
    seen.tutorial = 1 << 20;
    rt->Prefs().SetString(game::GameData::KEY, seen.ToSavedText());
    Shutdown();
    Restart(Options());
    Boot();
  }
};

TEST_F(WinSavedTest, AGameStoppedAfterAWinStartsOnTheNextLevel) {
  struct Case {
    const char* what;
    std::function<void()> then;  // after the win is decided, before the game stops
  };
  const Case cases[] = {
      {"stopped the moment the battle is won", [] {}},
      {"stopped while the result shows",
       [&] { ASSERT_TRUE(driver->RunUntil([&] { return Ui(kEndPopup) != nullptr; }, 3)); }},
      {"stopped after Play again on the won level",
       [&] {
         ASSERT_TRUE(driver->RunUntil([&] { return Ui(kEndPopup) != nullptr; }, 3));
         driver->RunFor(0.5);  // the popup has come in
         ASSERT_TRUE(Tap(std::string(kEndPopup) + "/PlayAgainBtn"));
         ASSERT_TRUE(driver->RunUntil([&] { return Ui(kEndPopup) == nullptr; }, 2));
         ASSERT_TRUE(WaitForLevel());
         EXPECT_EQ(Battle().Level(), 0) << "Play again plays the won level";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartOverOnLevelOne();
    WinLevelOne();
    c.then();
    EXPECT_EQ(LevelAtNextStart(), 1);
  }
}

TEST_F(WinSavedTest, AStoreLockedAtStartUpKeepsAWinOnceItIsFree) {
  Shutdown();
  auto options = Options();
  options.prefsBusyMilliseconds = 20;
  host::LogCapture log;
  {
    testsupport::StoreLock other(options.prefsFile);
    ASSERT_TRUE(other.Held());
    Restart(options);
    Boot();
    EXPECT_TRUE(rt->Prefs().Locked());
    driver->RunFor(1);
  }  // the other program lets go
  WinLevelOne();
  EXPECT_EQ(rt->Prefs().CannotSave(), "");
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("locked by another program"), std::string::npos) << log.Errors()[0];
  EXPECT_EQ(LevelAtNextStart(), 1);
}

}  // namespace
