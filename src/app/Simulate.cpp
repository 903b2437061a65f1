/*
 * Parses an army, has BattleRunner play it against one level and prints how the battle went. Bad
 * input goes to stderr and returns 2 before any result is printed.
 */
#include "app/Simulate.h"

#include <fmt/core.h>

#include "app/BattleRunner.h"

namespace app {

int RunSimulate(const SimulateOptions& options) {
  std::string error;
  std::vector<ArmyEntry> army = ParseArmy(options.army, error);
  if (!error.empty()) {
    fmt::print(stderr, "simulate: {}\n", error);
    return 2;
  }
  BattleRunner runner(static_cast<float>(options.frameRate));
  BattleOutcome out = runner.Play(options.level, army, options.maxSeconds, !options.quiet);
  if (!out.error.empty()) {
    fmt::print(stderr, "simulate: {}\n", out.error);
    return 2;
  }
  // The order decides: a battle that did not end is called off whatever the other flags hold, and
  // a stalemate is named before `won` is looked at.
  const char* result = !out.ended      ? "called off"
                       : out.stalemate ? "loss (stalemate)"
                       : out.won       ? "win"
                                       : "loss";
  fmt::print("level {}: budget {}, army {} (cost {})\n", options.level, out.budget, ArmyText(army), out.cost);
  fmt::print("result: {}\nturns: {}\ngame time: {:.2f} s\n", result, out.turns, out.seconds);
  if (!options.quiet) {
    fmt::print("course:\n");
    for (auto& line : out.course) fmt::print("{}\n", line);
  }
  return !out.ended ? 3 : out.won ? 0 : 1;
}

}  // namespace app
