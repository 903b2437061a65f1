// The end-of-battle popup: what it shows after a win and a loss, its three buttons tapped where
// they are drawn, and the rewarded skip.
#include <fmt/core.h>

#include "game/hud/PopupFixture.h"
#include "game/hud/PopupGameEnd.h"
#include "platform/host/Log.h"
#include "platform/widgets/Widget.h"

namespace {

using game::PopupGameEnd;

// The tests open the popup in a small booted game, tap its buttons by their path in the interface,
// and read the outcome from the level manager, the active scene and the fake adverts. Levels count
// from 0 while scene 0 is the boot scene, so level n is scene n + 1. A tap changes the level at
// once, but the popup needs some frames to fade, so checks that it is gone come after extra steps.
constexpr const char* kPopup = "UIRoot/PopupContainer/PopupGameEnd";

std::string At(const std::string& child) {
  return std::string(kPopup) + "/" + child;
}

class PopupGameEndTest : public popuptest::PopupTest {
 protected:
  struct ScreenRect {
    host::Vec2 min, max;
    bool Overlaps(const ScreenRect& o) const {
      return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    host::Vec2 Center() const { return (min + max) * 0.5f; }
  };
  // Where the widget at `path` is drawn, in screen pixels.
  ScreenRect Drawn(const std::string& path) {
    host::SceneObject* o = rt->Find(path);
    EXPECT_NE(o, nullptr) << path;
    const auto* w = o ? o->GetComponent<widgets::Widget>() : nullptr;
    const host::Camera* cam = testsupport::InterfaceCamera(*rt);
    if (!w || !cam) return {};
    const widgets::WorldRect r = w->GetWorldRect();
    const host::Vec3 a = cam->WorldToScreen(r.min), b = cam->WorldToScreen(r.max);
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
  }
  // The advert loads, so that Skip shows it at once.
  void VideoLoaded() {
    fake->video->Loaded();
    driver->Step();
  }
};

TEST_F(PopupGameEndTest, TheResultDecidesTitleAndButtons) {
  struct Case {
    const char* name;
    game::PopupArgs args;
    const char* title;
    bool next, skip;
    int errors;
  };
  // Only the first argument decides the result. One that is missing or not a bool logs an error
  // and counts as a loss, while a surplus one logs an error and leaves the result alone.
  const Case cases[] = {
      {"a win", {true}, "Victory!", true, false, 0},
      {"a loss", {false}, "Defeat", false, true, 0},
      {"no argument reads as a loss", {}, "Defeat", false, true, 1},
      {"a number is not a result", {1}, "Defeat", false, true, 1},
      {"an extra argument is ignored", {true, "x"}, "Victory!", true, false, 1},
  };
  Boot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::LogCapture log;
    PopupGameEnd* p = Open<PopupGameEnd>(c.args);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Shown(At("Title")), c.title);
    EXPECT_EQ(rt->Find(At("NextBtn")) != nullptr, c.next);
    EXPECT_EQ(rt->Find(At("SkipBtn")) != nullptr, c.skip);
    EXPECT_NE(rt->Find(At("PlayAgainBtn")), nullptr);
    EXPECT_EQ(log.Errors().size(), static_cast<size_t>(c.errors));
    // The popup is looked up by path, so one left open could answer for the next case.
    game::GUIManager::instance->ClearPopups(false);
    driver->Step();
  }
}

TEST_F(PopupGameEndTest, OpeningAsksForTheInterstitial) {
  Boot();
  {
    host::LogCapture log;
    Open<PopupGameEnd>({true});
    EXPECT_TRUE(log.Contains("Interstitial is not ready yet"));
  }
  // The first opening found nothing loaded and only logged. With the advert ready, the second
  // opening shows it.
  fake->interstitials.back()->Loaded();
  driver->Step();
  Open<PopupGameEnd>({false});
  EXPECT_EQ(fake->interstitials.back()->shows, 1);
}

