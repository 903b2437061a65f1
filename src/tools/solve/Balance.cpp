/*
 * Plays a batch of seeded random armies on one level or on the whole campaign, and prints how many
 * won as a table or as JSON. RunBalance takes each level's offer from a single BattleRunner, draws
 * the armies from it, plays them on one BattlePool shared by all levels and folds the results into
 * a BalanceRow. Results are matched to armies by index, so the two lists have to stay in the same
 * order. An error at any level ends the run with status 2, and no rows are printed.
 */
#include "tools/solve/Balance.h"

#include <fmt/core.h>

#include <algorithm>
#include <random>

#include "platform/records/Json.h"
#include "tools/play/BattlePool.h"
#include "tools/play/BattleRunner.h"
#include "tools/play/Progress.h"

namespace tools {

// Unsigned arithmetic wraps, so a large seed is no problem. Seed 1, level 2, army 3 gives 1000003
// + 15838 + 3 = 1015844. The seeds of neighbouring levels do not overlap while t stays below 7919.
// The difficulty curve draws its armies from here too, so a change of the formula changes both
// reports.
unsigned BalanceSeed(unsigned seed, int level, int t) {
  return seed * 1000003u + static_cast<unsigned>(level) * 7919u + static_cast<unsigned>(t);
}

namespace {

// One level's line of the report.
struct BalanceRow {
  int level = 0;
  int budget = 0;
  int tries = 0;
  int won = 0;
  int stalled = 0;
  double meanSeconds = 0;
  std::string winningArmy;  // "" when none won
  std::string losingArmy;   // "" when none lost

  template <class V>
  void describe(V& v) {
    v("level", level);
    v("budget", budget);
    v("tries", tries);
    v("won", won);
    v("stalled", stalled);
    v("meanSeconds", meanSeconds);
    v("winningArmy", winningArmy);
    v("losingArmy", losingArmy);
  }
};

}  // namespace

int RunBalance(const BalanceOptions& options) {
  BattleRunner runner;
  if (!runner.StartError().empty()) {
    fmt::print(stderr, "balance: {}\n", runner.StartError());
    return 2;
  }
  // Level 5 gives the range 5 to 5; zero or less gives 1 to the last level.
  int first = options.level > 0 ? options.level : 1;
  int last = options.level > 0 ? options.level : runner.LevelCount();
  if (first < 1 || last > runner.LevelCount()) {
    fmt::print(stderr, "balance: there is no level {} (levels 1 to {})\n", options.level,
               runner.LevelCount());
    return 2;
  }
  BattlePool pool(runner, options.jobs > 0 ? options.jobs : BattlePool::Cores(), options.maxSeconds);
  std::vector<BalanceRow> rows;
  {
    // The block ends the progress display's life before the report is printed.
    Progress progress("balance", options.quiet);
    for (int level = first; level <= last; ++level) {
      LevelOffer offer = runner.Offer(level);
      if (!offer.error.empty()) {
        progress.Done();
        fmt::print(stderr, "balance: {}\n", offer.error);
        return 2;
      }
      std::vector<BattleJob> jobs;
      for (int t = 0; t < options.tries; ++t)
        jobs.push_back({level, RandomArmy(offer, BalanceSeed(options.seed, level, t)), -1});
      // Levels already finished, as a share of the whole run. With one of four levels done and 50
      // of 200 armies played, the callback shows 0.25 + 50 / 200 / 4 = 0.3125.
      const double before = static_cast<double>(rows.size()) / (last - first + 1);
      std::vector<BattleResult> results = pool.Play(jobs, [&](size_t done) {
        progress.Update(before + static_cast<double>(done) / jobs.size() / (last - first + 1),
                        fmt::format("level {}: {} of {} armies", level, done, jobs.size()));
        return true;
      });
      BalanceRow row;
      row.level = level;
      row.budget = offer.budget;
      row.tries = static_cast<int>(results.size());
      double seconds = 0;
      for (size_t t = 0; t < results.size(); ++t) {
        if (!results[t].error.empty()) {
          progress.Done();
          fmt::print(stderr, "balance: {}\n", results[t].error);
          return 2;
        }
        seconds += results[t].seconds;
        row.stalled += results[t].stalemate || !results[t].ended;
        // The slot is chosen by the outcome and filled once, so the example is the first army in
        // draw order that won or did not win.
        std::string& example = results[t].won ? row.winningArmy : row.losingArmy;
        row.won += results[t].won;
        if (example.empty()) example = ArmyText(jobs[t].army);
      }
      // Comes after the loop so that a battle's own error is reported ahead of the pool's.
      if (results.size() < jobs.size()) {
        progress.Done();
        fmt::print(stderr, "balance: {}\n", pool.Error().empty() ? "a battle was not played" : pool.Error());
        return 2;
      }
      row.meanSeconds = row.tries > 0 ? seconds / row.tries : 0;
      rows.push_back(row);
    }
  }
  if (options.json) {
    fmt::print("{}\n", records::ToJson(rows));
    return 0;
  }
  fmt::print("{:>5} {:>6} {:>6} {:>8} {:>9}  {}\n", "level", "budget", "won", "stalled", "mean s",
             "a winning army");
  for (const BalanceRow& r : rows)
    fmt::print("{:>5} {:>6} {:>5.0f}% {:>8} {:>9.1f}  {}\n", r.level, r.budget,
               100.0 * r.won / std::max(1, r.tries), r.stalled, r.meanSeconds,
               r.winningArmy.empty() ? "(none found)" : r.winningArmy);
  return 0;
}

}  // namespace tools
