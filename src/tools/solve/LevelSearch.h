// The search of one level for its cheapest win, as a state that a caller feeds battles to:
// rounds of armies from ArmySearch in, their results back, the report out. `SolveLevel` plays
// each round on a worker pool at once; the page's search (SlicedSolve) plays a round a few
// battles at a time between messages. Both take the same rounds in the same order, so under a
// battle cap they reach the same army.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "tools/play/ArmySearch.h"
#include "tools/play/BattlePool.h"
#include "tools/solve/Solve.h"

namespace tools {

class LevelSearch {
 public:
  // Loads `level` into `runner` for its offer; a level that cannot be offered leaves the error
  // in the report, and the search has nothing to play.
  LevelSearch(BattleRunner& runner, const SolveOptions& options, int level);
  LevelSearch(const LevelSearch&) = delete;
  LevelSearch& operator=(const LevelSearch&) = delete;

  const LevelOffer& Offer() const { return offer_; }
  bool Failed() const { return !report_.error.empty(); }
  void Fail(std::string error) { report_.error = std::move(error); }
  long Battles() const { return report_.battles; }
  // The cost of the cheapest win so far; ArmySearch::NO_WIN for none.
  int Best() const { return best_; }
  // Whether the battle cap lets `finished` more battles be played after those taken.
  bool UnderCap(long finished = 0) const {
    return options_.battles <= 0 || report_.battles + finished < options_.battles;
  }
  // The share done after `finished` battles of the round under way: the time's share, or the
  // battle cap's when that is further on.
  double Share(double timeShare, size_t finished) const;
  // The progress note after `finished` battles of the round under way.
  std::string Note(size_t finished) const;

  // The battles of the next round, cut to the battle cap; empty when nothing that could be
  // cheaper is left (the report then says exhausted).
  std::vector<BattleJob> NextRound();
  // The results of the round's first battles, in order. False on a battle's error, which the
  // report then holds as it stands (the search is over).
  bool Take(const std::vector<BattleResult>& results);
  // The round that would follow the one under way if its battles still out (none in
  // `results`) won nothing better than those ended: what idle workers play ahead. The search
  // itself is left as it is; the round NextRound then gives decides.
  std::vector<BattleJob> GuessNextRound(const std::vector<const BattleResult*>& results) const;

  // The report as it stands: the raw one after a failure, mid-search otherwise.
  SolveReport& Report() { return report_; }
  // Ends the search: what was found, the shares of the space covered, the wall time.
  SolveReport Finish(double wallSeconds);

 private:
  // The best win so far: its cost (ArmySearch::NO_WIN for none), health and army.
  struct Leader {
    int cost = ArmySearch::NO_WIN;
    double health = 0;
    std::vector<ArmyEntry> army;
  };
  // Whether `result` of `candidate` replaces `best`, and then it does.
  bool Improve(Leader& best, const Candidate& candidate, const BattleResult& result) const;
  std::vector<BattleJob> Jobs(std::vector<Candidate>& round, long battlesBefore) const;

  SolveOptions options_;
  int level_;
  LevelOffer offer_;
  SolveReport report_;
  std::unique_ptr<ArmySpace> space_;  // ArmySearch keeps a reference: fixed in place
  std::unique_ptr<ArmySearch> search_;
  int best_ = ArmySearch::NO_WIN;
  std::vector<Candidate> round_;
  std::vector<int> playedCosts_;
};

}  // namespace tools
