// A level lost twice by taps offers its hint on the defeat popup; bought with coins, or with a
// rewarded video when the coins are short, it brings the level back with the par's army drawn
// as outlines on their columns, which go as the player places that army and at Start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/config/Campaign.h"
#include "game/hud/AdmobManager.h"
#include "game/levels/Hints.h"
#include "platform/ads/FakeAdService.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Widget.h"
#include "support/BattleByTaps.h"

namespace game {
void PrintTo(const HintUnit& u, std::ostream* os) {
  *os << u.unitName << "@" << u.column;
}
}  // namespace game

namespace {

// By column: the pool hands its outlines out in no set order.
std::vector<game::HintUnit> ByColumn(std::vector<game::HintUnit> army) {
  std::sort(army.begin(), army.end(), [](const auto& a, const auto& b) { return a.column < b.column; });
  return army;
}

constexpr int kLevel =
    3;  // "Level 4": its par is Swordsman@52,Swordsman@53,Spearman@55,Spearman@31,Archer@32
// Five archers in a row spend the budget and lose.
const std::vector<std::pair<std::string, int>> kLosingArmy = {
    {"Archer", 33}, {"Archer", 32}, {"Archer", 31}, {"Archer", 30}, {"Archer", 29}};

class HintByTapsTest : public testsupport::BattleByTapsTest {
 protected:
  void TearDown() override {
    game::AdmobManager::makeService = nullptr;
    BattleByTapsTest::TearDown();
  }

  // A player past the tutorial on level 4 with `coins`, the game booted with the fake adverts.
  void StartWithCoins(std::int64_t coins) {
    fake = std::make_shared<ads::FakeAdService>();
    game::AdmobManager::makeService = [this](const ads::AdsConfig&) { return fake; };
    gameStart.ads = true;
    game::GameData seen;
    seen.tutorial = 1 << 20;
    seen.level = kLevel;
    seen.coin = coins;
    rt->Prefs().SetString(game::GameData::KEY, seen.ToSavedText());
    RestartGame();
    ASSERT_EQ(Battle().Level(), kLevel);
  }

  // Places the losing army by taps, Start, and waits for the defeat popup.
  void LoseByTaps() {
    ASSERT_TRUE(PlaceAll(kLosingArmy));
    ASSERT_TRUE(Tap("ScreenContainer/Game/StartBtn"));
    ASSERT_TRUE(driver->RunUntil([&] { return Battle().Over(); }, 300));
    ASSERT_FALSE(Battle().Won());
    ASSERT_TRUE(driver->RunUntil([&] { return Ui(kEndPopup) != nullptr; }, 3));
    driver->RunFor(0.5);
  }
  void PlayAgainByTaps() {
    ASSERT_TRUE(Tap(std::string(kEndPopup) + "/PlayAgainBtn"));
    ASSERT_TRUE(WaitForLevel());
    driver->RunFor(0.5);  // the kept army is placed again
    ASSERT_TRUE(Tap("ScreenContainer/Game/ClearBtn"));
  }
  bool HintDrawn() {
    host::SceneObject* b = Ui(std::string(kEndPopup) + "/HintBtn");
    return b && b->ActiveInHierarchy();
  }
  // Where the popup's `child` is drawn (also one hidden now, as it would be drawn), in pixels.
  struct Rect {
    host::Vec2 min, max;
    bool Overlaps(const Rect& o) const {
      return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
  };
  Rect Drawn(const std::string& child) {
    host::SceneObject* o = Ui(std::string(kEndPopup) + "/" + child);
    const auto* w = o ? o->GetComponent<widgets::Widget>() : nullptr;
    const host::Camera* cam = testsupport::InterfaceCamera(*rt);
    if (!w || !cam) return {};
    const widgets::WorldRect r = w->GetWorldRect();
    const host::Vec3 a = cam->WorldToScreen(r.min), b = cam->WorldToScreen(r.max);
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
  }
  std::string HintPrice() {
    return Ui(std::string(kEndPopup) + "/HintBtn/Price")->GetComponent<widgets::Label>()->Shown();
  }

  // The outlines drawn, read from their widgets: the type of each icon and the column under its
  // ring's centre, found where the battlefield camera draws each column.
  std::vector<game::HintUnit> OutlinesDrawn() {
    std::vector<game::HintUnit> out;
    host::SceneObject* pool = Ui("ScreenContainer/Game/HintOutlines");
    if (!pool || !pool->ActiveInHierarchy()) return out;
    for (host::SceneObject* item : pool->Children()) {
      if (!item->ActiveInHierarchy()) continue;
      auto ring = testsupport::ScreenPointOf(*rt, *item->FindChild("Ring"));
      const std::string icon = item->FindChild("Icon")->GetComponent<widgets::Sprite>()->spriteName;
      if (!ring || icon.rfind("icon_unit_", 0) != 0) continue;
      int nearest = -1;
      float best = 8;  // pixels: the ring stands on the column's centre
      for (const auto& column : Battle().map->columns) {
        const game::HexColumn* c = column.Get();
        if (!c) continue;
        host::Vec3 p = rt->MainCamera()->WorldToScreen(c->Object().Position());
        const float d = std::hypot(p.x - ring->x, p.y - ring->y);
        if (d < best) best = d, nearest = c->index;
      }
      out.push_back({icon.substr(10), nearest});
    }
    return ByColumn(out);
  }
  static std::vector<game::HintUnit> Par() {
    return ByColumn(game::ParArmy(*game::ConfigsManager::levels[kLevel].par));
  }
  static std::vector<game::HintUnit> Without(std::vector<game::HintUnit> army, const game::HintUnit& gone) {
    std::erase(army, gone);
    return army;
  }

