#include <gtest/gtest.h>

#include <random>

#include "tools/play/ArmySpace.h"

namespace {

// The search's random armies depend on mt19937_64 alone, whose outputs the standard fixes: the
// same seed gives the same armies with the desktop's standard library and the page's (whose
// distributions and size_t differ), so the page's Solve finds what the desktop's finds.
TEST(ArmySpaceTest, RandomArmiesAreTheSameWithEveryStandardLibrary) {
  const tools::ArmySpace space(40, {{"Swordsman", 10}, {"Archer", 12}, {"Knight", 28}},
                               {3, 5, 8, 13, 21, 34});
  std::mt19937_64 rng(20270104);
  std::vector<std::string> drawn;
  for (int i = 0; i < 4; ++i) {
    const tools::ArmySpace::Mix mix = space.RandomMix(rng);
    drawn.push_back(tools::ArmyText(space.RandomPlacement(mix, rng)));
  }
  const std::vector<std::string> expected = {"Swordsman@34,Swordsman@3,Archer@5", "Swordsman@3,Knight@8",
                                             "Archer@3,Knight@8", "Archer@13,Knight@34"};
  EXPECT_EQ(drawn, expected);
}

}  // namespace
