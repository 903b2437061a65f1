// skirmish: the game and its tools.
#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "app/Balance.h"
#include "app/GameSetup.h"
#include "app/Simulate.h"
#include "platform/host/Assets.h"
#include "platform/host/HeadlessDriver.h"
#include "platform/host/Runtime.h"

int main(int argc, char** argv) {
  CLI::App app{"Skirmish: a tactics game of hex battlefields"};
  std::string assets;
  std::string prefs;
  app.add_option("--assets", assets, "resource folder (default: the one built with)");
  app.add_option("--prefs", prefs, "the player's preference file (default: under XDG_DATA_HOME)");

  app::SimulateOptions sim;
  CLI::App* simulate = app.add_subcommand("simulate", "run one battle headless and print its course");
  simulate->add_option("--level", sim.level, "level number, 1 for the first")->required();
  simulate->add_option("--army", sim.army, "the player's units: TYPE@COLUMN,... e.g. Archer@12,Knight@15");
  simulate->add_option("--fps", sim.frameRate, "frames per second of game time")->check(CLI::PositiveNumber);
  simulate->add_option("--max-seconds", sim.maxSeconds, "call the battle off after this much game time");
  simulate->add_flag("--quiet", sim.quiet, "print the result only");

  app::BalanceOptions bal;
  CLI::App* balance = app.add_subcommand("balance", "play random armies on a level and report how many win");
  balance->add_option("--level", bal.level, "level number (default: every level)");
  balance->add_option("--tries", bal.tries, "armies per level")->check(CLI::PositiveNumber);
  balance->add_option("--seed", bal.seed, "seed of the random armies");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  if (!assets.empty()) host::Assets::SetRoot(assets);
  if (*simulate) return app::RunSimulate(sim);
  if (*balance) return app::RunBalance(bal);

  host::RuntimeOptions options;
  options.prefsFile = prefs;
  host::Runtime runtime(options);
  app::StartRuntime(runtime, false);
  host::HeadlessDriver driver(runtime);
  driver.StepFrames(120);
  fmt::print(
      "Skirmish booted headless: {} level(s) in the build, level {} loaded after {:.1f} s; preferences at "
      "{}.\n"
      "There is no window yet; `skirmish simulate --level N --army TYPE@COLUMN,...` plays a battle.\n",
      runtime.SceneCount() - 1, runtime.ActiveSceneIndex(), runtime.GetTime().time,
      runtime.Prefs().File().string());
  runtime.Quit();
  return 0;
}
