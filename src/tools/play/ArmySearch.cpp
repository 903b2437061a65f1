/*
 * Fills rounds of candidate armies, each with its cost. Probe, Sweep, Sample and Around all hand
 * their armies to Take, which refuses one played before, so they share one memory of what was
 * tried. The place of the sweep and the state of the random draws carry over from round to round,
 * so a round depends on the calls made before it. The space is held by reference and must outlive
 * the search.
 */
#include "tools/play/ArmySearch.h"

#include <algorithm>
#include <cstdint>

namespace tools {

ArmySearch::ArmySearch(const ArmySpace& space, std::uint64_t seed) : space_(space), rng_(seed) {}

// False means nothing was added. The key does not depend on the order of units, so an army reached
// by two routes counts once.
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
    // With 100 mixes n is 48: i = 1 gives 99 - 100 / 48 = 97 and i = 47 gives 99 - 4700 / 48 = 2.
    // With 48 mixes or fewer each comes up once.
    size_t m = mixes.size() - 1 - i * mixes.size() / n;
    Take(space_.Heuristic(mixes[m], 0), mixes[m], out);
  }
}

// `until` is the size `out` may reach, counting what other phases put there, not a number to add.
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
    // The place moves on even when Take refuses the army, so a repeat uses no slot and the next
    // call resumes at the next heuristic.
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
    // The cost is tested first, so a mix too dear is never placed or marked as played. Both kinds
    // of miss add up over the round, and a hit does not reset them.
    if (cost >= cheapestWin || !Take(space_.RandomPlacement(mix, rng_), mix, out)) {
      // Mostly repeats: what is left to draw is (nearly) all played.
      if (++misses > 4000) {
        sampleSpent_ = true;
        return;
      }
    }
  }
}

void ArmySearch::Around(const std::vector<ArmyEntry>& best, size_t until, std::vector<Candidate>& out) {
  if (best.empty()) return;
  const std::vector<SaleType>& types = space_.Types();
  const std::vector<int>& columns = space_.Columns();
  auto take = [&](std::vector<ArmyEntry> army) {
    if (out.size() >= until) return;
    // Moves and swaps keep the mix, but an exchange can overspend or leave enough money for one
    // more unit; such armies are dropped here.
    if (auto mix = space_.MixOf(army); mix && space_.IsFieldable(*mix)) Take(std::move(army), *mix, out);
  };
  auto taken = [&](int column) {
    return std::any_of(best.begin(), best.end(), [&](const ArmyEntry& e) { return e.column == column; });
  };
  // Moves come first and may fill the whole share. Called again with the same `best`, they are
  // refused as played, and swaps and exchanges get their turn.
  for (size_t i = 0; i < best.size(); ++i)
    for (int c : columns)
      if (!taken(c)) {
        std::vector<ArmyEntry> army = best;
        army[i].column = c;
        take(std::move(army));
      }
  for (size_t i = 0; i < best.size(); ++i)
    for (size_t j = i + 1; j < best.size(); ++j)
      if (best[i].type != best[j].type) {
        std::vector<ArmyEntry> army = best;
        std::swap(army[i].type, army[j].type);
        take(std::move(army));
      }
  for (size_t i = 0; i < best.size(); ++i)
    for (const SaleType& t : types)
      if (t.name != best[i].type) {
        std::vector<ArmyEntry> army = best;
        army[i].type = t.name;
        take(std::move(army));
      }
}

std::vector<Candidate> ArmySearch::NextRoundAround(const std::vector<ArmyEntry>& best) {
  std::vector<Candidate> out;
  if (!probed_) {
    Probe(out);
    Sweep(NO_WIN, ROUND, out);
    return out;
  }
  Around(best, ROUND / 2, out);
  // If Around gave 120 armies, the sweep runs to 120 + 120 / 2 = 180 and the sample gets the last
  // 60.
  Sweep(NO_WIN, out.size() + (ROUND - out.size()) / 2, out);
  Sample(NO_WIN, out);
  Sweep(NO_WIN, ROUND, out);
  return out;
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
  // Fills what the sample left open, so a round comes out short only when the sweep has run out
  // too.
  Sweep(cheapestWin, ROUND, out);
  return out;
}

}  // namespace tools
