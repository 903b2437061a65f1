/*
 * Pins down the rules behind the hint: when it is offered, how it is paid for and how a par army's
 * text becomes units. Those three are checked as tables of arguments and results. The request for
 * a hint is state kept between calls, so there the order of the calls is what is tested.
 */
#include <gtest/gtest.h>

#include "game/levels/Hints.h"

namespace game {
namespace {

TEST(HintsTest, OfferedAfterTwoLossesWithAParOutsideTheTutorial) {
  struct Case {
    const char* what;
    int losses, bought;
    bool hasPar, inTutorial, offered;
  } const cases[] = {
      {"never lost", 0, 0, true, false, false},
      {"one loss", 1, 0, true, false, false},
      {"two losses", 2, 0, true, false, true},
      {"and from then on", 7, 0, true, false, true},
      {"bought before (a reset count)", 0, 1, true, false, true},
      {"no par to show", 5, 0, false, false, false},
      {"in the tutorial", 5, 1, true, true, false},
  };
  // Two losses or one earlier purchase is enough, but a par must exist and the tutorial be over: 5
  // losses and 1 bought still give no offer in the tutorial.
  for (const Case& c : cases)
    EXPECT_EQ(HintOffered(c.losses, c.bought, c.hasPar, c.inTutorial), c.offered) << c.what;
}

TEST(HintsTest, PaidWithCoinsWhileTheyCoverItElseByVideoAndFreeOnceBought) {
  struct Case {
    const char* what;
    int bought;
    std::int64_t coins;
    HintPayment pay;
  } const cases[] = {
      {"no coins", 0, 0, HintPayment::Video},
      {"one short", 0, kHintPrice - 1, HintPayment::Video},
      {"exactly the price", 0, kHintPrice, HintPayment::Coins},
      {"more than enough", 0, 1000, HintPayment::Coins},
      {"bought, with coins", 1, 1000, HintPayment::Free},
      {"bought, without", 1, 0, HintPayment::Free},
  };
  for (const Case& c : cases) EXPECT_EQ(HowToPayHint(c.bought, c.coins), c.pay) << c.what;
}

TEST(HintsTest, ParArmyLeavesOutWhatDoesNotRead) {
  struct Case {
    const char* army;
    std::vector<HintUnit> units;
  } const cases[] = {
      {"Swordsman@16,Archer@3", {{"Swordsman", 16}, {"Archer", 3}}},
      {"", {}},
      {"Knight", {}},
      {"@4,Knight@", {}},
      {"Knight@x,Archer@2", {{"Archer", 2}}},
      {"Knight@5y,Archer@-1,Gunner@7", {{"Gunner", 7}}},
  };
  // A bad entry is dropped alone and its neighbours stay: "Knight@5y" fails for the trailing
  // letter, "Archer@-1" for the negative column, and Gunner on 7 remains.
  for (const Case& c : cases) EXPECT_EQ(ParArmy(LevelPar{c.army, 0.5}), c.units) << c.army;
}

// Asked once, for one level: a load of any other level drops the request.
TEST(HintsTest, ARequestIsTakenOnceByItsLevel) {
  RequestHint(4);
  EXPECT_FALSE(TakeHintRequest(3));
  EXPECT_FALSE(TakeHintRequest(4)) << "dropped by the other level's load";
  RequestHint(4);
  EXPECT_TRUE(TakeHintRequest(4));
  EXPECT_FALSE(TakeHintRequest(4));
}

}  // namespace
}  // namespace game
