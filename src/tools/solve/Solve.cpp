/*
 * Runs the solve command: checks the options, starts a runner and a pool of workers, has
 * SolveLevels search the wanted levels together, then reports on them. The reports pass first to
 * the caller's par writer, if one is set, and then to one of the outputs: JSON, the details of a
 * single level, or a table of all levels. Complaints go to stderr, which leaves stdout to the
 * results. The exit status joins both steps, so a par that could not be written counts like a
 * level without a win.
 */
#include "tools/solve/Solve.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include "platform/records/Json.h"
#include "tools/play/BattlePool.h"
#include "tools/play/Progress.h"
#include "tools/solve/Balance.h"
#include "tools/solve/Curve.h"
#include "tools/solve/LevelSearch.h"
#include "tools/solve/SplitSearch.h"

namespace tools {
namespace {

// Deadlines are passed to SolveLevels as plain seconds, so they must come from this same steady
// clock to be comparable there.
double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The machine-readable form of one level's report.
struct ReportJson {
  int level = 0;
  int budget = 0;
  std::vector<std::string> onSale;
  int columns = 0;
  bool found = false;
  std::string army;
  int cost = 0;
  std::int64_t battles = 0;
  std::int64_t mixes = 0;
  std::int64_t mixesTried = 0;
  bool mixesComplete = true;
  double armies = 0;
  double playedShare = 0;
  double settledShare = 0;
  bool exhausted = false;
  double wallSeconds = 0;
  int randomTries = 0;
  int randomWins = 0;
  std::optional<double> health;  // objective Health only: the cost objective's output stays as it was

  ReportJson(const SolveReport& r, Objective objective)
      : level(r.level),
        budget(r.budget),
        columns(r.columns),
        found(r.found),
        army(ArmyText(r.army)),
        cost(r.cost),
        battles(r.battles),
        mixes(static_cast<std::int64_t>(r.mixes)),
        mixesTried(static_cast<std::int64_t>(r.mixesTried)),
        mixesComplete(r.mixesComplete),
        armies(r.armies),
        playedShare(r.playedShare),
        settledShare(r.settledShare),
        exhausted(r.exhausted),
        wallSeconds(r.wallSeconds),
        randomTries(r.randomTries),
        randomWins(r.randomWins) {
    // Only the names go out; the prices appear in the printed report alone.
    for (auto& t : r.types) onSale.push_back(t.name);
    if (objective == Objective::Health) health = r.health;
  }

