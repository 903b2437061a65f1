/*
 * Turns a battle's outcome into stars, and stars above the level's earlier best into coins.
 */
#include "game/levels/Stars.h"

#include <algorithm>

namespace game {

int StarsFor(bool won, double health, std::optional<double> par) {
  if (!won) return 0;
  // Tested before the half-health rule: with a par of 0.4, a win at 0.39 earns three stars.
  if (par && health >= *par - kParMargin) return 3;
  return health >= kTwoStarHealth ? 2 : 1;
}

int CoinsForStars(int stars, int bestBefore) {
  // From a best of 1 to 3 stars, 2 are fresh and pay 20 coins.
  const int fresh = std::min(stars, kMaxStars) - std::max(bestBefore, 0);
  return fresh > 0 ? fresh * kCoinsPerStar : 0;
}

}  // namespace game