// The service paces its interstitials by where the player is; it is told before each question.
TEST_F(PopupGameEndTest, TheServiceHearsTheLevelAndTheTutorialBeforeTheInterstitial) {
  const int steps = static_cast<int>(game::ConfigsManager::tutorial->steps.size());
  ASSERT_GT(steps, 0);
  struct Case {
    int savedLevel, tutorial;
    ads::PlayFacts told;
  };
  const Case cases[] = {
      {0, 0, {1, true}},
      {2, steps - 1, {3, true}},
      {2, steps, {3, false}},
      {1, 1000, {2, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.savedLevel << ", tutorial " << c.tutorial);
    Restart(Options());
    game::GameData::Instance.reset();
    rt->Prefs().SetString(game::GameData::KEY,
                          fmt::format(R"({{"level":{},"tutorial":{}}})", c.savedLevel, c.tutorial));
    Boot(3);
    fake->playFacts.clear();
    Open<PopupGameEnd>({true});
    ASSERT_EQ(fake->playFacts.size(), 1u);
    EXPECT_EQ(fake->playFacts[0].level, c.told.level);
    EXPECT_EQ(fake->playFacts[0].tutorial, c.told.tutorial);
  }
}

// A player used to tapping Next after a win does not land on the video after a loss: Skip is
// drawn clear of every button of a win, and a tap where Next stood asks for no video.
TEST_F(PopupGameEndTest, SkipIsDrawnAwayFromTheButtonsOfAWin) {
  Boot();
  for (auto [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{390, 844}}) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    driver->SetScreenSize(width, height);
    Open<PopupGameEnd>({true});
    driver->RunFor(1);  // faded in, fitted to the screen
    const ScreenRect next = Drawn(At("NextBtn")), again = Drawn(At("PlayAgainBtn"));
    game::GUIManager::instance->ClearPopups(false);
    driver->Step();

    Open<PopupGameEnd>({false});
    driver->RunFor(1);
    const ScreenRect skip = Drawn(At("SkipBtn"));
    EXPECT_FALSE(skip.Overlaps(next)) << "Skip where Next stands after a win";
    EXPECT_FALSE(skip.Overlaps(again)) << "Skip where Play again stands after a win";
    driver->Tap(next.Center());
    EXPECT_FALSE(game::AdmobManager::Instance->IsNeedShowVideo);
    EXPECT_FALSE(game::AdmobManager::Instance->WatchVideoCompletedAction);
    EXPECT_EQ(Level(), 0);
    game::GUIManager::instance->ClearPopups(false);
    driver->Step();
  }
}

