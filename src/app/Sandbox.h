// `skirmish sandbox`: free battles on a level's field (tools/sandbox), in a window or offscreen
// into a PNG; Start runs the battle by the normal rules, and its end offers the pair again, back
// to placing, or a replay.
#pragma once

#include <string>

#include "app/GlobalOptions.h"
#include "frontend/window/Window.h"
#include "tools/sandbox/SandboxSession.h"

namespace app {

struct SandboxOptions : tools::SandboxSetup {
  std::string out;  // offscreen: the PNG file; "" for a window
  double at = -1;   // offscreen: seconds of game time after Start; < 0: the placement view
};

// 0; 1 without a display; 2 for bad input (checked before the display is looked for).
int RunSandbox(const SandboxOptions& options, const ScreenOptions& screen);

}  // namespace app
