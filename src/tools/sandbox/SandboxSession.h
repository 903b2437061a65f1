// The sandbox over a level, headless until shown: free battles on a level's field, both armies
// placed by taps with no budget and any unit type, the level's enemies as the enemy army to
// start from. The player's progress is never touched: the preference store is in memory and
// the tutorial never runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/play/BattleRunner.h"
#include "tools/play/Replay.h"
#include "tools/play/SandboxArmy.h"

namespace tools {

// Frames of one length, as a replay plays them, so a saved replay is the battle watched.
constexpr float kSandboxFrameRate = 60;

struct SandboxSetup {
  int level = 1;
  std::string army;                                // the player's side to start from: TYPE@COLUMN,...
  std::optional<std::string> enemies;              // the enemy side in place of the level's; "" for none
  bool enemySide = false;                          // taps place for the enemy side at first
  std::string replayFile = "sandbox-replay.json";  // where "Save replay" writes
};

// The screen the sandbox's interface is laid out for, and its language.
struct SandboxScreen {
  int width = 1280, height = 720;
  std::string language = "en";
};

// The runtime, the level loaded, the sandbox's interface over the battle screen and the starting
// armies placed.
class SandboxSession {
 public:
  SandboxSession(const SandboxSetup& options, const SandboxScreen& screen = {});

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

}  // namespace tools
