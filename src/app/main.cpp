// skirmish: the game and its tools.
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <cstdlib>

#include "tools/solve/BackgroundSolve.h"
#include "tools/solve/Balance.h"
#include "tools/check/Check.h"
#include "app/Edit.h"
#include "app/GlobalOptions.h"
#include "app/Icons.h"
#include "app/OptionChecks.h"
#include "app/Sandbox.h"
#include "app/Show.h"
#include "tools/play/Simulate.h"
#include "tools/solve/Solve.h"
#include "app/Startup.h"
#include "app/UiTree.h"
#include "tools/editor/SaveSet.h"
#include "frontend/paint/ImageCache.h"
#include "platform/host/Assets.h"
#include "platform/host/Version.h"

namespace {

int Usage(const char* command, const char* problem) {
  fmt::print(stderr, "{}: {}\n", command, problem);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Skirmish: a tactics game of hex battlefields"};
  app::GlobalOptions global;
  app::AddGlobalOptions(app, global, app::USES_ALL);
  app.set_version_flag("--version", std::string("skirmish ") + host::VERSION, "print the version and exit");
  // Each command takes the global options it has a use for, after its name as well as before.
  auto command = [&](const char* name, const char* about, unsigned uses) {
    CLI::App* sub = app.add_subcommand(name, about);
    app::AddGlobalOptions(*sub, global, uses);
    return sub;
  };
  constexpr unsigned kTool = app::USES_RESOURCES;
  constexpr unsigned kPicture = app::USES_RESOURCES | app::USES_PICTURE;
  constexpr unsigned kWindow = app::USES_RESOURCES | app::USES_PICTURE | app::USES_WINDOW;

  tools::SimulateOptions sim;
  CLI::App* simulate = command("simulate", "run one battle headless and print its course", kTool);
  CLI::Option* simLevel = simulate->add_option("--level", sim.level, "level number, 1 for the first")
                              ->check(app::WholeNumberFrom(1, 9999));
  CLI::Option* simArmy = simulate->add_option("--army", sim.army,
                                              "the player's units: TYPE@COLUMN,... e.g. Archer@12,Knight@15");
  CLI::Option* simSeed =
      simulate->add_option("--seed", sim.seed, "without --army: draw an army the player could field")
          ->check(app::WholeNumberFrom(1, 0xffffffff));
  simSeed->excludes(simArmy);
  simulate->add_option("--save-replay", sim.saveReplay, "write the battle's replay (JSON) to this file");
  simulate->add_option("--replay", sim.replay, "play a replay file")->excludes(simLevel, simArmy, simSeed);
  CLI::Option* simFps = simulate->add_option("--fps", sim.frameRate, "frames per second of game time")
                            ->check(app::NumberFrom(1, 1000));
  simulate->add_option("--max-seconds", sim.maxSeconds, "call the battle off after this much game time")
      ->check(app::NumberAbove(0, 1e6));
  simulate->add_flag("--quiet", sim.quiet, "print the result only");

  tools::BalanceOptions bal;
  CLI::App* balance = command("balance", "play random armies on a level and report how many win", kTool);
  balance->add_option("--level", bal.level, "level number (default: every level)")
      ->check(app::WholeNumberFrom(1, 9999));
  balance->add_option("--tries", bal.tries, "armies per level")->check(app::WholeNumberFrom(1, 1000000));
  balance->add_option("--seed", bal.seed, "seed of the random armies")
      ->check(app::WholeNumberFrom(0, 0xffffffff));
  balance->add_option("--jobs", bal.jobs, "worker processes (default: one per core)")
      ->check(app::WholeNumberFrom(1, 1024));
  balance->add_flag("--json", bal.json, "machine-readable output");
  balance->add_flag("--quiet", bal.quiet, "no progress");

  tools::SolveOptions sol;
  CLI::App* solve = command("solve", "search the armies a player can field for the cheapest win", kTool);
  CLI::Option* solLevel = solve->add_option("--level", sol.level, "level number, 1 for the first")
                              ->check(app::WholeNumberFrom(1, 9999));
  CLI::Option* solAll = solve->add_flag("--all", sol.all, "every level, in one table");
  solLevel->excludes(solAll);
  solve->add_option("--budget", sol.budget, "search with this budget instead of the level's")
      ->check(app::WholeNumberFrom(0, 1000000000));
  solve->add_option("--jobs", sol.jobs, "worker processes (default: one per core)")
      ->check(app::WholeNumberFrom(1, 1024));
  solve->add_option("--seconds", sol.seconds, "wall time for the whole run (default 60, 55 with --all)")
      ->check(app::NumberAbove(0, 1e6));
  solve->add_option("--battles", sol.battles, "at most this many battles per level")
      ->check(app::WholeNumberFrom(1, 1000000000));
  solve->add_option("--seed", sol.seed, "seed of the random part of the search")
      ->check(app::WholeNumberFrom(0, 0xffffffff));
  solve->add_option("--tries", sol.tries, "--all: random armies per level, as balance draws them")
      ->check(app::WholeNumberFrom(0, 1000000));
  solve->add_flag("--json", sol.json, "machine-readable output");
  solve->add_flag("--quiet", sol.quiet, "no progress");

  CLI::App* check = command("check", "report every problem of the resources a level designer edits", kTool);

  app::ShowOptions show;
  app.add_flag("--autoplay", show.autoplay, "sample armies play every level by themselves");
  CLI::App* watch = command("watch", "the battle of simulate in a window, at real speed", kWindow);
  CLI::Option* watchLevel = watch->add_option("--level", show.level, "level number, 1 for the first")
                                ->check(app::WholeNumberFrom(1, 9999));
  CLI::Option* watchArmy = watch->add_option("--army", show.army, "the player's units: TYPE@COLUMN,...");
  CLI::Option* watchReplay =
      watch->add_option("--replay", show.replay, "play a replay file")->excludes(watchLevel, watchArmy);
  watch->add_flag("--no-interface", show.noInterface, "the battlefield without the battle screen");
  CLI::App* shot = command("shot", "draw one frame offscreen into a PNG", kPicture);
  shot->add_option("--level", show.level, "level number, 1 for the first")->required();
  shot->add_option("--army", show.army, "the player's units: TYPE@COLUMN,...");
  shot->add_option("--at", show.at, "seconds of game time after Start (default: before Start)")
      ->check(app::NumberFrom(0, 3600));
  shot->add_option("--out", show.out, "the PNG file")->required();
  shot->add_flag("--no-interface", show.noInterface, "the battlefield without the battle screen");
  shot->add_flag("--settings", show.settingsPopup, "the settings popup open over the battle screen")
      ->excludes("--no-interface");
  shot->add_flag("--banner", show.banner, "the advert banner showing along the top")
      ->excludes("--no-interface");

  bool uiTreeAll = false;
  CLI::App* uiTree =
      command("ui-tree", "print the live object paths of the interface over a level", kPicture);
  uiTree->add_option("--level", show.level, "level number, 1 for the first")
      ->check(app::WholeNumberFrom(1, 9999));
  uiTree->add_flag("--all", uiTreeAll, "inactive objects too (pool items, hidden buttons)");

  app::IconsOptions icons;
  CLI::App* iconsCmd = command("icons", "draw the unit icons of the interface from the units' art", kTool);
  iconsCmd->add_option("--out", icons.out, "folder of the PNGs (default: UI/Sprites under the resources)");
  iconsCmd->add_option("--size", icons.size, "pixels square")->check(CLI::Range(16, 1024));
  iconsCmd->add_flag("--app", icons.app,
                     "the program's menu icons (48, 128, 256 px) under --out (default packaging/icons)");

  app::SandboxOptions sandboxOptions;
  std::string sandboxEnemies;
  CLI::App* sandbox =
      command("sandbox", "free battles: both armies placed with any unit type and no budget", kWindow);
  sandbox->add_option("--level", sandboxOptions.level, "level number, 1 for the first")
      ->required()
      ->check(app::WholeNumberFrom(1, 9999));
  sandbox->add_option("--army", sandboxOptions.army, "the player's side to start from: TYPE@COLUMN,...");
  CLI::Option* sandboxEnemiesOption =
      sandbox->add_option("--enemies", sandboxEnemies,
                          "the enemy side in place of the level's enemies: TYPE@COLUMN,... (\"\" for none)");
  sandbox->add_flag("--enemy-side", sandboxOptions.enemySide, "taps place for the enemy side at first");
  sandbox->add_option("--save-replay", sandboxOptions.replayFile, "where \"Save replay\" writes the pair");
  sandbox->add_option("--out", sandboxOptions.out,
                      "draw one frame offscreen into this PNG instead of a window");
  sandbox->add_option("--at", sandboxOptions.at, "with --out: seconds of game time after Start")
      ->check(app::NumberFrom(0, 3600));

  // The game's background search runs in a process of its own; not for the command line.
  CLI::App* solveJob = command("solve-job", "", kTool)->group("");

  app::EditOptions edit;
  CLI::App* editCmd = command("edit", "the level editor, in a window", kWindow);
  CLI::Option* editLevel = editCmd->add_option("--level", edit.level, "level number, 1 for the first")
                               ->check(app::WholeNumberFrom(1, 9999));
  CLI::Option* editNew =
      editCmd->add_option("--new", edit.rings, "a new level of this many rings around the centre")
          ->check(app::WholeNumberFrom(1, 9));
  editNew->excludes(editLevel);
  editCmd->add_option("--shot", edit.shot, "draw the editor offscreen into this PNG instead of a window");
  editCmd->add_option("--tool", edit.tool, "the tool chosen at the start (Raise, Ground, Enemy, ...)");
  editCmd->add_flag("--play", edit.play, "with --shot: a picture of test play");
  editCmd->add_flag("--solve", edit.solve, "with --shot: a picture of the cheapest win the search finds");

  app.failure_message(app::OneLineFailure);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  app::RouteLog(global.verbose);
  app::SkipUnreachableWayland();
  if (!global.assets.empty()) {
    host::Assets::SetRoot(global.assets);
  } else if (!std::getenv("SKIRMISH_ASSETS")) {
    if (auto installed = app::InstalledAssets(app::ThisExecutable(argv[0])))
      host::Assets::SetRoot(*installed);
  }
  if (*solveJob) return tools::RunSolveJob();
  if (*check) return tools::RunCheck(frontend::PictureProblem);  // which finishes a cut-short save itself, as a problem if it cannot
  // A level save the editor was killed in is finished (or its leftovers cleared) before anything
  // reads the levels.
  game::editor::FinishInterruptedSave();
  if (*simulate) {
    if (!*simLevel && sim.replay.empty()) return Usage("simulate", "--level or --replay is required");
    if (!sim.replay.empty() && *simFps) return Usage("simulate", "--fps comes from the replay");
    return tools::RunSimulate(sim);
  }
  if (*solve) {
    if (!*solLevel && !sol.all) return Usage("solve", "--level or --all is required");
    return tools::RunSolve(sol);
  }
  if (*watch && !*watchLevel && !*watchReplay) return Usage("watch", "--level or --replay is required");
  if (*balance) return tools::RunBalance(bal);
  if (*iconsCmd) return app::RunIcons(icons);

  const app::ScreenOptions& screen = global.screen;
  if (*editCmd) {
    if (!*editLevel && !*editNew) return Usage("edit", "--level or --new is required");
    return app::RunEdit(edit, screen);
  }
  if (*shot) return app::RunShot(show, screen);
  if (*sandbox) {
    if (*sandboxEnemiesOption) sandboxOptions.enemies = sandboxEnemies;
    return app::RunSandbox(sandboxOptions, screen);
  }
  if (*uiTree) return app::RunUiTree(show, screen, uiTreeAll);
  if (*watch) return app::RunWatch(show, screen);
  return app::RunGame(show, global);
}