TEST_F(PopupGameEndTest, ButtonsDismissAndLoadTheirLevel) {
  struct Case {
    const char* name;
    bool win;
    const char* button;
    int level;  // after a start on level 1 of 3
  };
  const Case cases[] = {
      {"next", true, "NextBtn", 2},
      {"play again after a win", true, "PlayAgainBtn", 1},
      {"play again after a loss", false, "PlayAgainBtn", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new runtime. The saved level must be written after the restart and before
    // Boot, and the cached GameData dropped, so that the level manager starts from it.
    Restart(Options());
    game::GameData::Instance.reset();
    rt->Prefs().SetString(game::GameData::KEY, R"({"level":1})");
    Boot(3);
    ASSERT_EQ(Level(), 1);
    Open<PopupGameEnd>({c.win});
    ASSERT_TRUE(Tap(At(c.button)));
    EXPECT_EQ(Level(), c.level);
    driver->StepFrames(20);  // the fade out
    EXPECT_EQ(rt->Find(kPopup), nullptr);
    // Level 2, for example, is scene 3, after the boot scene and levels 0 and 1.
    EXPECT_EQ(rt->ActiveSceneIndex(), c.level + 1);
    EXPECT_EQ(game::GUIManager::instance->activedPopupCount, 0);
  }
}

TEST_F(PopupGameEndTest, NextOnTheLastLevelPlaysItAgain) {
  rt->Prefs().SetString(game::GameData::KEY, R"({"level":2})");
  Boot(3);
  Open<PopupGameEnd>({true});
  ASSERT_TRUE(Tap(At("NextBtn")));
  // With three levels the last index is 2, so Next stays there instead of going to 3.
  EXPECT_EQ(Level(), 2);
}

TEST_F(PopupGameEndTest, ADoubleTapLoadsOneLevel) {
  Boot(3);
  Open<PopupGameEnd>({true});
  ASSERT_TRUE(Tap(At("NextBtn")));
  ASSERT_TRUE(Tap(At("NextBtn")));  // still there while it fades
  // The first tap went from level 0 to 1; a second one that counted would give 2. The popup count
  // must likewise drop once, not twice.
  EXPECT_EQ(Level(), 1);
  EXPECT_EQ(game::GUIManager::instance->activedPopupCount, 0);
}

TEST_F(PopupGameEndTest, SkipLoadsTheNextLevelOnlyAfterTheReward) {
  Boot(3);
  Open<PopupGameEnd>({false});
  VideoLoaded();
  ASSERT_TRUE(Tap(At("SkipBtn")));
  EXPECT_EQ(fake->video->shows, 1);
  // A close without a reward leaves both the level and the popup as they were, so the player can
  // press Skip again.
  fake->video->Closed();  // closed early
  driver->Step();
  EXPECT_EQ(Level(), 0);
  EXPECT_NE(rt->Find(kPopup), nullptr);

  VideoLoaded();
  ASSERT_TRUE(Tap(At("SkipBtn")));
  EXPECT_EQ(fake->video->shows, 2);
  // The reward has to come before the close; the callback then runs in the next step and moves
  // level 0 to 1.
  fake->video->Rewarded();
  fake->video->Closed();
  driver->Step();
  EXPECT_EQ(Level(), 1);
  driver->StepFrames(20);
  EXPECT_EQ(rt->Find(kPopup), nullptr);
}

TEST_F(PopupGameEndTest, ARewardForAPopupAlreadyLeftLoadsNothing) {
  Boot(3);
  Open<PopupGameEnd>({false});
  ASSERT_TRUE(Tap(At("SkipBtn")));  // no video yet: the show waits
  // Leaving the popup does not cancel the pending show, so the video still plays later, but its
  // callback must find the popup gone and load nothing.
  ASSERT_TRUE(Tap(At("PlayAgainBtn")));
  driver->StepFrames(20);
  ASSERT_EQ(rt->Find(kPopup), nullptr);
  VideoLoaded();  // the pending show comes now
  EXPECT_EQ(fake->video->shows, 1);
  fake->video->Rewarded();
  fake->video->Closed();
  driver->Step();
  EXPECT_EQ(Level(), 0);
}

// A build without adverts (SKIRMISH_ADS off) starts no advert at all, and Skip after a loss goes
// straight to the next level: there is no video to earn it with.
TEST_F(PopupGameEndTest, InABuildWithoutAdvertsSkipIsFree) {
  struct NoAdverts {
    bool was = game::AdmobManager::adverts;
    NoAdverts() { game::AdmobManager::adverts = false; }
    ~NoAdverts() { game::AdmobManager::adverts = was; }
  } noAdverts;
  Boot(3);
  EXPECT_TRUE(fake->initializedWith.empty());
  EXPECT_TRUE(fake->banners.empty());
  EXPECT_TRUE(fake->interstitials.empty());
  Open<PopupGameEnd>({false});
  ASSERT_TRUE(Tap(At("SkipBtn")));
  driver->Step();
  EXPECT_EQ(fake->video->shows, 0);
  EXPECT_EQ(Level(), 1);
  driver->StepFrames(20);
  EXPECT_EQ(rt->Find(kPopup), nullptr);
}

TEST_F(PopupGameEndTest, WithoutAdvertsSkipDoesNothing) {
  // No wrapper exists in this boot and `fake` stays null. Skip then neither grants the level nor
  // closes the popup.
  Boot(3, false);
  Open<PopupGameEnd>({false});
  ASSERT_TRUE(Tap(At("SkipBtn")));
  EXPECT_EQ(Level(), 0);
  EXPECT_NE(rt->Find(kPopup), nullptr);
}

}  // namespace
