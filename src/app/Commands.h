// The program's commands as one table: each command names itself, says what it is for, picks the
// global options it takes, adds its own options and returns its run. main() builds the command
// line from the table, parses it and runs the one command given (the game when none is).
#pragma once

#include <functional>
#include <vector>

#include "app/GlobalOptions.h"

namespace CLI {
class App;
}

namespace app {

// What a command does once the line is parsed: its exit status.
using CommandRun = std::function<int()>;

struct Command {
  const char* name;
  const char* about;  // "" keeps it out of --help (a command for the program's own use)
  unsigned uses;      // the groups of global options it takes (GlobalUse)
  // Adds the command's own options to `cli`, bound to values the returned run reads. `global`
  // holds the global options once the line is parsed.
  std::function<CommandRun(CLI::App& cli, const GlobalOptions& global)> define;
  // A level save the editor was cut short in is finished before the run reads the levels.
  bool finishesSaves = true;
};

// Every command but the game, in the order --help lists them.
const std::vector<Command>& Commands();

// The game itself, run when no command is named: its options go on the top of the line.
CommandRun DefineGame(CLI::App& cli, const GlobalOptions& global);

}  // namespace app
