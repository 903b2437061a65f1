// The order in which `skirmish solve` tries armies, in rounds. Each round is a function of the
// seed and the cheapest win found before it, never of timing, so the same inputs give the same
// battles and the same answer whatever the number of workers.
//
//   probe   a spread of mixes across the whole list, with the first placement heuristic, to
//           find some win early;
//   sweep   mixes cheapest first with every placement heuristic, skipping mixes that cannot
//           beat the cheapest win found;
//   sample  random mixes cheaper than the cheapest win, at random places;
// the sweep and the sample share each round once the probe is done. An army is played at most
// once.
#pragma once

#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <unordered_set>
#include <vector>

#include "tools/play/ArmySpace.h"

namespace tools {

struct Candidate {
  std::vector<ArmyEntry> army;
  int cost = 0;
};

class ArmySearch {
 public:
  static constexpr size_t ROUND = 240;
  static constexpr size_t PROBES = 48;
  static constexpr int NO_WIN = std::numeric_limits<int>::max();

  ArmySearch(const ArmySpace& space, std::uint64_t seed);

  // The next round, given the cost of the cheapest win so far (NO_WIN for none); empty when
  // nothing that could be cheaper is left to try.
  std::vector<Candidate> NextRound(int cheapestWin);

  // The next round of a search for the best army by a measure other than cost (the health it
  // keeps): nothing is ruled out by cost, and up to half of each round after the first goes to
  // the armies one change away from `best` (the best so far; empty for none): a unit moved to
  // another column, two units of different types swapped, a unit exchanged for one of another
  // type when the mix stays fieldable. Empty once every army was played (or nearly: see Sample).
  std::vector<Candidate> NextRoundAround(const std::vector<ArmyEntry>& best);

  // Mixes that had at least one army played.
  size_t MixesTried() const { return triedMixes_.size(); }
  // Every mix of the list was swept with every heuristic.
  bool SweepDone() const { return sweepMix_ >= space_.Mixes().size(); }

 private:
  bool Take(std::vector<ArmyEntry> army, const ArmySpace::Mix& mix, std::vector<Candidate>& out);
  void Probe(std::vector<Candidate>& out);
  void Sweep(int cheapestWin, size_t until, std::vector<Candidate>& out);
  void Sample(int cheapestWin, std::vector<Candidate>& out);
  void Around(const std::vector<ArmyEntry>& best, size_t until, std::vector<Candidate>& out);

  const ArmySpace& space_;
  std::mt19937_64 rng_;
  std::unordered_set<std::string> played_;
  std::set<ArmySpace::Mix> triedMixes_;
  bool probed_ = false;
  size_t sweepMix_ = 0;
  int sweepHeuristic_ = 0;
  bool sampleSpent_ = false;
};

}  // namespace tools
