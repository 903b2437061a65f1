#include <gtest/gtest.h>

#include "game/tutorial/NewPlayerFixture.h"
#include "game/tutorial/TutorialPaths.h"

namespace tutorialtest {
namespace {

TEST_F(NewPlayerTest, EveryObjectTheScriptNamesExistsInTheInterfaceOrTheFirstLevel) {
  EXPECT_EQ(game::UnresolvedTutorialPaths(*rt, Script()), std::vector<std::string>{});
}

TEST_F(NewPlayerTest, TheTutorialLeadsThroughTheFirstBattleAndNeverRunsAgain) {
  ASSERT_TRUE(Runner()) << "a fresh player gets the tutorial";
  ASSERT_TRUE(Play());
  EXPECT_EQ(game::GameData::Instance->level, 1) << "level 1 is won and level 2 is on";
  EXPECT_FALSE(Runner()) << "the runner switched itself off";
  int tagged = 0;
  for (const auto& s : Script().steps) tagged += !s.analytics.empty();
  EXPECT_EQ(game::GameData::Instance->tutorialEventIndex, tagged);

  rt->Quit();
  driver->Step();
  RestartGame();
  EXPECT_EQ(Position(), StepCount());
  EXPECT_EQ(game::GameData::Instance->tutorialEventIndex, tagged) << "the counts were saved";
  driver->RunFor(1);
  EXPECT_FALSE(Runner()) << "the tutorial does not run again";
}

TEST_F(NewPlayerTest, AutomaticPlayClicksEveryButtonTheHandPointsAt) {
  // The player taps only what no click message reaches: the battlefield's columns, and the icons
  // of the steps that wait on the battle's state, which get no automatic click.
  auto needsThePlayer = [&](const game::TutorialStepConfig& s) {
    if (Runner()) Runner()->autoFinishIndex = StepCount();  // each level's runner
    return s.dataCondition || (Runner() && Runner()->handTarget && Runner()->handTarget->Layer() != host::Layers::UI);
  };
  Runner()->autoFinishIndex = StepCount();
  ASSERT_TRUE(Play(needsThePlayer));
  EXPECT_EQ(game::GameData::Instance->level, 1);
}

}  // namespace
}  // namespace tutorialtest
