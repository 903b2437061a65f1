// A win by taps shows its stars and how it went on the end popup; a later, worse win of the same
// level shows fewer stars and the best kept, which survives a new start of the game; only the
// first win's stars earn coins.
#include <gtest/gtest.h>

#include <string>

#include "game/battle/GameManager.h"
#include "game/config/Campaign.h"
#include "platform/widgets/Sprite.h"
#include "support/BattleByTaps.h"

namespace {

class StarsByTapsTest : public testsupport::BattleByTapsTest {
 protected:
  void WinByTaps(const std::vector<std::pair<std::string, int>>& army) {
    ASSERT_TRUE(PlaceAll(army));
    ASSERT_TRUE(StartEnabled()) << "the army leaves money that buys a unit";
    ASSERT_TRUE(Tap("ScreenContainer/Game/StartBtn"));
    ASSERT_TRUE(driver->RunUntil([&] { return Battle().Over(); }, 300));
    ASSERT_TRUE(Battle().Won());
    ASSERT_TRUE(driver->RunUntil([&] { return Ui(kEndPopup) != nullptr; }, 3));
    driver->RunFor(0.5);
  }
  std::string Text(const std::string& path) {
    host::SceneObject* o = Ui(std::string(kEndPopup) + "/Win/" + path);
    return o && o->ActiveInHierarchy() ? o->GetComponent<widgets::Label>()->Shown() : std::string();
  }
  // The star slots drawn filled: in full colour rather than the empty slot's faint one.
  int StarsDrawn() {
    host::SceneObject* row = Ui(std::string(kEndPopup) + "/Win/Stars");
    if (!row || !row->ActiveInHierarchy()) return -1;
    int filled = 0;
    for (host::SceneObject* slot : row->Children())
      filled += slot->GetComponent<widgets::Sprite>()->color.a == 1;
    return filled;
  }
};

TEST_F(StarsByTapsTest, AWinShowsItsStarsAndASecondWorseWinKeepsTheBest) {
  StartOn(1);
  // The level's par army: it keeps the par's share of its health, so three stars.
  WinByTaps({{"Swordsman", 34}, {"Swordsman", 16}, {"Swordsman", 17}, {"Swordsman", 35}});
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(StarsDrawn(), 3);
  EXPECT_EQ(Text("Best"), "New best!");
  const std::string figures = Text("Figures");
  EXPECT_NE(figures.find("Your units left: 3 of 4"), std::string::npos) << figures;
  EXPECT_NE(figures.find("Health left: 71%"), std::string::npos) << figures;
  EXPECT_NE(figures.find("Turns: 2"), std::string::npos) << figures;
  EXPECT_NE(figures.find("Time: 0:"), std::string::npos) << figures;
  EXPECT_NE(Ui(std::string(kEndPopup) + "/NextBtn"), nullptr);
  EXPECT_EQ(Text("Coins/Label"), "+30\ncoins") << "three stars new to the level";
  EXPECT_EQ(game::GameData::FromSavedText(rt->Prefs().GetString(game::GameData::KEY)).coin, 30)
      << "saved at once";

  // The game closed and opened again (StartOn boots it anew), the army in a row: it wins with
  // less of its health, two stars.
  StartOn(1);
  WinByTaps({{"Swordsman", 30}, {"Swordsman", 31}, {"Swordsman", 32}, {"Swordsman", 33}});
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(StarsDrawn(), 2);
  EXPECT_EQ(Text("Best"), "best: 3");
  EXPECT_NE(Text("Figures").find("Health left: 65%"), std::string::npos) << Text("Figures");
  EXPECT_EQ(Text("Coins/Label"), "") << "no star the level had not given";
  EXPECT_EQ(game::GameData::Instance->coin, 0) << "StartOn's record had none, and this win adds none";

  game::Campaign::Load(rt->Prefs());
  auto best = game::Campaign::Instance->Best(1);
  ASSERT_TRUE(best);
  EXPECT_EQ(best->stars, 3);
  EXPECT_NEAR(best->health, 0.717, 0.0005);
}

}  // namespace
