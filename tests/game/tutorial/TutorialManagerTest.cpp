/*
 * Drives a tutorial runner frame by frame through small scripted step lists and checks which step
 * it rests on and what it has done to the scene. A test fills Script() and, where needed, the
 * saved progress in Data() before the runner is created, because the runner picks its starting
 * step from both. After that the test makes a step finish, by its duration, its data condition or
 * by switching off the flag object, steps the driver and reads runner.index. The saved position
 * and the runner's index move together, so several tests check both.
 */
#include <gtest/gtest.h>

#include "game/tutorial/TutorialFixture.h"
#include "platform/host/Log.h"
#include "platform/widgets/HoleMask.h"
#include "platform/widgets/LocalizationTable.h"

namespace tutorialtest {
namespace {

using game::TutorialStepConfig;

// A step with subStep set belongs to the group headed by the nearest earlier step without it.
TutorialStepConfig Waiting(const char* id, bool subStep = false) {
  TutorialStepConfig s;
  s.id = id;
  s.subStep = subStep;
  return s;  // no condition and no duration: never finishes by itself
}

// Counts as finished as soon as the runner looks at it. A non-empty analytics tag is what lets its
// first completion raise tutorialEventIndex.
TutorialStepConfig Done(const char* id, const char* analytics = "") {
  TutorialStepConfig s;
  s.id = id;
  s.done = true;
  s.analytics = analytics;
  return s;
}

TEST_F(TutorialTest, ARestartInsideAGroupRewindsToTheGroupHead) {
  // The saved position 3 is "b", a sub-step. Going back past "a" at 2 reaches "head" at 1, the
  // first step that is not a sub-step. tutorialMax keeps its 3, so the rewind does not lose the
  // furthest step reached.
  Script().steps = {Waiting("intro"), Waiting("head"), Waiting("a", true), Waiting("b", true),
                    Waiting("next")};
  Data().tutorial = Data().tutorialMax = 3;
  game::TutorialManager& runner = StartRunner();
  EXPECT_EQ(runner.index, 1);
  EXPECT_EQ(Data().tutorial, 1);
  EXPECT_EQ(Data().tutorialMax, 3);
}

TEST_F(TutorialTest, DoneStepsAreSkippedInOneTickAndOnlyFirstCompletionsCount) {
  struct Case {
    int tutorialMax;  // furthest step reached before
    // Expected tutorialEventIndex. With tutorialMax 0 the tagged steps 0 and 2 count and the
    // untagged step 1 does not; with 5 the steps passed all lie behind the furthest one, so none
    // count.
    int counted;
  };
  for (Case c : {Case{0, 2}, Case{5, 0}}) {
    SCOPED_TRACE(c.tutorialMax);
    // The fixture has already set itself up once for this test, so it is torn down before being
    // set up again; otherwise progress and scene would carry over from one case to the next.
    TearDown();
    SetUp();
    // The list runs to index 5, so that the tutorialMax of the second case is still a step of the
    // script.
    Script().steps = {Done("a", "tag_a"), Done("b"),    Done("c", "tag_c"),
                      Waiting("d"),       Waiting("e"), Waiting("f")};
    Data().tutorialMax = c.tutorialMax;
    game::TutorialManager& runner = StartRunner();
    EXPECT_EQ(runner.index, 3);
    EXPECT_EQ(Data().tutorial, 3);
    EXPECT_EQ(Data().tutorialEventIndex, c.counted);
  }
}

TEST_F(TutorialTest, TheRunnerSwitchesOffOnceThePositionPassesTheLastStep) {
  struct Case {
    std::vector<TutorialStepConfig> steps;
    int position;
  };
  // Three ways to end up past the last step: an empty script at 0, a last step that is done at
  // once and moves the position from 1 to 2, and a saved position of 1 with a single step, as left
  // by a finished run.
  const Case cases[] = {{{}, 0}, {{Waiting("a"), Done("last")}, 1}, {{Waiting("a")}, 1}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Script().steps = c.steps;
    Data().tutorial = Data().tutorialMax = c.position;
    game::TutorialManager& runner = StartRunner();
    EXPECT_FALSE(runner.Object().ActiveSelf()) << c.steps.size() << " steps from " << c.position;
  }
}

TEST_F(TutorialTest, ATimedStepRunsOnGameTimeUnderItsOwnTimeScale) {
  TutorialStepConfig timed = Waiting("timed");
  timed.duration = 2;
  timed.setTimeScale = 0.5f;
  Script().steps = {timed, Waiting("next")};
  game::TutorialManager& runner = StartRunner();
  EXPECT_FLOAT_EQ(rt->GetTime().timeScale, 0.5f);
  // The integer arithmetic gives 234 frames. Measured in real time the step would have ended after
  // 120, so index 0 here shows that the scaled clock is used.
  driver->StepFrames(60 * 39 / 10);  // 3.9 s of real frames: 1.95 game seconds
  EXPECT_EQ(runner.index, 0);
  // 20 more frames add about 0.17 game seconds, which takes the total past the duration of 2.
  driver->StepFrames(20);
  EXPECT_EQ(runner.index, 1);
  EXPECT_FLOAT_EQ(rt->GetTime().timeScale, 0.5f) << "the tutorial never resets the time scale";
}

TEST_F(TutorialTest, AMissingTargetIsLoggedOnceAndTheStepWaits) {
  // Hand and target name the same missing object, and still the path may turn up just once in the
  // log over all the frames.
  TutorialStepConfig s = WaitForFlag("UIRoot/Nowhere");
  s.target = "UIRoot/Nowhere";
  Script().steps = {s, Waiting("next")};
  host::LogCapture log;
  game::TutorialManager& runner = StartRunner();
  driver->StepFrames(30);
  int mentions = 0;
  for (const host::LogLine& l : log.Lines()) mentions += l.text.find("UIRoot/Nowhere") != std::string::npos;
  EXPECT_EQ(mentions, 1);
  EXPECT_FALSE(runner.handTarget);
  // With no target found the runner stays at the origin.
  EXPECT_EQ(runner.Object().Position(), (host::Vec3{0, 0, 0}));
  Find(kFlag)->SetActive(false);
  driver->Step();
  EXPECT_EQ(runner.index, 1) << "the step still finishes by its condition";
}

TEST_F(TutorialTest, OnlyTapsInsideTheHoleGetThroughWhileTheMaskShows) {
  Script().steps = {WaitForFlag(kGo), Waiting("free")};
  game::TutorialManager& runner = StartRunner();
  int* go = CountClicks(kGo);
  int* other = CountClicks(kOther);

  auto* overlay = runner.Object().FindChild("Overlay")->GetComponent<widgets::HoleMask>();
  ASSERT_TRUE(overlay->Object().ActiveInHierarchy());
  ASSERT_TRUE(overlay->hasHole);
  // The hole is compared in world coordinates with the middle of the button that the hand points
  // at.
  host::Vec3 goCentre = Find(kGo)->GetComponent<widgets::Widget>()->GetWorldRect().Center();
  EXPECT_NEAR(overlay->hole.Center().x, goCentre.x, 1e-4);
  EXPECT_NEAR(overlay->hole.Center().y, goCentre.y, 1e-4);
  EXPECT_FALSE(touch->Enabled()) << "no camera dragging while the mask shows";

  // TapObject() returns true for the blocked tap as well, so the click counters are what tells a
  // swallowed tap from one that got through.
  EXPECT_TRUE(testsupport::TapObject(*driver, kOther));
  EXPECT_TRUE(testsupport::TapObject(*driver, kGo));
  EXPECT_EQ(*other, 0) << "a blocker swallows the tap";
  EXPECT_EQ(*go, 1);

  // Switching off the flag ends the masked step. The next one has no hand, so the mask must go and
  // camera dragging must come back in the same frame.
  Find(kFlag)->SetActive(false);
  driver->Step();
  ASSERT_EQ(runner.index, 1);
  EXPECT_FALSE(overlay->Object().ActiveInHierarchy());
  EXPECT_TRUE(touch->Enabled());
  EXPECT_TRUE(testsupport::TapObject(*driver, kOther));
  EXPECT_EQ(*other, 1) << "without a hand nothing is blocked";
}

TEST_F(TutorialTest, AHandWithoutMaskBlocksNothing) {
  // The false leaves out the mask while the hand still points at its button.
  Script().steps = {WaitForFlag(kGo, false)};
  StartRunner();
  int* other = CountClicks(kOther);
  EXPECT_TRUE(testsupport::TapObject(*driver, kOther));
  EXPECT_EQ(*other, 1);
  EXPECT_TRUE(touch->Enabled());
}

TEST_F(TutorialTest, AutoFinishClicksTheHandTargetEveryIntervalBelowItsIndex) {
  struct Case {
    // Steps with an index below this are clicked through: step 0 is below 1 but not below 0.
    int autoFinishIndex;
    bool clicks;
  };
  for (Case c : {Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(c.autoFinishIndex);
    TearDown();
    SetUp();
    Script().steps = {WaitForFlag(kGo), Waiting("next")};
    game::TutorialManager& runner = StartRunner(c.autoFinishIndex);
    std::vector<double> at;
    // The third click switches off the flag and so ends the step. A fourth entry would mean that
    // the runner went on clicking a target whose step is over.
    Find(kGo)->GetComponent<widgets::Button>()->OnClicked.Subscribe([&] {
      at.push_back(rt->GetTime().time);
      if (at.size() == 3) Find(kFlag)->SetActive(false);
    });
    driver->RunFor(1.0);
    if (!c.clicks) {
      EXPECT_TRUE(at.empty());
      EXPECT_EQ(runner.index, 0);
      continue;
    }
    ASSERT_EQ(at.size(), 3u) << "clicks stop once the step is over";
    // Clicks fall on frames, so a gap is checked to be longer than the interval, not equal to it.
    for (size_t i = 1; i < at.size(); ++i)
      EXPECT_GT(at[i] - at[i - 1], game::TutorialManager::AUTO_FINISH_INTERVAL);
    EXPECT_EQ(runner.index, 1);
  }
}

TEST_F(TutorialTest, ACaptionClosesOpenPopupsWhenItsStepStarts) {
  // The empty text is the counter-example: a step without a caption must leave the popup open.
  for (const char* text : {"", "Welcome!"}) {
    SCOPED_TRACE(text);
    TearDown();
    SetUp();
    TutorialStepConfig s = Waiting("caption");
    s.text = text;
    Script().steps = {s};
    Start("A");
    game::PopupBase* popup = game::GUIManager::instance->CreatePopup("PlainPopup");
    ASSERT_TRUE(popup);
    // The runner is created by hand, after the popup, so that a popup is already open when the
    // first step starts.
    auto* runner = rt->Instantiate("UI/Tutorial")->GetComponent<game::TutorialManager>();
    driver->Step();
    EXPECT_EQ(popup->destroyed, *text != '\0');
    auto* caption = runner->Object().FindChild("Caption");
    EXPECT_EQ(caption->ActiveSelf(), *text != '\0');
    EXPECT_EQ(caption->GetComponent<widgets::Label>()->Shown(), text);
  }
}

// A table may carry a step's caption as "tutorial_" + its id; without one it shows as written. A
// language chosen while the caption shows takes over at once.
TEST_F(TutorialTest, ACaptionShowsInThePlayersLanguageWhenItsTableHasIt) {
  Write("Localization/xx.json", R"({ "tutorial_translated": "Willkommen!" })");
  // Loaded once for both rounds; it has no effect on captions until it is installed.
  widgets::LocalizationTable table;
  ASSERT_TRUE(table.Load("xx"));
  for (const char* id : {"translated", "as_written"}) {
    SCOPED_TRACE(id);
    TearDown();
    SetUp();
    TutorialStepConfig s = Waiting(id);
    s.text = "Welcome!";
    Script().steps = {s};
    Start("A");
    auto* runner = rt->Instantiate("UI/Tutorial")->GetComponent<game::TutorialManager>();
    // Steps one frame before reading, so a change of language has to show by the next frame.
    auto shown = [&] {
      driver->Step();
      return runner->Object().FindChild("Caption")->GetComponent<widgets::Label>()->Shown();
    };
    EXPECT_EQ(shown(), "Welcome!");
    widgets::Localization::Install(&table);
    EXPECT_EQ(shown(), std::string(id) == "translated" ? "Willkommen!" : "Welcome!");
    // The table is a local variable, so it has to be uninstalled before the test returns.
    widgets::Localization::Install(nullptr);
    EXPECT_EQ(shown(), "Welcome!");
  }
}

TEST_F(TutorialTest, FinishingClosesOpenPopupsAndCountsAClosingOneOffOnce) {
  TutorialStepConfig s = WaitForFlag();
  s.clearPopupsOnFinish = true;
  Script().steps = {s, Waiting("next")};
  game::TutorialManager& runner = StartRunner();
  game::GUIManager& gui = *game::GUIManager::instance;
  game::PopupBase* open = gui.CreatePopup("PlainPopup");
  game::PopupBase* closing = gui.CreatePopup("PlainPopup");
  // Dismiss() lowers the count at once, from 2 to 1. If finishing the step counted this popup off
  // again, the result would be -1 instead of 0.
  closing->Dismiss();
  ASSERT_EQ(gui.activedPopupCount, 1);
  Find(kFlag)->SetActive(false);
  driver->Step();
  EXPECT_EQ(runner.index, 1);
  EXPECT_TRUE(open->destroyed);
  EXPECT_EQ(gui.activedPopupCount, 0);
}

TEST_F(TutorialTest, ADataConditionWaitsOnTheBattleControllerAndAnUnreadableOneOnlyLogs) {
  TutorialStepConfig bad = Waiting("bad");
  bad.dataCondition = game::FactoryCondition{"unitNames/9", 0, 0};
  TutorialStepConfig spent = Waiting("spent");
  // With 10 and -1 the condition fails at 30 money and holds at 8.
  spent.dataCondition = game::FactoryCondition{"money", 10, -1};
  Script().steps = {bad, spent, Waiting("next")};
  host::LogCapture log;
  game::TutorialManager& runner = StartRunner();
  game::GameManager& gm = *game::GameManager::instance;
  driver->StepFrames(10);
  EXPECT_EQ(log.Errors().size(), 1u) << "an unreadable value is logged once, not every frame";
  EXPECT_EQ(runner.index, 0);

  Data().tutorial = 1;  // on to the next step as a finished one would
  gm.money = 30;
  driver->StepFrames(2);
  // The runner follows the saved position on later frames too, not just when it starts.
  EXPECT_EQ(runner.index, 1);
  gm.money = 8;
  driver->Step();
  EXPECT_EQ(runner.index, 2);
}

}  // namespace
}  // namespace tutorialtest
