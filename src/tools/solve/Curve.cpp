/*
 * Measures how often random armies win on each level and checks that the campaign gets harder at a
 * steady pace. RunCurve gathers one row per level with MeasureCurveRow, then CurveTrend sets each
 * row's trend from its neighbours, and CurveText and CurveProblems judge the finished rows. The
 * trend has to be set before those two run, since both compare a row's share with it.
 */
#include "tools/solve/Curve.h"

#include <fmt/core.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/host/Assets.h"
#include "platform/records/JsonReader.h"
#include "tools/play/BattlePool.h"
#include "tools/play/BattleRunner.h"
#include "tools/play/Progress.h"
#include "tools/solve/Balance.h"

namespace tools {
namespace {

// The par's share of the level list's entry, read off the text as the game reads the list.
std::optional<double> ParHealth(int level) {
  // A missing file, text that does not read or an entry without a numeric par health all give
  // nullopt, and the table then shows "-" instead of the run failing.
  std::optional<std::string> text = host::Assets::ReadText("Configs/level.json");
  if (!text) return std::nullopt;
  try {
    records::JsonReader reader(*text, "Configs/level.json", records::TextRules::Configuration);
    // Levels count from 1 and the list from 0, so level 1 is entry 0.
    const Json::Value& entry = reader.Root()[level - 1];
    // JsonCpp allows a lookup by name just in an object or null, so each type is tested before the
    // next lookup. The catch below handles ReadError alone.
    if (!entry.isObject() || !entry["par"].isObject() || !entry["par"]["health"].isNumeric())
      return std::nullopt;
    return entry["par"]["health"].asDouble();
  } catch (const records::ReadError&) {
    return std::nullopt;
  }
}

// Takes a copy, so the sort leaves the caller's order alone. The list must not be empty. An even
// count averages the middle two: 0.2, 0.4, 0.5, 0.9 gives 0.45.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string Percent(double share) {
  return fmt::format("{:.0f}%", share * 100);
}

// The mean share of each part of the campaign, in order.
std::vector<double> PartMeans(const std::vector<CurveRow>& rows) {
  std::vector<double> means;
  const size_t n = rows.size();
  for (size_t part = 0; part < static_cast<size_t>(CURVE_PARTS); ++part) {
    // Integer bounds share out the remainder with no gap or overlap: 10 levels in 4 parts split at
    // 2, 5 and 7, for sizes 2, 3, 2, 3.
    const size_t from = part * n / CURVE_PARTS, to = (part + 1) * n / CURVE_PARTS;
    // With fewer rows than parts some slices are empty; skipping them avoids dividing by zero.
    if (from == to) continue;
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += rows[i].Share();
    means.push_back(sum / static_cast<double>(to - from));
  }
  return means;
}

// Exempt levels skip the margin check, yet their shares still count in their neighbours' trends
// and in the part means.
bool Exempt(const CurveRow& row) {
  return row.level <= CURVE_TUTORIAL_LEVELS;
}

}  // namespace

// On an error the row comes back partly filled, so the caller has to look at `error` before using
// it.
CurveRow MeasureCurveRow(BattlePool& pool, int level, int tries, std::string& error) {
  CurveRow row;
  row.level = level;
  LevelOffer offer = pool.Runner().Offer(level);
  if (!offer.error.empty()) {
    error = offer.error;
    return row;
  }
  row.budget = offer.budget;
  for (auto& [name, cost] : offer.types) row.onSale.push_back(name);
  row.par = ParHealth(level);
  // The armies `balance` and `solve --all` draw, all of them played.
  std::vector<BattleJob> jobs;
  // The fixed seed 1 is also the default of BalanceOptions, which makes the table repeatable and
  // its armies the ones a default `balance` run draws.
  for (int t = 0; t < tries; ++t) jobs.push_back({level, RandomArmy(offer, BalanceSeed(1, level, t)), -1});
  std::vector<BattleResult> results = pool.Play(jobs, [](size_t) { return true; });
  for (const BattleResult& r : results) {
    if (!r.error.empty()) error = r.error;
    row.wins += r.won;
  }
  row.tries = static_cast<int>(results.size());
  // A battle's own error is kept; the pool's is used just when results are short with no other
  // reason given.
  if (results.size() < jobs.size() && error.empty())
    error = pool.Error().empty() ? "a battle was not played" : pool.Error();
  return row;
}

