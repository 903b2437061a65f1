/*
 * Binds each command's options to values and returns the code that runs it. A Define function only
 * registers options on the CLI::App; once the line is parsed, the returned run refuses the
 * combinations that the registered rules cannot express and hands the options to the tool or
 * window code. Some runs keep pointers to options owned by the CLI::App, and some hold the
 * GlobalOptions by reference, so both must still exist when the run is called.
 */
#include "app/Commands.h"

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <map>
#include <memory>

#include "app/Edit.h"
#include "app/Icons.h"
#include "app/OptionChecks.h"
#include "app/Sandbox.h"
#include "app/Show.h"
#include "app/UiTree.h"
#include "frontend/paint/ImageCache.h"
#include "game/map/LevelMap.h"
#include "tools/check/Check.h"
#include "tools/editor/LevelFiles.h"
#include "tools/generate/DailyLevel.h"
#include "tools/generate/Generate.h"
#include "tools/generate/MapShaper.h"
#include "tools/play/Simulate.h"
#include "tools/solve/BackgroundSolve.h"
#include "tools/solve/Balance.h"
#include "tools/solve/Solve.h"

namespace app {
namespace {

// Each set contains the one before it: a window command also takes the picture and resource
// options.
constexpr unsigned kTool = USES_RESOURCES;
constexpr unsigned kPicture = USES_RESOURCES | USES_PICTURE;
constexpr unsigned kWindow = USES_RESOURCES | USES_PICTURE | USES_WINDOW;

// Reports a wrong combination of options found after the parse. It gives back the exit status 2,
// so a run can return the call directly.
int Usage(const char* command, const char* problem) {
  fmt::print(stderr, "{}: {}\n", command, problem);
  return 2;
}

// The returned option lets the caller add rules such as required or excludes, or ask after the
// parse whether --level was given at all. The check bounds the number only; whether the level
// exists is left to the code that loads it.
CLI::Option* AddLevel(CLI::App& cli, int& level) {
  return cli.add_option("--level", level, "level number, 1 for the first")->check(WholeNumberFrom(1, 9999));
}

CommandRun DefineSimulate(CLI::App& cli, const GlobalOptions&) {
  // add_option keeps a reference to the member it fills, so the struct has to outlive this
  // function. The run's copy of the shared pointer sees to that, here and in the other Define
  // functions.
  auto o = std::make_shared<tools::SimulateOptions>();
  CLI::Option* level = AddLevel(cli, o->level);
  CLI::Option* army =
      cli.add_option("--army", o->army, "the player's units: TYPE@COLUMN,... e.g. Archer@12,Knight@15");
  CLI::Option* seed = cli.add_option("--seed", o->seed, "without --army: draw an army the player could field")
                          ->check(WholeNumberFrom(1, 0xffffffff));
  // CLI11 makes an exclusion work both ways, so it is stated on one of the two options only.
  seed->excludes(army);
  cli.add_option("--save-replay", o->saveReplay, "write the battle's replay (JSON) to this file");
  cli.add_option("--replay", o->replay, "play a replay file")->excludes(level, army, seed);
  CLI::Option* fps =
      cli.add_option("--fps", o->frameRate, "frames per second of game time")->check(NumberFrom(1, 1000));
  cli.add_option("--max-seconds", o->maxSeconds, "call the battle off after this much game time")
      ->check(NumberAbove(0, 1e6));
  cli.add_flag("--quiet", o->quiet, "print the result only");
  return [o, level, fps] {
    // An option converts to true when it was on the line. The replay is judged by its text
    // instead, so an empty path counts as no replay and --level is still needed.
    if (!*level && o->replay.empty()) return Usage("simulate", "--level or --replay is required");
    // Not an excludes rule, so it gets a message of its own that tells where the frame rate comes
    // from.
    if (!o->replay.empty() && *fps) return Usage("simulate", "--fps comes from the replay");
    return tools::RunSimulate(*o);
  };
}

CommandRun DefineBalance(CLI::App& cli, const GlobalOptions&) {
  auto o = std::make_shared<tools::BalanceOptions>();
  cli.add_option("--level", o->level, "level number (default: every level)")->check(WholeNumberFrom(1, 9999));
  cli.add_option("--tries", o->tries, "armies per level")->check(WholeNumberFrom(1, 1000000));
  cli.add_option("--seed", o->seed, "seed of the random armies")->check(WholeNumberFrom(0, 0xffffffff));
  cli.add_option("--jobs", o->jobs, "worker processes (default: one per core)")
      ->check(WholeNumberFrom(1, 1024));
  cli.add_flag("--json", o->json, "machine-readable output");
  cli.add_flag("--quiet", o->quiet, "no progress");
  // The options do not restrict one another, so there is no combination to refuse and the run only
  // forwards them.
  return [o] { return tools::RunBalance(*o); };
}

CommandRun DefineSolve(CLI::App& cli, const GlobalOptions&) {
  auto o = std::make_shared<tools::SolveOptions>();
  CLI::Option* level = AddLevel(cli, o->level);
  CLI::Option* all = cli.add_flag("--all", o->all, "every level, in one table");
  // Only forbids giving both. That one of the two must be there is tested in the run.
  level->excludes(all);
  CLI::Option* curve = cli.add_flag(
      "--curve", o->curve,
      "with --all: only the difficulty curve (budget, on sale, par, random-army win share), no search");
  cli.add_option("--budget", o->budget, "search with this budget instead of the level's")
      ->check(WholeNumberFrom(0, 1000000000));
  cli.add_option("--jobs", o->jobs, "worker processes (default: one per core)")
      ->check(WholeNumberFrom(1, 1024));
  cli.add_option("--seconds", o->seconds, "wall time for the whole run (default 60, 55 with --all)")
      ->check(NumberAbove(0, 1e6));
  cli.add_option("--battles", o->battles, "at most this many battles per level")
      ->check(WholeNumberFrom(1, 1000000000));
  cli.add_option("--seed", o->seed, "seed of the random part of the search")
      ->check(WholeNumberFrom(0, 0xffffffff));
  cli.add_option("--tries", o->tries, "--all: random armies per level, as balance draws them")
      ->check(WholeNumberFrom(0, 1000000));
  // Held as text because IsMember compares words; the run turns it into the enum. A word other
  // than cost or health fails the parse, so the run needs to compare with health only.
  auto objective = std::make_shared<std::string>("cost");
  cli.add_option("--objective", *objective,
                 "cost: the cheapest win (default); health: the win that keeps the most of its health")
      ->check(CLI::IsMember({"cost", "health"}));
  // Held apart from the options because o->writePar takes a function, not a flag.
  auto writePar = std::make_shared<bool>(false);
  cli.add_flag(
      "--write-par", *writePar,
      "with --objective health: write each level's par (army and health kept) into Configs/level.json");
  cli.add_flag("--json", o->json, "machine-readable output");
  cli.add_flag("--quiet", o->quiet, "no progress");
  return [o, level, objective, writePar, curve] {
    o->objective = *objective == "health" ? tools::Objective::Health : tools::Objective::Cost;
    if (!*level && !o->all) return Usage("solve", "--level or --all is required");
    if (*curve && !o->all) return Usage("solve", "--curve takes --all");
    if (*curve && *writePar) return Usage("solve", "--curve plays no search: it has no par to write");
    // --budget accepts 0, so a budget of 0 also counts as given here and is refused together with
    // --write-par; only a negative one passes.
    if (*writePar && o->budget >= 0)
      return Usage("solve", "--write-par measures the level's own budget, not --budget");
    // Assigned after the checks above, so a refused combination never gets as far as a function
    // that saves pars.
    if (*writePar) o->writePar = game::editor::SaveLevelPars;
    return tools::RunSolve(*o);
  };
}

// "A,B" → {"A", "B"}; an empty item stays, for the unit check to name.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  // Each pass cuts the text before a comma, then moves start behind it. "A,,B" has commas at 1 and
  // 2: the first pass adds "A" and sets start to 2, the second adds an empty item and sets start
  // to 3, and the search then fails.
  for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
    out.push_back(text.substr(start, comma - start));
  // Added even when nothing follows the last comma: "A," gives "A" and an empty item, and an empty
  // text gives one empty item.
  out.push_back(text.substr(start));
  return out;
}

CommandRun DefineGenerate(CLI::App& cli, const GlobalOptions&) {
  auto o = std::make_shared<tools::generate::GenerateOptions>();
  auto out = std::make_shared<std::string>();
  auto units = std::make_shared<std::string>();
  cli.add_option("--seed", o->seed, "the level's seed: the same options give the same file")
      ->required()
      ->check(WholeNumberFrom(0, 0xffffffff));
  cli.add_option("--rings", o->rings, "rings of columns around the centre (default 5)")
      ->check(WholeNumberFrom(tools::generate::MIN_RINGS, game::LEVEL_MAP_MAX_RINGS));
  cli.add_option("--difficulty", o->difficulty, "0 the easiest to 1 the hardest (default 0.5)")
      ->check(NumberFrom(0, 1));
  CLI::Option* sale = cli.add_option("--units", *units,
                                     "the unit types on sale, e.g. Swordsman,Archer (default: by the seed)");
  cli.add_option("--jobs", o->jobs, "worker processes for the battles (default 1)")
      ->check(WholeNumberFrom(1, 1024));
  cli.add_option("--out", *out, "the level file to write")->required();
  return [o, out, units, sale] {
    // Done only when --units was given. Splitting the untouched empty text would put one unit with
    // an empty name into the list, instead of leaving the choice to the seed.
    if (*sale) o->units = SplitList(*units);
    return tools::generate::RunGenerate(*o, *out);
  };
}

// Pictures are decoded by the front end's own loading, as the game draws them.
CommandRun DefineCheck(CLI::App&, const GlobalOptions&) {
  return [] { return tools::RunCheck(frontend::PictureProblem); };
}

CommandRun DefineWatch(CLI::App& cli, const GlobalOptions& global) {
  auto o = std::make_shared<ShowOptions>();
  CLI::Option* level = AddLevel(cli, o->level);
  CLI::Option* army = cli.add_option("--army", o->army, "the player's units: TYPE@COLUMN,...");
  CLI::Option* replay = cli.add_option("--replay", o->replay, "play a replay file")->excludes(level, army);
  cli.add_flag("--no-interface", o->noInterface, "the battlefield without the battle screen");
  // global is captured by reference because the line is not parsed yet: a copy made now would hold
  // the screen options from before the parse.
  return [o, level, replay, &global] {
    // Both tests ask whether the option was on the line, not what it holds, so an empty --replay
    // passes here, unlike in simulate.
    if (!*level && !*replay) return Usage("watch", "--level or --replay is required");
    return RunWatch(*o, global.screen);
  };
}

CommandRun DefineShot(CLI::App& cli, const GlobalOptions& global) {
  auto o = std::make_shared<ShowOptions>();
  cli.add_option("--level", o->level, "level number, 1 for the first")->required();
  cli.add_option("--army", o->army, "the player's units: TYPE@COLUMN,...");
  cli.add_option("--at", o->at, "seconds of game time after Start (default: before Start)")
      ->check(NumberFrom(0, 3600));
  cli.add_option("--out", o->out, "the PNG file")->required();
  // The rules below name this option by its text, and CLI11 looks such a name up at once and
  // throws if it is not there yet. An option must therefore be added before the ones that exclude
  // or need it; the same goes for --settings, --pause and --levels.
  cli.add_flag("--no-interface", o->noInterface, "the battlefield without the battle screen");
  cli.add_flag("--settings", o->settingsPopup, "the settings popup open over the battle screen")
      ->excludes("--no-interface");
  cli.add_flag("--pause", o->pausePopup, "the pause menu open over the battle screen")
      ->excludes("--no-interface")
      ->excludes("--settings");
  cli.add_flag("--high-contrast", o->highContrast,
               "in the high-contrast look, as the settings' switch turns on");
  cli.add_flag("--keys", o->keysPopup, "the keys popup (each action's key and gamepad button) open")
      ->excludes("--no-interface")
      ->excludes("--settings")
      ->excludes("--pause");
  cli.add_option("--focus", o->focusSteps, "press Tab this many times first: the keys' focus ring")
      ->check(NumberFrom(0, 100))
      ->excludes("--no-interface");
  cli.add_flag("--banner", o->banner, "the advert banner showing along the top")->excludes("--no-interface");
  cli.add_option("--tutorial", o->tutorialStep, "the tutorial at this step (its id, or its position from 0)")
      ->excludes("--no-interface");
  // Kept in a variable so that --enemy-card and --levels can exclude it by pointer.
  auto* card = cli.add_option("--card", o->card, "the unit card of this type open (Knight, ...)")
                   ->excludes("--no-interface")
                   ->excludes("--settings");
  cli.add_flag("--enemy-card", o->enemyCard,
               "the card of the level's first enemy open, as a tap on it opens it")
      ->excludes("--no-interface")
      ->excludes("--settings")
      ->excludes(card);
  cli.add_flag("--hint", o->hint,
               "the level's hint: the par army's outlines before Start; with --at, a loss's popup offers it")
      ->excludes("--no-interface");
  cli.add_option("--coins", o->coins, "the player's coins (default 0): with --hint, enough pays it in coins")
      ->check(WholeNumberFrom(0, 1000000));
  cli.add_flag("--levels", o->levelsMap, "the level map open, --level the level reached")
      ->excludes("--no-interface")
      ->excludes("--settings")
      ->excludes(card);
  // Unlike an exclusion, needs works one way: --stars without --levels is refused, while --levels
  // alone is accepted.
  cli.add_option("--stars", o->stars, "with --levels: the stars of levels 1, 2, ... (3,2,1)")
      ->needs("--levels");
  return [o, &global] { return RunShot(*o, global.screen); };
}

CommandRun DefineUiTree(CLI::App& cli, const GlobalOptions& global) {
  auto o = std::make_shared<ShowOptions>();
  // Not a member of ShowOptions: RunUiTree takes it as an argument of its own.
  auto all = std::make_shared<bool>(false);
  AddLevel(cli, o->level);
  cli.add_flag("--all", *all, "inactive objects too (pool items, hidden buttons)");
  return [o, all, &global] { return RunUiTree(*o, global.screen, *all); };
}

CommandRun DefineIcons(CLI::App& cli, const GlobalOptions&) {
  auto o = std::make_shared<IconsOptions>();
  cli.add_option("--out", o->out, "folder of the PNGs (default: UI/Sprites under the resources)");
  cli.add_option("--size", o->size, "pixels square")->check(CLI::Range(16, 1024));
  cli.add_flag("--app", o->app,
               "the program's menu icons (16 to 512 px, and an SVG) under --out (default packaging/icons)");
  return [o] { return RunIcons(*o); };
}

CommandRun DefineSandbox(CLI::App& cli, const GlobalOptions& global) {
  auto o = std::make_shared<SandboxOptions>();
  auto enemies = std::make_shared<std::string>();
  AddLevel(cli, o->level)->required();
  cli.add_option("--army", o->army, "the player's side to start from: TYPE@COLUMN,...");
  // Kept to tell an empty side from no --enemies at all, since the text is empty in both cases.
  CLI::Option* enemiesOption =
      cli.add_option("--enemies", *enemies,
                     "the enemy side in place of the level's enemies: TYPE@COLUMN,... (\"\" for none)");
  cli.add_flag("--enemy-side", o->enemySide, "taps place for the enemy side at first");
  cli.add_option("--save-replay", o->replayFile, "where \"Save replay\" writes the pair");
  cli.add_option("--out", o->out, "draw one frame offscreen into this PNG instead of a window");
  cli.add_option("--at", o->at, "with --out: seconds of game time after Start")->check(NumberFrom(0, 3600));
  return [o, enemies, enemiesOption, &global] {
    // Given as "", this sets an empty enemy side; not given, o->enemies is left alone and the
    // level's own enemies stay.
    if (*enemiesOption) o->enemies = *enemies;
    return RunSandbox(*o, global.screen);
  };
}

// The game's background search runs in a process of its own; not for the command line.
CommandRun DefineSolveJob(CLI::App&, const GlobalOptions&) {
  return [] { return tools::RunSolveJob(); };
}

// The game's daily challenge: the day's level, made for the game's window (DailyJob.cpp).
CommandRun DefineDailyJob(CLI::App& cli, const GlobalOptions&) {
  // Only its presence is enforced here. The text goes to RunDailyJob as typed.
  auto day = std::make_shared<std::string>();
  cli.add_option("--day", *day, "the day, YYYY-MM-DD")->required();
  return [day] { return tools::generate::RunDailyJob(*day); };
}

CommandRun DefineEdit(CLI::App& cli, const GlobalOptions& global) {
  auto o = std::make_shared<EditOptions>();
  CLI::Option* level = AddLevel(cli, o->level);
  // The value is optional: --new alone is accepted by the parser, and the run then sees 0 rings.
  // The check starts at 1, so 0 cannot be typed and can stand for no number given.
  CLI::Option* rings =
      cli.add_option("--new", o->rings, "a new level of this many rings around the centre (none with --seed)")
          ->expected(0, 1)
          ->check(WholeNumberFrom(1, game::LEVEL_MAP_MAX_RINGS));
  rings->excludes(level);
  // Parsed into a plain number and copied to o->seed only if the option was given, because 0 is a
  // valid seed and cannot mean none.
  auto seed = std::make_shared<std::uint64_t>(0);
  CLI::Option* seedOption =
      cli.add_option("--seed", *seed, "with --new: a level generated from this seed, as generate makes it")
          ->check(WholeNumberFrom(0, 0xffffffff))
          ->needs(rings);
  // Needs --seed, which itself needs --new, so this option is refused without both.
  cli.add_option("--rings", o->generatedRings, "with --seed: rings of the generated map (default 5)")
      ->check(WholeNumberFrom(tools::generate::MIN_RINGS, game::LEVEL_MAP_MAX_RINGS))
      ->needs(seedOption);
  cli.add_option("--difficulty", o->difficulty, "with --seed: 0 the easiest to 1 the hardest (default 0.5)")
      ->check(NumberFrom(0, 1))
      ->needs(seedOption);
  cli.add_option("--shot", o->shot, "draw the editor offscreen into this PNG instead of a window");
  cli.add_option("--tool", o->tool, "the tool chosen at the start (Raise, Ground, Enemy, ...)");
  cli.add_flag("--play", o->play, "with --shot: a picture of test play");
  CLI::Option* solve =
      cli.add_flag("--solve", o->solve, "with --shot: a picture of the cheapest win the search finds");
  cli.add_flag("--par", o->par, "with --shot: a picture once the level's par has been found again")
      ->excludes(solve);
  cli.add_flag("--show-par", o->showPar, "the level's par army marked on the map");
  return [o, level, rings, seed, seedOption, &global] {
    // Leaves three ways in: --level 3, --new 4, or --new --seed 7. --new alone fails for want of a
    // size, and --new 4 --seed 7 fails because a generated map takes its size from --rings.
    if (!*level && !*rings) return Usage("edit", "--level or --new is required");
    o->fresh = static_cast<bool>(*rings);
    if (*seedOption) o->seed = *seed;
    if (o->fresh && !o->seed && o->rings == 0)
      return Usage("edit", "--new takes the rings of the map, or --seed");
    if (o->seed && o->rings > 0) return Usage("edit", "--new --seed takes the map's rings by --rings");
    return RunEdit(*o, global.screen);
  };
}

}  // namespace

