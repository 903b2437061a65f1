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

struct SolveOptions {
  int level = 0;       // 1 is the first; 0 with `all`
  bool all = false;    // every level, in one table
  int budget = -1;     // in place of the level's budget when 0 or more
  int jobs = 0;        // worker processes; 0: one per core
  double seconds = 0;  // wall time for the whole run; 0: 60 for one level, 55 for --all
  long battles = 0;    // at most this many battles per level; 0: no limit
  std::uint64_t seed = 1;
  int tries = 24;           // --all: random armies per level for the random-army win share
  double maxSeconds = 600;  // game time before a battle is called off
  bool json = false;
  bool quiet = false;  // no progress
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
  std::vector<ArmyEntry> army;  // the cheapest win found
  int cost = 0;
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

// Searches `level` until `deadline` (seconds of the steady clock) or `maxBattles` (0: none).
SolveReport SolveLevel(BattlePool& pool, const SolveOptions& options, int level, double deadline,
                       Progress& progress);

// Exit status: 0 a win found (every level with --all), 1 none, 2 bad input.
int RunSolve(const SolveOptions& options);

}  // namespace tools
