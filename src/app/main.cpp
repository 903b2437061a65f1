// skirmish: the game and its tools. The commands are a table (app/Commands.h); main() builds the
// command line from it, parses it and runs the one command named, or the game.
#include <CLI/CLI.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/Commands.h"
#include "app/GlobalOptions.h"
#include "app/OptionChecks.h"
#include "app/Startup.h"
#include "platform/host/Version.h"
#include "tools/editor/SaveSet.h"

int main(int argc, char** argv) {
  CLI::App cli{"Skirmish: a tactics game of hex battlefields"};
  app::GlobalOptions global;
  app::AddGlobalOptions(cli, global, app::USES_ALL);
  cli.set_version_flag("--version", std::string("skirmish ") + host::VERSION, "print the version and exit");
  struct Defined {
    const app::Command* command;
    CLI::App* cli;
    app::CommandRun run;
  };
  std::vector<Defined> defined;
  for (const app::Command& c : app::Commands()) {
    CLI::App* sub = cli.add_subcommand(c.name, c.about);
    if (!*c.about) sub->group("");
    // The global options it has a use for, after its name as well as before.
    app::AddGlobalOptions(*sub, global, c.uses);
    defined.push_back({&c, sub, c.define(*sub, global)});
  }
  app::CommandRun game = app::DefineGame(cli, global);
  cli.failure_message(app::OneLineFailure);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e) == 0 ? 0 : 2;
  }
  app::PrepareRun(global, argv[0]);
  for (const Defined& d : defined) {
    if (!*d.cli) continue;
    // A level save the editor was killed in is finished (or its leftovers cleared) before the
    // levels are read.
    if (d.command->finishesSaves) game::editor::FinishInterruptedSave();
    return d.run();
  }
  game::editor::FinishInterruptedSave();
  return game();
}
