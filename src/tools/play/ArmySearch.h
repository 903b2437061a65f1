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

  // Mixes that had at least one army played.
  size_t MixesTried() const { return triedMixes_.size(); }
  // Every mix of the list was swept with every heuristic.
  bool SweepDone() const { return sweepMix_ >= space_.Mixes().size(); }

 private:
  bool Take(std::vector<ArmyEntry> army, const ArmySpace::Mix& mix, std::vector<Candidate>& out);
  void Probe(std::vector<Candidate>& out);
  void Sweep(int cheapestWin, size_t until, std::vector<Candidate>& out);
  void Sample(int cheapestWin, std::vector<Candidate>& out);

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