const std::vector<Command>& Commands() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The rows follow the member order of Command; a row that leaves out the last value gets
  // finishesSaves as true.
  static const std::vector<Command> commands{
      {"simulate", "run one battle headless and print its course", kTool, DefineSimulate},
      {"balance", "play random armies on a level and report how many win", kTool, DefineBalance},
      {"solve", "search the armies a player can field for the cheapest win", kTool, DefineSolve},
      {"generate", "a new level from a seed, at a difficulty, proved winnable by the search", kTool,
       DefineGenerate},
      // It finishes a save cut short itself, and reports one it cannot finish as a problem.
      {"check", "report every problem of the resources a level designer edits", kTool, DefineCheck, false},
      {"watch", "the battle of simulate in a window, at real speed", kWindow, DefineWatch},
      {"shot", "draw one frame offscreen into a PNG", kPicture, DefineShot},
      {"ui-tree", "print the live object paths of the interface over a level", kPicture, DefineUiTree},
      {"icons", "draw the unit icons of the interface from the units' art", kTool, DefineIcons},
      {"sandbox", "free battles: both armies placed with any unit type and no budget", kWindow,
       DefineSandbox},
      {"solve-job", "", kTool, DefineSolveJob, false},
      {"daily-job", "", kTool, DefineDailyJob, false},
      {"edit", "the level editor, in a window", kWindow, DefineEdit},
  };
  return commands;
}

CommandRun DefineGame(CLI::App& cli, const GlobalOptions& global) {
  auto o = std::make_shared<ShowOptions>();
  cli.add_flag("--autoplay", o->autoplay, "sample armies play every level by themselves");
  // The game gets the whole of the global options, where the window and picture commands get the
  // screen part only.
  return [o, &global] { return RunGame(*o, global); };
}

}  // namespace app
