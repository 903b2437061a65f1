/*
 * Two tables pin down how a battle's result turns into stars and how stars turn into coins; both
 * functions are called on plain values, so no runtime is booted.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/levels/Stars.h"

namespace game {
namespace {

struct StarCase {
  const char* what;
  bool won;
  double health;
  // Empty for no par; a win then stops at two stars, even with full health.
  std::optional<double> par;
  int stars;
};

TEST(StarsTest, Rule) {
  // A win gives at least one star, and half the health gives two. The third hangs on the par
  // alone: 0.785 is close enough to 0.8 and 0.77 is not, while 0.3 against 0.31 earns it below
  // half.
  const StarCase cases[] = {
      {"a loss, whatever is left", false, 1.0, 0.5, 0},
      {"a loss without a par", false, 0.9, std::nullopt, 0},
      {"a win with almost nothing left", true, 0.01, 0.8, 1},
      {"a win with nothing left, no par", true, 0.0, std::nullopt, 1},
      {"just under half", true, 0.499, 0.8, 1},
      {"exactly half", true, 0.5, 0.8, 2},
      {"half and more without a par", true, 1.0, std::nullopt, 2},
      {"short of the par by more than the margin", true, 0.77, 0.8, 2},
      {"within the margin of the par", true, 0.785, 0.8, 3},
      {"exactly the par", true, 0.8, 0.8, 3},
      {"above the par", true, 0.95, 0.8, 3},
      {"a low par matched below half", true, 0.3, 0.31, 3},
      {"a full-health par", true, 1.0, 1.0, 3},
  };
  for (const StarCase& c : cases) EXPECT_EQ(StarsFor(c.won, c.health, c.par), c.stars) << c.what;
}

// Only stars above the level's best so far pay, each kCoinsPerStar once.
TEST(StarsTest, CoinsOnlyForStarsNotEarnedBefore) {
  // Pay is the gain over the best times kCoinsPerStar, and never negative: 3 stars after 1 pay for
  // 2, 1 star after 3 pays nothing.
  struct Case {
    const char* what;
    int stars, bestBefore, coins;
  } const cases[] = {
      {"a loss", 0, 0, 0},
      {"a first win with one star", 1, 0, 1 * kCoinsPerStar},
      {"a first win with three stars", 3, 0, 3 * kCoinsPerStar},
      {"the same stars again", 2, 2, 0},
      {"fewer stars than the best", 1, 3, 0},
      {"one star above the best", 3, 2, 1 * kCoinsPerStar},
      {"two above the best", 3, 1, 2 * kCoinsPerStar},
      {"a loss on a level won before", 0, 3, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CoinsForStars(c.stars, c.bestBefore), c.coins) << c.what;
}

}  // namespace
}  // namespace game
