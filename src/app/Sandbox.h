// `skirmish sandbox`: free battles on a level's field. Both armies are placed by taps with no
// budget and any unit type, the level's enemies as the enemy army to start from; Start runs the
// battle by the normal rules, and its end offers the pair again, back to placing, or a replay.
// Runs in a window, or offscreen into a PNG. The player's progress is never touched: the
// preference store is in memory and the tutorial never runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/BattleRunner.h"
#include "app/GlobalOptions.h"
#include "app/Replay.h"
#include "frontend/window/Window.h"
#include "game/hud/SandboxArmy.h"

namespace app {

struct SandboxOptions {
  int level = 1;
  std::string army;                                // the player's side to start from: TYPE@COLUMN,...
  std::optional<std::string> enemies;              // the enemy side in place of the level's; "" for none
  bool enemySide = false;                          // taps place for the enemy side at first
  std::string replayFile = "sandbox-replay.json";  // where "Save replay" writes
  std::string out;                                 // offscreen: the PNG file; "" for a window
  double at = -1;  // offscreen: seconds of game time after Start; < 0: the placement view
};

// The sandbox over a level, headless until shown: the runtime, the level loaded, the sandbox's
// interface over the battle screen and the starting armies placed.
class SandboxSession {
 public:
  // Laid out for the screen's size, in its language.
  SandboxSession(const SandboxOptions& options, const ScreenOptions& screen);

  // Why there is no sandbox (bad level, bad army text); "" when it is up.
  const std::string& Error() const { return error_; }
  host::Runtime& GetRuntime() { return runner_.GetRuntime(); }
  host::HeadlessDriver& Driver() { return runner_.Driver(); }

 private:
  BattleRunner runner_;
  std::string error_;
};

// The pair as a replay of `level`, with the fingerprint of everything it depends on now.
std::optional<Replay> SandboxReplay(int level, const std::vector<game::SandboxUnit>& army,
                                    std::string& error);

// 0; 1 without a display; 2 for bad input (checked before the display is looked for).
int RunSandbox(const SandboxOptions& options, const ScreenOptions& screen);

}  // namespace app
