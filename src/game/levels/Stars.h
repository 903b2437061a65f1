// How many stars a battle earns: one for a win, two for keeping half of the army's health, three
// for coming as close to the level's par as the solver's best army.
#pragma once

#include <optional>

namespace game {

inline constexpr int kMaxStars = 3;
// The share of the army's starting health a two-star win keeps at least.
inline constexpr double kTwoStarHealth = 0.5;
// How far below the par's figure a win may stay and still match it: the par is one army's
// battle, and a player's army that plays it nearly as well has earned the third star.
inline constexpr double kParMargin = 0.02;

// `health` is the share of the army's starting health left at the end (0 to 1); `par` the
// level's par figure, none for a level not yet solved (then two stars at most).
int StarsFor(bool won, double health, std::optional<double> par);

// Coins a player earns for each star the first time a level gives it: what they buy a hint with.
inline constexpr int kCoinsPerStar = 10;

// The coins a win with `stars` earns on a level whose best so far was `bestBefore` stars: only the
// stars above that best pay, so a level replayed for the same stars earns nothing more.
int CoinsForStars(int stars, int bestBefore);

}  // namespace game
