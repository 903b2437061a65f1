// `skirmish generate`: a new level from a seed, checked by the solver. A map of hills, ridges
// and water (MapShaper), units on sale, an enemy army and a budget tuned until the level's
// random-army win share, rated as `solve --all` rates levels, lands on the difficulty asked;
// then searched as `solve --write-par` searches, which proves it winnable and gives its par.
// Everything is drawn from one generator seeded by the options and every battle result is
// taken in the order asked, so the same options give the same file whatever the worker count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/editor/EditLevel.h"

namespace tools::generate {

// The random-army win shares the shipped campaign spans (`solve --all`, 24 armies a level):
// 23 of 24 on the first level, 1 of 24 on the last. Difficulty 0 aims at the first, 1 at the
// last.
constexpr double EASIEST_SHARE = 23.0 / 24;
constexpr double HARDEST_SHARE = 1.0 / 24;
// How far the rating may land from the share aimed at: about two armies in 24.
constexpr double SHARE_TOLERANCE = 0.09;

double TargetShare(double difficulty);

struct GenerateOptions {
  std::uint64_t seed = 1;
  int rings = 5;
  double difficulty = 0.5;         // 0 the easiest, 1 the hardest
  std::vector<std::string> units;  // on sale, in icon order; empty: chosen by the seed
  int jobs = 1;                    // worker processes for the battles
  int maps = 8;                    // maps tried before giving up
  long parBattles = 480;           // the par's search: at most this many battles
  bool quiet = true;               // no progress on stderr
};

struct GeneratedLevel {
  std::string error;  // bad input: nothing was tried
  bool found = false;
  std::string failure;  // why no level was found
  game::editor::EditLevel level;
  double target = 0;  // the share aimed at
  int randomWins = 0, randomTries = 0;
  int maps = 0;  // maps tried
  long battles = 0;
};

// Problems of the request that no try can fix: rings out of range, a difficulty outside 0 to 1,
// unknown unit types. "" when fine; needs the unit types loaded (a BattleRunner boots them).
std::string RequestProblem(const GenerateOptions& options);

GeneratedLevel GenerateLevel(const GenerateOptions& options);

// The file `generate --out` writes: the level file as the editor saves it, with the level's
// entry of Configs/level.json (budget, units on sale, par) under "level" at its end.
std::string GeneratedFileText(const game::editor::EditLevel& level);
// The level such a file holds; throws records::ReadError as the level reader does.
game::editor::EditLevel ReadGeneratedFile(const std::string& text, const std::string& name);

// Exit status: 0 written, 1 no level found, 2 bad input.
int RunGenerate(const GenerateOptions& options, const std::string& out);

}  // namespace tools::generate
