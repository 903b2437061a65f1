// A level won is saved at once: the game booted as shipped wins level 1, goes on to level 2 and
// then stops without a quit (the runtime dropped, or the process killed); the next start is on
// level 2.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "game/battle/GameManager.h"
#include "game/config/ConfigsManager.h"
#include "game/config/GameData.h"
#include "game/levels/LevelManager.h"
#include "platform/host/Log.h"
#include "support/GameFixture.h"
#include "support/PopupSpy.h"

namespace {

using game::GameData;
using game::GameManager;
using game::LevelManager;

class ProgressSurvivesTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    testsupport::GameTest::SetUp();
    GameData::Instance.reset();
  }
  void TearDown() override {
    popups.reset();
    GameData::Instance.reset();
    testsupport::GameTest::TearDown();
  }

  // The shipped build with the game's boot scene; after a battle the end popup's choice is made
  // at once (next level after a win).
  void Boot() {
    popups = std::make_unique<testsupport::PopupSpy>(*rt, std::vector<std::string>{"PopupGameEnd"});
    popups->onOpened = [](const testsupport::PopupSpy::Opened& o) {
      if (game::ArgOr(o.args, 0, false)) LevelManager::instance->LoadNextLevel();
    };
    StartGame({.interface = false, .levelManager = true, .ads = false, .battleSpeed = false});
    driver->Step();  // the first level load starts
    driver->Step();  // and finishes
  }

  // Plays level 1 with an army that wins it and waits for level 2 to be loaded.
  void WinTheFirstLevel() {
    ASSERT_EQ(rt->ActiveSceneIndex(), 1);
    driver->Step();  // the controller's first frame reads the level's offer
    GameManager& gm = *GameManager::instance;
    auto index = [&](const char* type) {
      return static_cast<int>(std::find(gm.unitNames.begin(), gm.unitNames.end(), type) -
                              gm.unitNames.begin());
    };
    gm.SpawnUnit(index("Archer"), 32);
    gm.SpawnUnit(index("Swordsman"), 15);
    gm.StartGame();
    ASSERT_TRUE(driver->RunUntil([&] { return rt->ActiveSceneIndex() == 2; }, 600));
  }

  std::unique_ptr<testsupport::PopupSpy> popups;

  int LevelAtNextStart() {
    Restart(Options());
    game::ConfigsManager::ClearAll();  // a new process has read nothing yet
    GameData::Instance.reset();
    Boot();
    return LevelManager::instance->level;
  }
};

TEST_F(ProgressSurvivesTest, AWinThenAStopWithoutQuitKeepsTheNewLevel) {
  host::LogCapture log;
  Boot();
  WinTheFirstLevel();
  EXPECT_EQ(GameData::Instance->level, 1);
  EXPECT_FALSE(log.Contains("quit"));
  EXPECT_EQ(LevelAtNextStart(), 1);
  EXPECT_EQ(rt->ActiveSceneIndex(), 2);
}

TEST_F(ProgressSurvivesTest, AWinThenAKillKeepsTheNewLevel) {
  // Each process opens the store itself: an open store is not carried across a fork.
  driver.reset();
  rt.reset();
  std::fflush(nullptr);
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    host::LogCapture quiet;
    Restart(Options());
    Boot();
    WinTheFirstLevel();
    kill(getpid(), SIGKILL);  // as `kill -9` does: no quit, no destructors, no flush
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child did not reach level 2";
  host::LogCapture log;
  EXPECT_EQ(LevelAtNextStart(), 1);
}

}  // namespace
