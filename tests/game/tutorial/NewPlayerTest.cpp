/*
 * Plays the tutorial from a fresh store and checks saved progress, the camera's width on an
 * upright screen, automatic clicking and the paint order of the tutorial's parts. The fixture's
 * Play drives the runs: it taps when a step waits for a tap and the given predicate agrees, then
 * waits for the position to move on. The layer cases stop at a chosen step and compare places in
 * one draw list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/tutorial/NewPlayerFixture.h"
#include "game/tutorial/TutorialPaths.h"
#include "game/ui/PopupNames.h"
#include "platform/widgets/DrawList.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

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
  // Counted from the script, so the expected index follows when tagged steps are added or removed.
  for (const auto& s : Script().steps) tagged += !s.analytics.empty();
  EXPECT_EQ(game::GameData::Instance->tutorialEventIndex, tagged);

  // The quit gets one step to run before the restart; the position and the event index must then
  // come back from the store.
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
  // orthographicSize is half the visible height, so twice it times the aspect is the visible
  // width. For a designed size of 5 that width must reach 10 * 1.07 * 0.99 = 10.593, a size of
  // about 9.42 at aspect 0.5625.
  EXPECT_GE(2 * rt->MainCamera()->orthographicSize * aspect, 2 * designed * 1.07f * 0.99f);
  ASSERT_TRUE(Play());
  EXPECT_EQ(game::GameData::Instance->level, 1);
}

TEST_F(NewPlayerTest, AutomaticPlayClicksEveryButtonTheHandPointsAt) {
  // The player taps only what no click message reaches: the battlefield's columns, and the icons
  // of the steps that wait on the battle's state, which get no automatic click.
  auto needsThePlayer = [&](const game::TutorialStepConfig& s) {
    // Play asks only on steps that wait for a tap, so setting the index here reaches a later
    // level's runner too. After a false answer the step must finish without a tap within 120
    // seconds, or Play fails.
    if (Runner()) Runner()->autoFinishIndex = StepCount();  // each level's runner
    return s.dataCondition ||
           (Runner() && Runner()->handTarget && Runner()->handTarget->Layer() != host::Layers::UI);
  };
  Runner()->autoFinishIndex = StepCount();
  ASSERT_TRUE(Play(needsThePlayer));
  EXPECT_EQ(game::GameData::Instance->level, 1);
}

// What the tutorial draws (the hand, the caption, the dark layer) lies under a popup the player
// opens over it, and over the popup its hand points into.
struct LayerCase {
  const char* step;
  bool settingsOpen;
};

class TutorialLayer : public NewPlayerTest, public testing::WithParamInterface<LayerCase> {};

TEST_P(TutorialLayer, UnderAnOpenPopupAndOverThePopupItPointsInto) {
  const LayerCase& c = GetParam();
  ASSERT_TRUE(PlayUntil(c.step));
  if (c.settingsOpen) {
    ASSERT_TRUE(game::GUIManager::instance->CreatePopupOfClass(game::POPUP_SETTINGS));
    driver->RunFor(0.3);  // faded in
  }
  const std::vector<widgets::DrawItem> items =
      widgets::BuildDrawList(*rt, *testsupport::InterfaceCamera(*rt));
  // Index of the first matching item, or -1 when nothing matches; a higher index is painted later
  // and lies on top.
  auto paintedAt = [&](auto is) {
    auto it = std::find_if(items.begin(), items.end(), is);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
  };
  auto textOf = [&](const std::string& path) {
    host::SceneObject* o = rt->Find(path);
    return o && o->ActiveInHierarchy() ? o->GetComponent<widgets::Label>()->Shown() : std::string();
  };
  // An empty text matches nothing; otherwise an absent label would be found at the first item
  // without text.
  auto showing = [&](const std::string& text) {
    return [text](const widgets::DrawItem& i) { return !text.empty() && i.text == text; };
  };
  const std::string hand = widgets::SpritePath("hand");
  std::map<std::string, int> tutorial = {
      {"hand", paintedAt([&](const widgets::DrawItem& i) { return i.image == hand; })},
      {"caption", paintedAt(showing(textOf("Tutorial/Caption")))},
      {"dark layer",
       paintedAt([](const widgets::DrawItem& i) { return i.kind == widgets::DrawKind::Mask; })}};
  const int settingsRow = paintedAt(showing(textOf("UIRoot/PopupContainer/PopupSettings/Sound")));
  const int nextButton = paintedAt(showing(textOf("UIRoot/PopupContainer/PopupGameEnd/NextBtn/Label")));
  // These checks keep the loop below from passing idly, since it skips a part whose index is -1.
  ASSERT_EQ(settingsRow >= 0, c.settingsOpen);
  const game::TutorialStepConfig& s = Script().steps[static_cast<size_t>(Position())];
  ASSERT_EQ(tutorial["hand"] >= 0, s.hand.has_value());
  ASSERT_EQ(tutorial["caption"] >= 0, !s.text.empty());
  for (auto [what, at] : tutorial) {
    if (at < 0) continue;
    if (c.settingsOpen) {
      EXPECT_LT(at, settingsRow) << "the " << what << " is drawn over the settings";
    }
    // With the settings open as well, both bounds apply: a next button at 40 and a settings row at
    // 60 leave 41 to 59 for the hand.
    if (s.hand && s.hand->target.find("PopupGameEnd") != std::string::npos) {
      ASSERT_GE(nextButton, 0);
      EXPECT_GT(at, nextButton) << "the " << what << " is drawn under the popup it points into";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, TutorialLayer,
                         testing::Values(LayerCase{"welcome", true}, LayerCase{"place_swordsman", true},
                                         LayerCase{"next_level", false}, LayerCase{"next_level", true}),
                         [](const testing::TestParamInfo<LayerCase>& info) {
                           // gtest needs unique names, and next_level appears twice, so the suffix
                           // tells the two apart.
                           return std::string(info.param.step) + (info.param.settingsOpen ? "_settings" : "");
                         });

}  // namespace
}  // namespace tutorialtest
