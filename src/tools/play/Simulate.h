// `skirmish simulate`: one battle, headless, from the command line to its end.
#pragma once

#include <cstdint>
#include <string>

namespace tools {

struct SimulateOptions {
  int level = 1;            // as the player sees it: 1 is the first level
  std::string army;         // "Archer@12,Knight@15": unit type and column for each unit
  double frameRate = 60;    // frames per second of game time
  double maxSeconds = 900;  // the battle is called off after this much game time
  bool quiet = false;       // the result only, no course
  std::int64_t seed = 0;    // without an army: draw a fieldable one with this seed (0: none)
  std::string saveReplay;   // write the battle's replay to this file
  std::string replay;       // play this replay instead of level, army and frame rate
};

// Prints the result, turns, game time and course. Exit status: 0 won, 1 lost, 2 bad input,
// 3 called off (no end within --max-seconds of game time).
int RunSimulate(const SimulateOptions& options);

}  // namespace tools
