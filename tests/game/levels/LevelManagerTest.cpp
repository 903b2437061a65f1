// The level flow: which scene loads for which level, replay and next, the loading popup around
// slow loads, and the saved level.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/config/GameData.h"
#include "game/levels/LevelManager.h"
#include "platform/host/Log.h"
#include "support/HostFixture.h"
#include "support/PopupSpy.h"

namespace {

using game::GameData;
using game::LevelManager;

class LevelManagerTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    GameData::Instance.reset();
  }
  void TearDown() override {
    GameData::Instance.reset();
    HostTest::TearDown();
  }

  // A build of the boot scene and `levels` level scenes; each level scene leaves a marker
  // object named after its build index.
  void Build(int levels) {
    rt->AddScene({"boot", [](host::Runtime& r) { r.CreateObject("Levels")->AddComponent<LevelManager>(); }});
    for (int i = 1; i <= levels; ++i)
      rt->AddScene({"level", [i](host::Runtime& r) { r.CreateObject("scene" + std::to_string(i)); }});
  }
  void Boot() {
    rt->LoadScene(0);
    driver->Step();  // the manager's first frame asks for the saved level
    driver->Step();  // the load finishes at the end of a frame
  }
  LevelManager& Manager() { return *LevelManager::instance; }
};

TEST_F(LevelManagerTest, WithNoSavedTextTheFirstLevelLoads) {
  Build(5);
  Boot();
  EXPECT_EQ(rt->ActiveSceneIndex(), 1);
  EXPECT_EQ(Manager().level, 0);
  EXPECT_EQ(LevelManager::GetLevelBySceneIndex(), 0);
  EXPECT_NE(rt->Find("Levels"), nullptr);  // the manager survives the scene change
}

