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

TEST_F(NewPlayerTest, OnAnUprightPhoneTheFocusIsAsWideAsDesignedAndTheTutorialPlaysThrough) {
  Shutdown();
  Restart(Options());
  Boot(720, 1280);
  ASSERT_TRUE(Runner());
  const game::TutorialStepConfig& first = Script().steps.front();
  ASSERT_FALSE(first.target.empty()) << "the first step focuses the camera";
  driver->RunFor(0.5);
  // The designer frames a focus for a landscape window; upright, at least the width a window
  // about as wide as the field is tall would show.
  const float designed = first.camSize > 0 ? first.camSize : Script().camSize;
  const float aspect = 720.0f / 1280.0f;
  EXPECT_GE(2 * rt->MainCamera()->orthographicSize * aspect, 2 * designed * 1.07f * 0.99f);
  ASSERT_TRUE(Play());
  EXPECT_EQ(game::GameData::Instance->level, 1);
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