  std::shared_ptr<ads::FakeAdService> fake;
};

TEST_F(HintByTapsTest, TwoLossesOfferTheHintBoughtWithCoinsAndItsOutlinesGuideThePlacement) {
  StartWithCoins(45);
  LoseByTaps();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(HintDrawn()) << "one loss is not yet enough";
  PlayAgainByTaps();
  ASSERT_FALSE(HasFatalFailure());

  LoseByTaps();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(HintDrawn());
  EXPECT_EQ(HintPrice(), "30 coins");
  // Hint spends coins or starts a video: never where a win's Next stands, nor over Skip.
  EXPECT_FALSE(Drawn("HintBtn").Overlaps(Drawn("NextBtn")));
  EXPECT_FALSE(Drawn("HintBtn").Overlaps(Drawn("SkipBtn")));
  EXPECT_FALSE(Drawn("SkipBtn").Overlaps(Drawn("NextBtn")));
  ASSERT_TRUE(Tap(std::string(kEndPopup) + "/HintBtn"));
  EXPECT_EQ(game::GameData::Instance->coin, 15);
  EXPECT_EQ(game::GameData::FromSavedText(rt->Prefs().GetString(game::GameData::KEY)).coin, 15);
  ASSERT_TRUE(WaitForLevel());
  driver->RunFor(0.5);
  EXPECT_EQ(Battle().Level(), kLevel);
  EXPECT_TRUE(Fielded().empty()) << "the player places the army";

  const std::vector<game::HintUnit> par = Par();
  ASSERT_EQ(par.size(), 5u);
  EXPECT_EQ(OutlinesDrawn(), par);
  // The first of the par's army placed where its outline stands: that outline goes.
  ASSERT_TRUE(Place(par[0].unitName, par[0].column));
  EXPECT_EQ(OutlinesDrawn(), Without(par, par[0]));
  // A type on a column the par gives another type leaves that outline standing.
  const std::string other = par[1].unitName == "Archer" ? "Swordsman" : "Archer";
  ASSERT_TRUE(Place(other, par[1].column));
  EXPECT_EQ(OutlinesDrawn(), Without(par, par[0]));
  ASSERT_TRUE(Tap("ScreenContainer/Game/ClearBtn"));
  EXPECT_EQ(OutlinesDrawn(), par) << "recalled, the outlines are back";

  ASSERT_TRUE(PlaceAll({{par[0].unitName, par[0].column}, {par[1].unitName, par[1].column}}));
  ASSERT_TRUE(PlaceAll({{"Archer", 56}, {"Archer", 57}, {"Swordsman", 58}, {"Swordsman", 59}}));
  ASSERT_TRUE(StartEnabled());
  ASSERT_TRUE(Tap("ScreenContainer/Game/StartBtn"));
  EXPECT_TRUE(OutlinesDrawn().empty()) << "all go at Start";

  game::Campaign::Load(rt->Prefs());
  EXPECT_EQ(game::Campaign::Instance->Of(kLevel).hintsBought, 1);
  EXPECT_EQ(game::Campaign::Instance->Of(kLevel).losses, 2);
}

TEST_F(HintByTapsTest, CoinsShortTheHintIsPaidByAVideoAndIsFreeFromThenOn) {
  StartWithCoins(29);
  game::Campaign::Instance->CountLoss(kLevel);  // lost once before
  LoseByTaps();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(HintDrawn());
  EXPECT_EQ(HintPrice(), "Watch a video");

  fake->video->Loaded();
  driver->Step();  // the service's events reach the game on its next frame
  ASSERT_TRUE(Tap(std::string(kEndPopup) + "/HintBtn"));
  EXPECT_EQ(fake->video->shows, 1);
  fake->video->Closed();  // closed before the reward: nothing bought, the popup stays
  driver->Step();
  EXPECT_EQ(game::Campaign::Instance->Of(kLevel).hintsBought, 0);
  ASSERT_TRUE(HintDrawn());

  fake->video->Loaded();
  driver->Step();  // the service's events reach the game on its next frame
  ASSERT_TRUE(Tap(std::string(kEndPopup) + "/HintBtn"));
  EXPECT_EQ(fake->video->shows, 2);
  fake->video->Rewarded();
  fake->video->Closed();
  driver->Step();
  ASSERT_TRUE(WaitForLevel());
  driver->RunFor(0.5);
  EXPECT_EQ(game::GameData::Instance->coin, 29) << "a video costs no coins";
  EXPECT_EQ(OutlinesDrawn(), Par());

  // Lost again: the hint is the player's now.
  LoseByTaps();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(HintDrawn());
  EXPECT_EQ(HintPrice(), "Bought: free");
  ASSERT_TRUE(Tap(std::string(kEndPopup) + "/HintBtn"));
  EXPECT_EQ(fake->video->shows, 2) << "no video for a hint bought";
  ASSERT_TRUE(WaitForLevel());
  driver->RunFor(0.5);
  EXPECT_EQ(OutlinesDrawn(), Par());
  EXPECT_EQ(game::GameData::Instance->coin, 29);
}

}  // namespace
