// The level map played by taps on what is drawn: a level won shows its stars on its node, a
// locked level says so and plays nothing, an earlier level plays from the map without lowering
// the level reached, and Next after it goes to the level after that one. The map opens from the
// battle screen's Levels button (not while the tutorial runs) and from the pause menu, on the
// page of the level being played; its pages turn by their buttons and by a swipe; Close, a tap
// beside it and Escape go back to the battle, which stood still meanwhile.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/config/GameData.h"
#include "game/hud/PopupLevels.h"
#include "game/levels/LevelManager.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/UIRoot.h"
#include "support/BattleByTaps.h"

namespace {

constexpr const char* kMap = "PopupContainer/PopupLevels";
constexpr const char* kLevelsBtn = "ScreenContainer/Game/LevelsBtn";

class LevelMapByTapsTest : public testsupport::BattleByTapsTest {
 protected:
  void WinByTaps(const std::vector<std::pair<std::string, int>>& army) {
    ASSERT_TRUE(PlaceAll(army));
    ASSERT_TRUE(Tap("ScreenContainer/Game/StartBtn"));
    ASSERT_TRUE(driver->RunUntil([&] { return Battle().Over(); }, 300));
    ASSERT_TRUE(Battle().Won());
    ASSERT_TRUE(driver->RunUntil([&] { return Ui(kEndPopup) != nullptr; }, 3));
    driver->RunFor(0.5);
  }
  // Steps until a battle controller other than `before` has its level placeable.
  bool WaitForNewLevel(const game::GameManager* before) {
    return driver->RunUntil(
        [&] {
          game::GameManager* gm = game::GameManager::instance.Get();
          return gm && gm != before && !gm->Started() && !gm->unitNames.empty();
        },
        10);
  }
  int SavedLevel() { return game::GameData::FromSavedText(rt->Prefs().GetString(game::GameData::KEY)).level; }
  bool MapShown() { return Ui(kMap) != nullptr; }
  // Taps the Levels button, after the introduction of new unit types that stands over it in a
  // landscape window (a tap closes it).
  bool OpenMap() {
    if (Drawn("ScreenContainer/Game/UnitIntro")) TapFrames("ScreenContainer/Game/UnitIntro");
    return TapFrames(kLevelsBtn);
  }
  game::PopupLevels& Map() { return *Ui(kMap)->GetComponent<game::PopupLevels>(); }

