/*
 * Plays random armies on one level, or on the whole range, and prints a table with one row per
 * level. Each try draws its army from a seed made of the run's seed, the level and the try number,
 * BattleRunner plays the battle, and the row sums up the outcomes. An error ends the run with
 * status 2 and leaves the rows already printed.
 */
#include "app/Balance.h"

#include <fmt/core.h>

#include <algorithm>
#include <random>

#include "app/BattleRunner.h"

namespace app {

// Unsigned arithmetic wraps, so a large seed overflows without undefined behaviour. Seed 1, level
// 2, try 3 gives 1000003 + 15838 + 3 = 1015844.
unsigned BalanceSeed(unsigned seed, int level, int t) {
  return seed * 1000003u + static_cast<unsigned>(level) * 7919u + static_cast<unsigned>(t);
}

int RunBalance(const BalanceOptions& options) {
  BattleRunner runner;
  if (!runner.StartError().empty()) {
    fmt::print(stderr, "balance: {}\n", runner.StartError());
    return 2;
  }
  // A level of 0 or less means every level.
  int first = options.level > 0 ? options.level : 1;
  int last = options.level > 0 ? options.level : runner.LevelCount();
  if (first < 1 || last > runner.LevelCount()) {
    fmt::print(stderr, "balance: there is no level {} (levels 1 to {})\n", options.level,
               runner.LevelCount());
    return 2;
  }
  fmt::print("{:>5} {:>6} {:>6} {:>8} {:>9}  {}\n", "level", "budget", "won", "stalled", "mean s",
             "a winning army");
  for (int level = first; level <= last; ++level) {
    LevelOffer offer = runner.Offer(level);
    if (!offer.error.empty()) {
      fmt::print(stderr, "balance: {}\n", offer.error);
      return 2;
    }
    int won = 0, stalled = 0;
    double seconds = 0;
    std::vector<ArmyEntry> winner, loser;
    for (int t = 0; t < options.tries; ++t) {
      std::vector<ArmyEntry> army = RandomArmy(offer, BalanceSeed(options.seed, level, t));
      BattleOutcome out = runner.Play(level, army, options.maxSeconds, false);
      if (!out.error.empty()) {
        fmt::print(stderr, "balance: {}\n", out.error);
        return 2;
      }
      seconds += out.seconds;
      // Adds 0 or 1: a battle that is both a stalemate and not ended still counts once.
      stalled += out.stalemate || !out.ended;
      if (out.won) {
        ++won;
        if (winner.empty()) winner = army;
      } else if (loser.empty()) {
        loser = army;
      }
    }
    fmt::print("{:>5} {:>6} {:>5.0f}% {:>8} {:>9.1f}  {}\n", level, offer.budget, 100.0 * won / options.tries,
               stalled, seconds / options.tries, winner.empty() ? "(none found)" : ArmyText(winner));
  }
  return 0;
}

}  // namespace app