void CurveTrend(std::vector<CurveRow>& rows) {
  const int n = static_cast<int>(rows.size());
  for (int i = 0; i < n; ++i) {
    std::vector<double> around;
    // Half the window is 3, so the first level looks at rows 0 to 3 and the fourth at rows 0 to 6.
    // Row i is always in its own window, so Median gets at least one value. Writing trends in
    // place is fine because Share() does not read them.
    for (int j = std::max(0, i - CURVE_WINDOW / 2); j <= std::min(n - 1, i + CURVE_WINDOW / 2); ++j)
      around.push_back(rows[j].Share());
    rows[i].trend = Median(around);
  }
}

std::vector<std::string> CurveProblems(const std::vector<CurveRow>& rows) {
  std::vector<std::string> problems;
  for (const CurveRow& r : rows) {
    // Signed, so the message can say above or below. A share of 70% against a trend of 40% is off
    // by 0.30, past the 0.25 margin, and is reported.
    const double off = r.Share() - r.trend;
    // A hair of slack so a share exactly at the margin holds on any rounding.
    if (Exempt(r) || std::abs(off) <= CURVE_MARGIN + 1e-9) continue;
    problems.push_back(fmt::format(
        "level {}: {} of random armies win, {} {} the trend of the levels around it ({})", r.level,
        Percent(r.Share()), Percent(std::abs(off)), off > 0 ? "above" : "below", Percent(r.trend)));
  }
  std::vector<double> means = PartMeans(rows);
  // Equal means break the rule too: each part has to be strictly lower than the one before.
  for (size_t p = 1; p < means.size(); ++p)
    if (means[p] >= means[p - 1])
      problems.push_back(
          fmt::format("part {} of {} of the campaign: {} of random armies win on average, not "
                      "fewer than in part {} ({})",
                      p + 1, means.size(), Percent(means[p]), p, Percent(means[p - 1])));
  return problems;
}

std::string CurveText(const std::vector<CurveRow>& rows) {
  std::string out = fmt::format("{:>5} {:>6} {:>6} {:>10} {:>6}  {}\n", "level", "budget", "par", "random",
                                "trend", "on sale");
  for (const CurveRow& r : rows) {
    // The same test as in CurveProblems, in the same order; change both together or the table's
    // marks will disagree with the verdict below it.
    const double off = r.Share() - r.trend;
    std::string note = Exempt(r)                             ? "  (tutorial)"
                       : std::abs(off) > CURVE_MARGIN + 1e-9 ? "  OUT OF LINE"
                                                             : "";
    out += fmt::format("{:>5} {:>6} {:>6} {:>10} {:>6}  {}{}\n", r.level, r.budget,
                       r.par ? fmt::format("{:.1f}%", *r.par * 100) : "-",
                       fmt::format("{:.0f}% of {}", 100 * r.Share(), r.tries), Percent(r.trend),
                       fmt::join(r.onSale, ","), note);
  }
  std::vector<std::string> parts;
  for (double m : PartMeans(rows)) parts.push_back(Percent(m));
  out += fmt::format("mean share of each part of the campaign: {}\n", fmt::join(parts, ", "));
  out += fmt::format(
      "rule: from level {} on, each level within {} of the median of the {} levels around it; each "
      "part below the one before\n",
      CURVE_TUTORIAL_LEVELS + 1, Percent(CURVE_MARGIN), CURVE_WINDOW);
  std::vector<std::string> problems = CurveProblems(rows);
  out += problems.empty() ? "the curve holds\n" : fmt::format("{}\n", fmt::join(problems, "\n"));
  return out;
}

int RunCurve(int jobs, int tries, bool quiet) {
  BattleRunner runner;
  if (!runner.StartError().empty()) {
    fmt::print(stderr, "solve: {}\n", runner.StartError());
    return 2;
  }
  // The 600 equals the default maxSeconds of `balance`, so both commands play under the same
  // limit.
  BattlePool pool(runner, jobs > 0 ? jobs : BattlePool::Cores(), 600);
  const int levels = runner.LevelCount();
  std::vector<CurveRow> rows;
  {
    Progress progress("solve", quiet);
    for (int level = 1; level <= levels; ++level) {
      progress.Update(static_cast<double>(level - 1) / levels, fmt::format("level {}: random armies", level));
      std::string error;
      rows.push_back(MeasureCurveRow(pool, level, tries, error));
      if (!error.empty()) {
        progress.Done();
        fmt::print(stderr, "solve: level {}: {}\n", level, error);
        return 2;
      }
    }
  }
  // Waits until all rows are in, because a level's trend also depends on the levels after it.
  CurveTrend(rows);
  fmt::print("{}", CurveText(rows));
  return CurveProblems(rows).empty() ? 0 : 1;
}

}  // namespace tools
