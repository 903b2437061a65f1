/*
 * Plays one battle from the given options or from a replay file and prints how it went. A replay
 * first overwrites level, army, frame rate and seed; one that carries an enemies text then goes to
 * RunSandboxReplay, and the rest follow the same path as a battle typed on the command line.
 * Errors go to stderr with status 2, and otherwise the status comes from the battle's outcome.
 */
#include "tools/play/Simulate.h"

#include <fmt/core.h>

#include "platform/host/ArithmeticFingerprint.h"
#include "tools/play/ArmySpace.h"
#include "tools/play/BattleRunner.h"
#include "tools/play/Replay.h"

namespace tools {

namespace {

// The order of the tests matters: a battle that did not end is called off whatever the other flags
// say, and a stalemate is named before won is looked at.
const char* ResultText(const BattleOutcome& out) {
  return !out.ended ? "called off" : out.stalemate ? "loss (stalemate)" : out.won ? "win" : "loss";
}

// A sandbox battle: both armies as recorded, placed freely.
int RunSandboxReplay(const Replay& replay, const SimulateOptions& options) {
  std::string error;
  std::vector<ArmyEntry> army = ParseArmy(replay.army, error);
  // The enemies are parsed only if the first army was good, so the error reported is the first one
  // met.
  std::vector<ArmyEntry> enemies =
      error.empty() ? ParseArmy(*replay.enemies, error) : std::vector<ArmyEntry>{};
  BattleOutcome out;
  if (error.empty()) {
    BattleRunner runner(static_cast<float>(replay.fps));
    out = runner.PlaySandbox(replay.level, army, enemies, options.maxSeconds, !options.quiet);
    error = out.error;
  }
  if (!error.empty()) {
    fmt::print(stderr, "simulate: {}\n", error);
    return 2;
  }
  fmt::print("level {}: sandbox, army {} against {}\n", replay.level, replay.army,
             replay.enemies->empty() ? "nobody" : *replay.enemies);
  fmt::print("result: {}\nturns: {}\ngame time: {:.2f} s\n", ResultText(out), out.turns, out.seconds);
  if (!options.quiet) {
    fmt::print("course:\n");
    for (auto& line : out.course) fmt::print("{}\n", line);
  }
  return !out.ended ? 3 : out.won ? 0 : 1;
}

}  // namespace

int RunSimulate(const SimulateOptions& given) {
  SimulateOptions options = given;
  std::string error;
  if (!options.replay.empty()) {
    std::optional<Replay> replay = LoadReplay(options.replay, error);
    // LoadReplay has to fill error whenever it returns nothing, since replay is dereferenced below
    // once error is empty.
    if (replay) error = ReplayMismatch(*replay);
    if (!error.empty()) {
      fmt::print(stderr, "simulate: {}\n", error);
      return 2;
    }
    options.level = replay->level;
    options.army = replay->army;
    options.frameRate = replay->fps;
    options.seed = replay->seed;
    // Tests whether the text is present, not whether it has units: an empty enemies text is still
    // a sandbox battle, against nobody.
    if (replay->enemies) return RunSandboxReplay(*replay, options);
  }
  std::vector<ArmyEntry> army = ParseArmy(options.army, error);
  if (!error.empty()) {
    fmt::print(stderr, "simulate: {}\n", error);
    return 2;
  }
  BattleRunner runner(static_cast<float>(options.frameRate));
  // The seed draws an army only when no army text was given; with seed 0 as well, the battle is
  // played with no units. Offer runs before the draw because CurrentArmySpace is not told the
  // level.
  if (options.army.empty() && options.seed != 0) {
    LevelOffer offer = runner.Offer(options.level);
    if (!offer.error.empty()) {
      fmt::print(stderr, "simulate: {}\n", offer.error);
      return 2;
    }
    army = DrawArmy(CurrentArmySpace(-1), static_cast<std::uint64_t>(options.seed));
  }
  BattleOutcome out = runner.Play(options.level, army, options.maxSeconds, !options.quiet);
  if (!out.error.empty()) {
    fmt::print(stderr, "simulate: {}\n", out.error);
    return 2;
  }
  if (!options.saveReplay.empty()) {
    Replay replay;
    replay.level = options.level;
    // Written from the parsed entries rather than options.army, so a drawn army is recorded unit
    // by unit.
    replay.army = ArmyText(army);
    replay.seed = options.seed;
    replay.fps = options.frameRate;
    replay.fingerprint = LevelFingerprint(options.level, error);
    replay.arithmetic = host::ArithmeticFingerprint();
    // A fingerprint error skips the write. Saving comes before the printing, so a failed save ends
    // with status 2 and no result shown.
    if (!error.empty() || !SaveReplay(replay, options.saveReplay, error)) {
      fmt::print(stderr, "simulate: {}\n", error);
      return 2;
    }
  }
  const char* result = ResultText(out);
  fmt::print("level {}: budget {}, army {} (cost {})\n", options.level, out.budget, ArmyText(army), out.cost);
  fmt::print("result: {}\nturns: {}\ngame time: {:.2f} s\n", result, out.turns, out.seconds);
  if (!options.quiet) {
    fmt::print("course:\n");
    for (auto& line : out.course) fmt::print("{}\n", line);
  }
  return !out.ended ? 3 : out.won ? 0 : 1;
}

}  // namespace tools
