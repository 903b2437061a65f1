#include "game/levels/Stars.h"

namespace game {

int StarsFor(bool won, double health, std::optional<double> par) {
  if (!won) return 0;
  if (par && health >= *par - kParMargin) return 3;
  return health >= kTwoStarHealth ? 2 : 1;
}

}  // namespace game
