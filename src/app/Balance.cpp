#include "app/Balance.h"

#include <fmt/core.h>

#include <algorithm>
#include <random>

#include "app/BattleRunner.h"

namespace app {
namespace {

std::vector<ArmyEntry> RandomArmy(const LevelOffer& offer, std::mt19937& rng) {
  std::vector<ArmyEntry> army;
  int money = offer.budget;
  std::vector<int> columns = offer.dropable;
  std::shuffle(columns.begin(), columns.end(), rng);
  std::vector<int> spare = offer.otherFree;
  std::shuffle(spare.begin(), spare.end(), rng);
  columns.insert(columns.end(), spare.begin(), spare.end());
  for (size_t next = 0; next < columns.size();) {
    std::vector<size_t> affordable;
    for (size_t i = 0; i < offer.types.size(); ++i)
      if (offer.types[i].second <= money) affordable.push_back(i);
    if (affordable.empty()) break;
    auto& pick =
        offer.types[affordable[std::uniform_int_distribution<size_t>(0, affordable.size() - 1)(rng)]];
    money -= pick.second;
    army.push_back({pick.first, columns[next++]});
  }
  return army;
}

}  // namespace

int RunBalance(const BalanceOptions& options) {
  BattleRunner runner;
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
    std::mt19937 rng(options.seed + static_cast<unsigned>(level) * 7919u);
    int won = 0, stalled = 0;
    double seconds = 0;
    std::vector<ArmyEntry> winner, loser;
    for (int t = 0; t < options.tries; ++t) {
      std::vector<ArmyEntry> army = RandomArmy(offer, rng);
      BattleOutcome out = runner.Play(level, army, options.maxSeconds, false);
      if (!out.error.empty()) {
        fmt::print(stderr, "balance: {}\n", out.error);
        return 2;
      }
      seconds += out.seconds;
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
