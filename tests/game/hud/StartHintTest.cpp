// A tap on the grey Start says, beside it, what still blocks the battle: nothing placed yet, or
// coins left that buy another unit (naming one that would spend the budget down, the armed type
// first). It goes after a few seconds; a tap on an open Start starts the battle as ever.
#include <gtest/gtest.h>

#include "support/BattleByTaps.h"

namespace {

using Army = std::vector<std::pair<std::string, int>>;

class StartHintTest : public testsupport::BattleByTapsTest {
 protected:
  static constexpr const char* kStart = "ScreenContainer/Game/StartBtn";
  static constexpr const char* kHint = "ScreenContainer/Game/StartHint";
  // The hint as drawn; "" while it is not shown.
  std::string HintShown() {
    host::SceneObject* o = Ui(kHint);
    return o ? o->GetComponent<widgets::Label>()->Shown() : std::string();
  }
};

TEST_F(StartHintTest, ATapOnTheGreyStartSaysWhatBlocksIt) {
  // Level 2: 40 coins; a Swordsman costs 10, an Archer 12.
  struct Case {
    const char* what;
    Army army;
    int armAfter;  // the icon tapped after placing, -1 for none
    const char* hint;
  };
  const Case cases[] = {
      {"nothing placed", {}, -1, "Place at least one unit: tap its icon, then a free column"},
      {"one more unit leaves enough for another",
       {{"Swordsman", 15}},
       -1,
       "30 coins left: buy more units first"},
      {"only an Archer spends it down",
       {{"Swordsman", 15}, {"Swordsman", 16}},
       -1,
       "20 coins left: buy one more Archer"},
      {"the armed type spends it down",
       {{"Archer", 15}, {"Archer", 16}},
       -1,
       "16 coins left: buy one more Archer"},
      {"the armed type comes first",
       {{"Archer", 15}, {"Archer", 16}},
       0,
       "16 coins left: buy one more Swordsman"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartOn(1);
    ASSERT_TRUE(PlaceAll(c.army));
    if (c.armAfter >= 0) {
      ASSERT_TRUE(Tap(std::string(kIcons) + std::to_string(c.armAfter)));
    }
    ASSERT_FALSE(StartEnabled());
    EXPECT_EQ(HintShown(), "");
    ASSERT_TRUE(Tap(kStart));
    EXPECT_EQ(HintShown(), c.hint);
    EXPECT_FALSE(Battle().Started());
  }
}

TEST_F(StartHintTest, TheHintGoesAfterAWhileAndFollowsTheBudget) {
  StartOn(1);
  ASSERT_TRUE(PlaceAll({{"Archer", 15}}));
  ASSERT_TRUE(Tap(kStart));
  EXPECT_EQ(HintShown(), "28 coins left: buy more units first");
  ASSERT_TRUE(Place("Archer", 16));
  EXPECT_EQ(HintShown(), "16 coins left: buy one more Archer") << "a placement while it shows";
  driver->RunFor(3.5);
  EXPECT_EQ(HintShown(), "") << "read by now";
  ASSERT_TRUE(Tap(kStart));
  EXPECT_NE(HintShown(), "") << "a second tap shows it again";
  ASSERT_TRUE(Place("Archer", 30));
  EXPECT_TRUE(StartEnabled());
  EXPECT_EQ(HintShown(), "") << "nothing blocks Start any more";
  ASSERT_TRUE(Tap(kStart));
  EXPECT_TRUE(Battle().Started());
  EXPECT_EQ(HintShown(), "");
}

}  // namespace