  // The path below "UIRoot/" of the node drawn with the number `shown` on the map's page; "" when
  // the page draws none.
  std::string NodeDrawing(int shown) {
    host::SceneObject* nodes = Ui(std::string(kMap) + "/Nodes");
    if (!nodes) return "";
    for (host::SceneObject* node : nodes->Children()) {
      host::SceneObject* number = node->FindChild("Number");
      if (node->ActiveSelf() && number &&
          number->GetComponent<widgets::Label>()->Shown() == std::to_string(shown))
        return std::string(kMap) + "/Nodes/" + node->Name();
    }
    return "";
  }
  // The star slots drawn filled on the node of `shown`: in full colour, not the empty slot's
  // faint one; -1 when the node shows no stars.
  int StarsDrawn(int shown) {
    host::SceneObject* row = Ui(NodeDrawing(shown) + "/Stars");
    if (NodeDrawing(shown).empty() || !row || !row->ActiveInHierarchy()) return -1;
    int filled = 0;
    for (host::SceneObject* slot : row->Children())
      filled += slot->GetComponent<widgets::Sprite>()->color.a == 1;
    return filled;
  }
  bool Drawn(const std::string& path) {
    host::SceneObject* o = Ui(path);
    return o && o->ActiveInHierarchy();
  }
  std::string PageShown() {
    return Ui(std::string(kMap) + "/Pages/Label")->GetComponent<widgets::Label>()->Shown();
  }
  std::string PageText(int page) { return std::to_string(page) + " / " + std::to_string(Map().PageCount()); }
};

TEST_F(LevelMapByTapsTest, AWinShowsOnTheMapAndAnEarlierLevelPlaysWithoutLoweringTheLevelReached) {
  StartOn(1);
  // The level's par army: three stars.
  WinByTaps({{"Swordsman", 34}, {"Swordsman", 16}, {"Swordsman", 17}, {"Swordsman", 35}});
  ASSERT_FALSE(HasFatalFailure());
  game::GameManager* won = &Battle();
  ASSERT_TRUE(TapFrames(std::string(kEndPopup) + "/NextBtn"));
  ASSERT_TRUE(WaitForNewLevel(won));
  ASSERT_EQ(Battle().Level(), 2);
  ASSERT_EQ(SavedLevel(), 2);

  ASSERT_TRUE(OpenMap());
  ASSERT_TRUE(MapShown());
  EXPECT_TRUE(rt->SceneHeld()) << "the battle stands still behind the map";
  EXPECT_EQ(StarsDrawn(2), 3) << "level 2 was won with three stars";
  EXPECT_EQ(StarsDrawn(1), 0) << "level 1 was never won here";
  EXPECT_TRUE(Drawn(NodeDrawing(3) + "/Current")) << "the level being played is ringed";
  EXPECT_FALSE(Drawn(NodeDrawing(2) + "/Current"));
  EXPECT_FALSE(Drawn(NodeDrawing(3) + "/Lock"));
  ASSERT_TRUE(Drawn(NodeDrawing(4) + "/Lock")) << "beyond the level reached";
  EXPECT_EQ(StarsDrawn(4), -1);

  // A locked level says so and plays nothing.
  game::GameManager* third = &Battle();
  ASSERT_TRUE(TapFrames(NodeDrawing(4)));
  driver->StepFrames(30);
  EXPECT_TRUE(MapShown());
  EXPECT_TRUE(Drawn(std::string(kMap) + "/Note"));
  EXPECT_EQ(Ui(std::string(kMap) + "/Note")->GetComponent<widgets::Label>()->Shown(),
            "Level 4 is locked. Win level 3 first.");
  EXPECT_EQ(&Battle(), third);
  EXPECT_EQ(game::LevelManager::instance->level, 2);
  driver->StepFrames(240);  // a few seconds
  EXPECT_FALSE(Drawn(std::string(kMap) + "/Note")) << "the note goes by itself";

  // Level 1 again, from the map: the level reached stays, here and after a new start.
  ASSERT_TRUE(TapFrames(NodeDrawing(1)));
  ASSERT_TRUE(WaitForNewLevel(third));
  EXPECT_FALSE(MapShown());
  EXPECT_EQ(Battle().Level(), 0);
  EXPECT_TRUE(Fielded().empty()) << "a level from the map starts on an empty field";
  EXPECT_EQ(SavedLevel(), 2);

  // Won again, Next goes to the level after the one played, still below the level reached.
  WinByTaps({{"Swordsman", 16}, {"Archer", 17}});
  ASSERT_FALSE(HasFatalFailure());
  game::GameManager* first = &Battle();
  ASSERT_TRUE(TapFrames(std::string(kEndPopup) + "/NextBtn"));
  ASSERT_TRUE(WaitForNewLevel(first));
  EXPECT_EQ(Battle().Level(), 1);
  EXPECT_EQ(SavedLevel(), 2);

  RestartGame();
  EXPECT_EQ(Battle().Level(), 2) << "the game starts on the level reached";
}

// Each way back leaves the battle where it was and opens nothing else.
TEST_F(LevelMapByTapsTest, CloseATapBesideItAndEscapeGoBackToTheBattle) {
  StartOn(2);
  ASSERT_TRUE(Place("Swordsman", 16));
  const auto army = Fielded();
  struct Case {
    const char* what;
    std::function<void()> back;
  };
  const Case cases[] = {
      {"Close", [&] { TapFrames(std::string(kMap) + "/CloseBtn"); }},
      {"Escape",
       [&] {
         driver->PressKey(host::Key::Escape);
         driver->StepFrames(12);
       }},
      {"a tap beside the window",
       [&] {
         driver->Tap({4, 4});
         driver->StepFrames(12);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(OpenMap());
    ASSERT_TRUE(MapShown());
    const double time = rt->GetTime().time;
    driver->StepFrames(60);
    EXPECT_EQ(rt->GetTime().time, time) << "the battle stands still";
    c.back();
    driver->StepFrames(30);  // faded out
    EXPECT_FALSE(MapShown());
    EXPECT_EQ(Ui(kPause), nullptr);
    EXPECT_EQ(game::GUIManager::instance->activedPopupCount, 0);
    EXPECT_FALSE(rt->SceneHeld());
    EXPECT_EQ(Battle().Level(), 2);
    EXPECT_EQ(Fielded(), army);
  }
}

TEST_F(LevelMapByTapsTest, OpensOnThePageOfTheLevelPlayedAndTurnsByButtonsAndSwipes) {
  const int last = game::LevelManager::LevelCount() - 1;
  StartOn(last);
  ASSERT_TRUE(OpenMap());
  ASSERT_TRUE(MapShown());
  const int pages = Map().PageCount();
  const int page = last / Map().PerPage();
  ASSERT_GE(pages, 2) << "the campaign fits one page; the pages are not tried";
  EXPECT_EQ(PageShown(), PageText(page + 1));
  EXPECT_TRUE(Drawn(NodeDrawing(last + 1) + "/Current"));
  EXPECT_EQ(NodeDrawing(1), "") << "level 1 is on another page";

  const std::string pagesPath = std::string(kMap) + "/Pages/";
  for (int p = page; p > 0; --p) ASSERT_TRUE(TapFrames(pagesPath + "PrevBtn"));
  EXPECT_EQ(PageShown(), PageText(1));
  EXPECT_NE(NodeDrawing(1), "");
  TapFrames(pagesPath + "PrevBtn");
  EXPECT_EQ(PageShown(), PageText(1)) << "no page before the first";
  ASSERT_TRUE(TapFrames(pagesPath + "NextBtn"));
  EXPECT_EQ(PageShown(), PageText(2));

  // Sideways swipes turn the pages: to the right back, to the left on. One that begins and ends
  // on the same open node is a swipe, not a tap on it: it plays nothing.
  auto swipe = [&](host::Vec2 a, host::Vec2 b) {
    driver->PressPointer(a);
    driver->Step();
    for (int i = 1; i <= 4; ++i) {
      driver->MovePointer({a.x + (b.x - a.x) * i / 4, a.y + (b.y - a.y) * i / 4});
      driver->Step();
    }
    driver->ReleasePointer(b);
    driver->StepFrames(12);
  };
  const host::Vec2 at = *testsupport::ScreenPointOf(*rt, *Ui(NodeDrawing(Map().PerPage() + 2)));
  const float half = (Map().swipeUnits / 2 + 1) * widgets::UIRoot::instance->PixelsPerUnit();
  const host::Vec2 left{at.x - half, at.y}, right{at.x + half, at.y};
  game::GameManager* playing = &Battle();
  swipe(left, right);
  EXPECT_EQ(PageShown(), PageText(1));
  EXPECT_TRUE(MapShown());
  EXPECT_EQ(&Battle(), playing) << "a swipe over a node played its level";
  swipe(left, right);
  EXPECT_EQ(PageShown(), PageText(1)) << "no page before the first";
  swipe(right, left);
  EXPECT_EQ(PageShown(), PageText(2));
  EXPECT_EQ(&Battle(), playing);
}

TEST_F(LevelMapByTapsTest, TheWayToTheMapIsThereOnceTheTutorialIsOver) {
  struct Case {
    const char* what;
    int tutorial;  // the saved tutorial step
    bool shown;
  };
  const Case cases[] = {
      {"a new player, in the tutorial", 0, false},
      {"past the tutorial", 1 << 20, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game::GameData saved;
    saved.tutorial = c.tutorial;
    rt->Prefs().SetString(game::GameData::KEY, saved.ToSavedText());
    RestartGame();
    driver->StepFrames(2);
    EXPECT_EQ(Drawn(kLevelsBtn), c.shown);
    driver->PressKey(host::Key::Escape);
    driver->StepFrames(12);
    ASSERT_NE(Ui(kPause), nullptr);
    const std::string buttons = std::string(kPause) + "/Buttons/";
    EXPECT_EQ(Drawn(buttons + "LevelsBtn"), c.shown);
    // The column stays centred in the window, with or without the entry.
    auto y = [&](const char* b) { return Ui(buttons + b)->LocalPosition().y; };
    const float top = y("ResumeBtn"), bottom = rt->Settings().canQuit ? y("QuitBtn") : y("SettingsBtn");
    EXPECT_NEAR(top + bottom, 0, 0.01);
    if (!c.shown) continue;
    ASSERT_TRUE(TapFrames(buttons + "LevelsBtn"));
    driver->StepFrames(30);
    EXPECT_TRUE(MapShown());
    EXPECT_EQ(Ui(kPause), nullptr) << "the map takes the menu's place";
    EXPECT_TRUE(rt->SceneHeld());
    ASSERT_TRUE(TapFrames(std::string(kMap) + "/CloseBtn"));
    driver->StepFrames(30);
    EXPECT_FALSE(rt->SceneHeld()) << "closing the map goes back to the battle";
  }
}

}  // namespace