  template <class V>
  void describe(V& v) {
    v("level", level);
    v("budget", budget);
    v("onSale", onSale);
    v("columns", columns);
    v("found", found);
    v("army", army);
    v("cost", cost);
    v("battles", battles);
    v("mixes", mixes);
    v("mixesTried", mixesTried);
    v("mixesComplete", mixesComplete);
    v("armies", armies);
    v("playedShare", playedShare);
    v("settledShare", settledShare);
    v("exhausted", exhausted);
    v("wallSeconds", wallSeconds);
    v("randomTries", randomTries);
    v("randomWins", randomWins);
    // Left out altogether when unset, so readers of the cost objective's JSON see no such key.
    if (health) v("health", *health);
  }
};

std::string Share(double share) {
  if (share <= 0) return "0%";
  if (share >= 1) return "100%";
  // Rounded down: a search that left armies untried never reads as complete.
  double percent = share * 100;
  // A share of 0.9996 is 99.96 percent: floor(999.6) / 10 gives "99.9%", where plain formatting
  // would give "100.0%".
  if (percent >= 0.1) return fmt::format("{:.1f}%", std::floor(percent * 10) / 10);
  // Below a tenth of a percent one decimal would show 0.0%, so the exponent form is used: a share
  // of 0.0005 reads "5.0e-02%".
  return fmt::format("{:.1e}%", percent);
}

std::string Percent(double share) {
  // Rounds to the nearest tenth, unlike Share: 0.9996 reads "100.0%" here.
  return fmt::format("{:.1f}%", share * 100);
}

void PrintReport(const SolveReport& r, int jobs, Objective objective) {
  std::string sale;
  for (auto& t : r.types) sale += fmt::format("{}{} {}", sale.empty() ? "" : ", ", t.name, t.cost);
  fmt::print("level {}: budget {}, on sale {}; {} free droppable columns\n", r.level, r.budget,
             sale.empty() ? "nothing" : sale, r.columns);
  fmt::print("battles: {} in {:.1f} s ({:.1f} battles/s on {} jobs)\n", r.battles, r.wallSeconds,
             r.wallSeconds > 0 ? static_cast<double>(r.battles) / r.wallSeconds : 0.0, jobs);
  fmt::print("type mixes tried: {} of {}{}\n", r.mixesTried, r.mixes,
             r.mixesComplete ? "" : " (list cut short)");
  fmt::print("armies played: {} of {:.3g} fieldable ({})\n", r.battles, r.armies, Share(r.playedShare));
  if (r.found && objective == Objective::Health) {
    fmt::print("most health kept: {} of the army's starting hp, cost {} of {}{}\n", Percent(r.health), r.cost,
               r.budget, r.exhausted ? " (every fieldable army played)" : "");
    fmt::print("army: {}\n", ArmyText(r.army));
    fmt::print("replay: skirmish simulate --level {} --army {}\n", r.level, ArmyText(r.army));
  } else if (r.found) {
    // Printed for the cost objective only: a win rules out armies that cost as much or more, but
    // says nothing about which army keeps more health.
    fmt::print("settled: {} (played, or costing no less than the win found)\n", Share(r.settledShare));
    fmt::print("cheapest win found: cost {} of {}{}\n", r.cost, r.budget,
               r.exhausted ? " (no cheaper army left untried by the search)" : "");
    fmt::print("army: {}\n", ArmyText(r.army));
    fmt::print("replay: skirmish simulate --level {} --army {}\n", r.level, ArmyText(r.army));
  } else {
    fmt::print("no winning army found\n");
  }
}

}  // namespace

SolveReport SolveLevel(BattlePool& pool, const SolveOptions& options, int level, double deadline,
                       Progress& progress) {
  // SolveLevels returns one report for each level asked for, in the same order, so a list of one
  // has a front.
  return SolveLevels(pool, options, {level}, deadline, progress).front();
}

// The pars of the levels searched into the level list; false when one could not be written.
bool WritePars(const SolveOptions& options, const std::vector<SolveReport>& reports) {
  std::vector<FoundPar> pars;
  bool ok = true;
  for (const SolveReport& r : reports) {
    if (!r.found) {
      fmt::print(stderr, "solve: level {}: no winning army found; its par is not written\n", r.level);
      // One level without a win does not hold back the others: their pars are still written, but
      // the result is false.
      ok = false;
      continue;
    }
    // Stopping below the battle cap with armies left to try means the par depends on how fast this
    // run was. It is a warning only: the par is written and the result stays as it was.
    if (!r.exhausted && r.battles < options.battles)
      fmt::print(stderr,
                 "solve: level {}: the time ran out after {} of {} battles: another run may find another "
                 "par (more --seconds)\n",
                 r.level, r.battles, options.battles);
    pars.push_back({r.level, ArmyText(r.army), r.health});
  }
  // With no par to store the writer is not called, so the level list is left alone.
  if (pars.empty()) return ok;
  if (std::string error = options.writePar(pars); !error.empty()) {
    fmt::print(stderr, "solve: the pars were not written: {}\n", error);
    return false;
  }
  fmt::print(stderr, "solve: wrote the par of {} level{} into Configs/level.json\n", pars.size(),
             pars.size() == 1 ? "" : "s");
  return ok;
}

int RunSolve(const SolveOptions& given) {
  SolveOptions options = given;
  const bool health = options.objective == Objective::Health;
  // The options are a copy so that this default can be filled in. The cap makes the battle count,
  // not the machine's speed, end the search.
  if (health && options.battles <= 0) options.battles = HEALTH_BATTLES;
  // Refused before any runner or worker is started.
  if (options.writePar && !health) {
    fmt::print(stderr, "solve: a par is measured by health: --write-par takes --objective health\n");
    return 2;
  }
  if (options.curve) return RunCurve(options.jobs, options.tries, options.quiet);
  BattleRunner runner;
  const int levels = runner.LevelCount();
  // With --all the level number is ignored, so its range is checked only for a single level.
  if (!options.all && (options.level < 1 || options.level > levels)) {
    fmt::print(stderr, "solve: there is no level {} (levels 1 to {})\n", options.level, levels);
    return 2;
  }
  const int jobs = options.jobs > 0 ? options.jobs : BattlePool::Cores();
  BattlePool pool(runner, jobs, options.maxSeconds);
  if (!pool.Error().empty()) fmt::print(stderr, "solve: {}\n", pool.Error());
  const double seconds = options.seconds > 0 ? options.seconds : options.all ? 55 : 60;
  // Taken after the runner and the pool are made, so their start does not eat into the search
  // time.
  const double start = Now();
  std::vector<SolveReport> reports;
  {
    // The block ends the progress display's life before any report is printed.
    Progress progress("solve", options.quiet);
    std::vector<int> wanted;
    for (int level = options.all ? 1 : options.level; level <= (options.all ? levels : options.level);
         ++level)
      wanted.push_back(level);
    // The levels are searched together, sharing the time and the workers.
    reports = SolveLevels(pool, options, wanted, start + seconds, progress);
    // An error in one report ends the whole run with status 2, before pars are written or results
    // printed.
    for (const SolveReport& r : reports)
      if (!r.error.empty()) {
        progress.Done();
        fmt::print(stderr, "solve: {}\n", r.error);
        return 2;
      }
  }
  bool allFound = std::all_of(reports.begin(), reports.end(), [](auto& r) { return r.found; });
  // A failed write turns the status to 1, yet the results below are still printed.
  if (options.writePar && !WritePars(options, reports)) allFound = false;
  if (options.json) {
    std::vector<ReportJson> out;
    for (auto& r : reports) out.emplace_back(r, options.objective);
    // With --all the output is an array, even if there is one level; otherwise it is a single
    // object, taken from the only report.
    fmt::print("{}\n", options.all ? records::ToJson(out) : records::ToJson(out.front()));
    return allFound ? 0 : 1;
  }
  if (!options.all) {
    PrintReport(reports.front(), pool.Jobs(), options.objective);
    return allFound ? 0 : 1;
  }
  if (health) {
    fmt::print("{:>5} {:>6} {:>11} {:>6} {:>8} {:>8}  {}\n", "level", "budget", "health kept", "cost",
               "battles", "random", "army");
    for (auto& r : reports) {
      // With 24 tries and 6 wins this reads "25% of 24". The dash stands for no random army played
      // and also avoids dividing by zero.
      std::string random =
          r.randomTries > 0
              ? fmt::format("{:.0f}% of {}", 100.0 * r.randomWins / r.randomTries, r.randomTries)
              : "-";
      fmt::print("{:>5} {:>6} {:>11} {:>6} {:>8} {:>8}  {}\n", r.level, r.budget,
                 r.found ? Percent(r.health) : "none", r.found ? std::to_string(r.cost) : "-", r.battles,
                 random, r.found ? ArmyText(r.army) : "");
    }
    fmt::print("{} levels in {:.1f} s on {} jobs\n", reports.size(), Now() - start, pool.Jobs());
    return allFound ? 0 : 1;
  }
  fmt::print("{:>5} {:>6} {:>13} {:>8} {:>9} {:>8}  {}\n", "level", "budget", "cheapest win", "battles",
             "settled", "random", "army");
  for (auto& r : reports) {
    // A win of cost 45 under a budget of 60 reads "45 (75%)". The lower bound of 1 keeps a budget
    // of 0 from dividing by zero.
    std::string win =
        r.found ? fmt::format("{} ({:.0f}%)", r.cost, 100.0 * r.cost / std::max(1, r.budget)) : "none";
    std::string random =
        r.randomTries > 0 ? fmt::format("{:.0f}% of {}", 100.0 * r.randomWins / r.randomTries, r.randomTries)
                          : "-";
    // Share rounds down here, so a level shows 100% settled only when the share really reached 1.
    fmt::print("{:>5} {:>6} {:>13} {:>8} {:>9} {:>8}  {}\n", r.level, r.budget, win, r.battles,
               Share(r.settledShare), random, r.found ? ArmyText(r.army) : "");
  }
  fmt::print("{} levels in {:.1f} s on {} jobs\n", reports.size(), Now() - start, pool.Jobs());
  return allFound ? 0 : 1;
}

}  // namespace tools
