/*
 * Runs the search for one level's best winning army without playing any battles itself. The caller
 * alternates NextRound, which hands out battles, with Take, which reads their results, and ends
 * with Finish. The candidates of the current round stay in round_, and results are matched to them
 * by index. The best win is spread over best_ and the report's health and army, which Take updates
 * together and the next round starts from.
 */
#include "tools/solve/LevelSearch.h"

#include <fmt/core.h>

#include <algorithm>

namespace tools {

LevelSearch::LevelSearch(BattleRunner& runner, const SolveOptions& options, int level)
    : options_(options), level_(level), offer_(runner.Offer(level)) {
  report_.level = level;
  // Returning here leaves search_ null, which NextRound, GuessNextRound and Finish check for.
  if (!offer_.error.empty()) {
    report_.error = offer_.error;
    return;
  }
  // CurrentArmySpace is given no level: it relies on the one that Offer has just loaded, so no
  // other level may be loaded in between.
  space_ = std::make_unique<ArmySpace>(CurrentArmySpace(options.budget));
  report_.budget = space_->Budget();
  report_.types = space_->Types();
  report_.columns = static_cast<int>(space_->Columns().size());
  report_.mixes = space_->Mixes().size();
  report_.mixesComplete = space_->MixesComplete();
  report_.armies = static_cast<double>(space_->ArmyCount());
  // Multiplying the seed before adding the level keeps pairs apart that a plain sum would merge,
  // such as seed 1 on level 2 and seed 2 on level 1.
  search_ = std::make_unique<ArmySearch>(
      *space_, options.seed * 0x9e3779b97f4a7c15ull + static_cast<std::uint64_t>(level));
}

double LevelSearch::Share(double timeShare, size_t finished) const {
  // Without a cap the time alone counts. With a cap of 1000, 300 battles taken and 50 finished
  // give 0.35, which wins over a time share of 0.2.
  if (options_.battles <= 0) return timeShare;
  const long battles = report_.battles + static_cast<long>(finished);
  return std::max(timeShare, static_cast<double>(battles) / static_cast<double>(options_.battles));
}

std::string LevelSearch::Note(size_t finished) const {
  const long battles = report_.battles + static_cast<long>(finished);
  if (options_.objective == Objective::Health)
    return fmt::format(
        "level {}: {} battles, most health kept {}", level_, battles,
        best_ == ArmySearch::NO_WIN ? "none yet" : fmt::format("{:.1f}%", report_.health * 100));
  return fmt::format("level {}: {} battles, cheapest win {}", level_, battles,
                     best_ == ArmySearch::NO_WIN ? "none yet" : std::to_string(best_));
}

std::vector<BattleJob> LevelSearch::Jobs(std::vector<Candidate>& round, long battlesBefore) const {
  // Cuts the round itself, not just the jobs, so that index i still means the same army in both.
  // With 990 battles played of 1000, a round of 24 shrinks to 10. The max with 0 stops a negative
  // remainder from becoming a huge size_t.
  if (options_.battles > 0)
    round.resize(std::min(round.size(), static_cast<size_t>(std::max(0L, options_.battles - battlesBefore))));
  std::vector<BattleJob> jobs;
  for (auto& c : round) jobs.push_back({level_, c.army, options_.budget});
  return jobs;
}

std::vector<BattleJob> LevelSearch::NextRound() {
  round_.clear();
  if (!search_) return {};
  round_ = options_.objective == Objective::Health ? search_->NextRoundAround(report_.army)
                                                   : search_->NextRound(best_);
  // Tested before the cap is applied, so a round emptied by the cap does not count as exhausted.
  if (round_.empty()) {
    report_.exhausted = true;
    return {};
  }
  return Jobs(round_, report_.battles);
}

std::vector<BattleJob> LevelSearch::GuessNextRound(const std::vector<const BattleResult*>& results) const {
  if (!search_ || round_.empty()) return {};
  // Counts the whole current round as played, since the guessed round would come after it.
  const long after = report_.battles + static_cast<long>(round_.size());
  if (options_.battles > 0 && after >= options_.battles) return {};
  Leader best{best_, report_.health, report_.army};
  for (size_t i = 0; i < results.size() && i < round_.size(); ++i)
    if (results[i] && results[i]->error.empty()) Improve(best, round_[i], *results[i]);
  // A copy is advanced, so the real search gives the same next round whether or not a guess was
  // made.
  ArmySearch ahead = *search_;
  std::vector<Candidate> round =
      options_.objective == Objective::Health ? ahead.NextRoundAround(best.army) : ahead.NextRound(best.cost);
  return Jobs(round, after);
}

// Expects candidates in search order, as ties go to the earlier one. A leader without a win has
// cost NO_WIN, which any real cost has to be below for the first win to be accepted.
bool LevelSearch::Improve(Leader& best, const Candidate& candidate, const BattleResult& result) const {
  if (!result.won) return false;
  if (options_.objective == Objective::Health) {
    // More health kept, or as much for less: of equals the first in search order stays.
    const double h = result.health;
    // With 0.60 health kept at cost 300 as the best, 0.60 at 250 replaces it, while 0.60 at 300
    // and 0.55 at 100 do not. The first win passes whatever its health.
    if (best.cost != ArmySearch::NO_WIN && h <= best.health &&
        !(h == best.health && candidate.cost < best.cost))
      return false;
    best.health = h;
  } else if (candidate.cost >= best.cost) {
    // Only a strictly cheaper win replaces the one found: the first in search order stays.
    return false;
  }
  best.cost = candidate.cost;
  best.army = candidate.army;
  return true;
}

bool LevelSearch::Take(const std::vector<BattleResult>& results) {
  Leader best{best_, report_.health, report_.army};
  for (size_t i = 0; i < results.size() && i < round_.size(); ++i) {
    if (!results[i].error.empty()) {
      report_.error = results[i].error;
      // Battles before the failed one stay counted, and their best win is still stored below.
      break;
    }
    ++report_.battles;
    playedCosts_.push_back(round_[i].cost);
    Improve(best, round_[i], results[i]);
  }
  best_ = best.cost;
  report_.health = best.health;
  report_.army = std::move(best.army);
  return report_.error.empty();
}

SolveReport LevelSearch::Finish(double wallSeconds) {
  report_.found = best_ != ArmySearch::NO_WIN;
  report_.cost = report_.found ? best_ : 0;
  report_.mixesTried = search_ ? search_->MixesTried() : 0;
  if (report_.armies > 0) {
    // Played armies cheaper than the best win are settled one by one, and the armies from its cost
    // up are settled without playing, as they cannot be cheaper. Of 1000 armies, 60 played below
    // the best cost and 700 from it up give 0.76. With no win, best_ is NO_WIN and each played
    // army counts.
    double settled = static_cast<double>(
        std::count_if(playedCosts_.begin(), playedCosts_.end(), [&](int c) { return c < best_; }));
    report_.playedShare = std::min(1.0, static_cast<double>(report_.battles) / report_.armies);
    // By health nothing is ruled out unplayed.
    if (report_.found && options_.objective == Objective::Cost)
      settled += static_cast<double>(space_->ArmyCountFrom(best_));
    if (options_.objective == Objective::Health) settled = static_cast<double>(report_.battles);
    report_.settledShare = std::min(1.0, settled / report_.armies);
  }
  report_.wallSeconds = wallSeconds;
  return report_;
}

}  // namespace tools
