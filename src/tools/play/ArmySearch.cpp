#include "tools/play/ArmySearch.h"

#include <cstdint>

namespace tools {

ArmySearch::ArmySearch(const ArmySpace& space, std::uint64_t seed) : space_(space), rng_(seed) {}

bool ArmySearch::Take(std::vector<ArmyEntry> army, const ArmySpace::Mix& mix, std::vector<Candidate>& out) {
  if (!played_.insert(ArmySpace::Key(army)).second) return false;
  triedMixes_.insert(mix);
  out.push_back({std::move(army), space_.Cost(mix)});
  return true;
}

void ArmySearch::Probe(std::vector<Candidate>& out) {
  probed_ = true;
  const auto& mixes = space_.Mixes();
  if (mixes.empty()) return;
  const size_t n = std::min(PROBES, mixes.size());
  // Spread from the dearest mix down: armies that spend the whole budget are the likeliest to win.
  for (size_t i = 0; i < n; ++i) {
    size_t m = mixes.size() - 1 - i * mixes.size() / n;
    Take(space_.Heuristic(mixes[m], 0), mixes[m], out);
  }
}

void ArmySearch::Sweep(int cheapestWin, size_t until, std::vector<Candidate>& out) {
  const auto& mixes = space_.Mixes();
  while (out.size() < until && sweepMix_ < mixes.size()) {
    const int cost = space_.Cost(mixes[sweepMix_]);
    if (cost >= cheapestWin) {
      // Mixes are listed cheapest first: none after this one can beat the win either.
      sweepMix_ = mixes.size();
      break;
    }
    Take(space_.Heuristic(mixes[sweepMix_], sweepHeuristic_), mixes[sweepMix_], out);
    if (++sweepHeuristic_ == ArmySpace::HEURISTICS) {
      sweepHeuristic_ = 0;
      ++sweepMix_;
    }
  }
}

void ArmySearch::Sample(int cheapestWin, std::vector<Candidate>& out) {
  if (sampleSpent_ || space_.Mixes().empty()) return;
  // A cheaper win must cost less than the win found: skip at once when no mix does.
  if (space_.Cost(space_.Mixes().front()) >= cheapestWin) {
    sampleSpent_ = true;
    return;
  }
  int misses = 0;
  while (out.size() < ROUND) {
    ArmySpace::Mix mix = space_.RandomMix(rng_);
    const int cost = space_.Cost(mix);
    if (cost >= cheapestWin || !Take(space_.RandomPlacement(mix, rng_), mix, out)) {
      // Mostly repeats: what is left to draw is (nearly) all played.
      if (++misses > 4000) {
        sampleSpent_ = true;
        return;
      }
    }
  }
}

std::vector<Candidate> ArmySearch::NextRound(int cheapestWin) {
  std::vector<Candidate> out;
  if (!probed_) {
    Probe(out);
    Sweep(cheapestWin, ROUND, out);
    return out;
  }
  Sweep(cheapestWin, ROUND / 2, out);
  Sample(cheapestWin, out);
  Sweep(cheapestWin, ROUND, out);
  return out;
}

}  // namespace tools
