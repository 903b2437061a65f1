// `skirmish balance`: how hard a level is. Plays many random armies the player could field
// (bought until the budget buys nothing more, placed on free droppable columns) and reports the
// share won, with a winning and a losing army to replay with `simulate`.
#pragma once

namespace tools {

struct BalanceOptions {
  int level = 0;  // 0: every level
  int tries = 200;
  unsigned seed = 1;
  double maxSeconds = 600;
  int jobs = 0;        // worker processes; 0: one per core
  bool json = false;   // machine-readable output
  bool quiet = false;  // no progress
};

// The seed of random army `t` of `level`, so `solve --all` draws the same armies.
unsigned BalanceSeed(unsigned seed, int level, int t);

// Exit status 0, or 2 for bad input.
int RunBalance(const BalanceOptions& options);

}  // namespace tools