TEST_F(LevelManagerTest, NextAndReplay) {
  struct Case {
    const char* name;
    int from;
    bool next;
    int expectedLevel;
  };
  // Scenes 0 to 5: levels 0 to 4.
  const Case cases[] = {
      {"next from level 3 loads level 4", 3, true, 4},
      {"next from the last level plays it again", 4, true, 4},
      {"replay keeps the level", 2, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart(Options());
    GameData::Instance.reset();
    rt->Prefs().SetString(GameData::KEY, "{\"level\":" + std::to_string(c.from) + "}");
    Build(5);
    Boot();
    ASSERT_EQ(Manager().level, c.from);
    c.next ? Manager().LoadNextLevel() : Manager().ReloadLevel();
    EXPECT_EQ(GameData::Instance->level, c.expectedLevel);  // at once, in memory
    driver->Step();
    EXPECT_EQ(rt->ActiveSceneIndex(), c.expectedLevel + 1);
    EXPECT_NE(rt->Find("scene" + std::to_string(c.expectedLevel + 1)), nullptr);
  }
}

TEST_F(LevelManagerTest, ALevelChangeIsStoredAtOnce) {
  Build(5);
  Boot();
  EXPECT_NE(rt->Prefs().GetString(GameData::KEY).find("\"level\":0"), std::string::npos);
  Manager().LoadNextLevel();
  EXPECT_EQ(GameData::Instance->level, 1);
  EXPECT_NE(rt->Prefs().GetString(GameData::KEY).find("\"level\":1"), std::string::npos);
  Manager().ReloadLevel();
  EXPECT_NE(rt->Prefs().GetString(GameData::KEY).find("\"level\":1"), std::string::npos);
}

// A win saves the level after it at once; playing the won level again plays it but keeps the
// level reached for the next start.
TEST_F(LevelManagerTest, AWinIsSavedAtOnceAndAReplayNeverLowersIt) {
  struct Case {
    const char* name;
    int won;
    int reached;
  };
  // Scenes 0 to 5: levels 0 to 4.
  const Case cases[] = {
      {"a win on level 2 reaches level 3", 2, 3},
      {"a win on the last level keeps the last level", 4, 4},
  };
  auto saved = [&] { return GameData::FromSavedText(rt->Prefs().GetString(GameData::KEY)).level; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart(Options());
    GameData::Instance.reset();
    rt->Prefs().SetString(GameData::KEY, "{\"level\":" + std::to_string(c.won) + "}");
    Build(5);
    Boot();
    Manager().LevelWon();
    EXPECT_EQ(saved(), c.reached) << "not saved the moment the battle is won";
    EXPECT_EQ(Manager().level, c.won) << "the won level is still the one on the field";
    Manager().ReloadLevel();
    driver->Step();
    EXPECT_EQ(rt->ActiveSceneIndex(), c.won + 1) << "Play again plays the won level";
    EXPECT_EQ(saved(), c.reached) << "Play again lowered the level reached";
    Manager().LoadNextLevel();
    driver->Step();
    EXPECT_EQ(rt->ActiveSceneIndex(), c.reached + 1);
    EXPECT_EQ(saved(), c.reached);
  }
}

// The level map plays any level up to the one reached, never one beyond it, and never lowers the
// level reached; Next then goes on from the level played.
TEST_F(LevelManagerTest, PlayingALevelFromTheMapKeepsTheLevelReached) {
  struct Case {
    const char* name;
    int saved;
    int asked;
    int played;
    int nextPlays;
  };
  // Scenes 0 to 5: levels 0 to 4.
  const Case cases[] = {
      {"an earlier level", 3, 1, 1, 2},
      {"the level reached", 3, 3, 3, 4},
      {"beyond the level reached", 2, 4, 2, 3},
      {"below the first level", 2, -3, 0, 1},
      {"a saved level beyond the build", 9, 7, 4, 4},
  };
  auto saved = [&] { return GameData::FromSavedText(rt->Prefs().GetString(GameData::KEY)).level; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart(Options());
    GameData::Instance.reset();
    rt->Prefs().SetString(GameData::KEY, "{\"level\":" + std::to_string(c.saved) + "}");
    Build(5);
    Boot();
    const int reached = saved();
    EXPECT_EQ(Manager().PlayLevel(c.asked), c.played);
    driver->Step();
    EXPECT_EQ(rt->ActiveSceneIndex(), c.played + 1);
    EXPECT_EQ(Manager().level, c.played);
    EXPECT_EQ(saved(), reached) << "playing from the map moved the level reached";
    Manager().LoadNextLevel();
    driver->Step();
    EXPECT_EQ(rt->ActiveSceneIndex(), c.nextPlays + 1) << "Next goes on from the level played";
    EXPECT_EQ(saved(), std::max(reached, c.nextPlays));
  }
}

TEST_F(LevelManagerTest, LoadingPopupOnlyAroundSlowLoads) {
  struct Case {
    const char* name;
    double loadSeconds;
    int opened;
  };
  const Case cases[] = {{"a load under a second shows nothing", 0.5, 0},
                        {"a three-second load shows the popup from the first second", 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto o = Options();
    o.minimumSceneLoadSeconds = c.loadSeconds;
    Restart(o);
    GameData::Instance.reset();
    testsupport::PopupSpy popups(*rt, {"PopupLoading"});
    Build(2);
    driver->SetDt(0.1f);
    rt->LoadScene(0);
    driver->Step();        // the first frame starts the load
    driver->RunFor(0.85);  // 0.9 s after the load began
    EXPECT_TRUE(popups.opened.empty());
    driver->RunFor(0.2);
    ASSERT_EQ(popups.opened.size(), static_cast<size_t>(c.opened));
    for (auto& o : popups.opened) EXPECT_TRUE(o.args.empty());  // the level manager passes nothing
    driver->RunUntil([&] { return rt->ActiveSceneIndex() == 1; }, 5);
    EXPECT_EQ(rt->ActiveSceneIndex(), 1);
    EXPECT_EQ(popups.Dismissed(), c.opened);  // dismissed when the load completes
    EXPECT_EQ(popups.Manager().activedPopupCount, 0);
  }
}

TEST_F(LevelManagerTest, ASavedLevelBeyondTheBuildPlaysTheLastLevel) {
  rt->Prefs().SetString(GameData::KEY, "{\"level\":9}");
  Build(3);
  host::LogCapture log;
  Boot();
  EXPECT_EQ(Manager().level, 2);
  EXPECT_EQ(rt->ActiveSceneIndex(), 3);
  EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
