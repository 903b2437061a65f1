// `skirmish solve`: whether a level can be won, and with what. Searches the armies a player
// can field (see ArmySpace, ArmySearch) for the cheapest that wins, on every core, and says
// how much of the space it covered. `--all` prints a table of every level.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/play/ArmySpace.h"

namespace tools {

class BattlePool;
class Progress;

// What the search looks for among the winning armies.
enum class Objective {
  Cost,    // the cheapest
  Health,  // the one that keeps the largest share of its starting health
};

// A level's par as the search found it, for the level list (`--write-par`).
struct FoundPar {
  int level = 0;  // 1 is the first
  std::string army;
  double health = 0;
};
// Writes the pars into the level list; an error text, or "". The program gives the editor's
// writer, so the list is saved as the editor saves it.
using ParWriter = std::function<std::string(const std::vector<FoundPar>&)>;

struct SolveOptions {
  int level = 0;       // 1 is the first; 0 with `all`
  bool all = false;    // every level, in one table
  bool curve = false;  // with all: the difficulty curve only (Curve.h), no search
  int budget = -1;     // in place of the level's budget when 0 or more
  int jobs = 0;        // worker processes; 0: one per core
  double seconds = 0;  // wall time for the whole run; 0: 60 for one level, 55 for --all
  long battles = 0;    // at most this many battles per level; 0: no limit
  std::uint64_t seed = 1;
  int tries = 24;           // --all: random armies per level for the random-army win share
  double maxSeconds = 600;  // game time before a battle is called off
  bool json = false;
  bool quiet = false;  // no progress
  Objective objective = Objective::Cost;
  ParWriter writePar;  // set: the pars found are written (objective Health)
  // Asked before each round and after every battle; true ends the search with what it found.
  std::function<bool()> stopped;
};

// What the search of one level found.
struct SolveReport {
  std::string error;
  int level = 0;
  int budget = 0;
  std::vector<SaleType> types;
  int columns = 0;  // free droppable columns
  bool found = false;
  std::vector<ArmyEntry> army;  // the best win found: the cheapest, or the healthiest
  int cost = 0;
  double health = 0;  // the share of its health the army keeps (objective Health)
  long battles = 0;
  size_t mixes = 0;       // fieldable type mixes listed
  size_t mixesTried = 0;  // ... with at least one army played
  bool mixesComplete = true;
  double armies = 0;        // fieldable armies in all
  double playedShare = 0;   // share of them played
  double settledShare = 0;  // ... played, or ruled out as not cheaper than the win found
  bool exhausted = false;   // nothing that could be cheaper was left to try
  double wallSeconds = 0;
  int randomTries = 0;  // --all: random armies as `balance` draws them
  int randomWins = 0;
};

// The battle cap per level of the health objective when none is given: under it a run gives
// the same par every time (unless the time limit comes first).
inline constexpr long HEALTH_BATTLES = 10000;

// Searches `level` until `deadline` (seconds of the steady clock) or `maxBattles` (0: none).
SolveReport SolveLevel(BattlePool& pool, const SolveOptions& options, int level, double deadline,
                       Progress& progress);

// Exit status: 0 a win found (every level with --all), 1 none, 2 bad input.
int RunSolve(const SolveOptions& options);

}  // namespace tools
