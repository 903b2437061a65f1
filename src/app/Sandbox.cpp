/*
 * Runs a sandbox session in one of two ways: stepped offscreen and saved as a PNG when an output
 * file is named, otherwise shown live in a window. The session is built first in both cases, so
 * its errors are reported before a display is needed.
 */
#include "app/Sandbox.h"

#include <fmt/core.h>

#include "app/Show.h"
#include "frontend/window/Offscreen.h"
#include "frontend/window/Window.h"
#include "game/battle/GameManager.h"

namespace app {

int RunSandbox(const SandboxOptions& options, const ScreenOptions& screen) {
  tools::SandboxSession session(options, {screen.width, screen.height, screen.language});
  if (!session.Error().empty()) {
    fmt::print(stderr, "sandbox: {}\n", session.Error());
    return 2;
  }
  // A named output file short-circuits this test, so the offscreen path works without a display.
  if (options.out.empty() &&
      !WindowPossible(
          "sandbox", screen.maxFrames,
          fmt::format("Without a display, draw it offscreen: skirmish sandbox --level {} --out sandbox.png\n",
                      options.level)))
    return 1;
  if (!options.out.empty()) {
    // An `at` of 0 still starts the battle; only a negative value keeps the placement view.
    if (options.at >= 0) {
      if (game::GameManager* gm = game::GameManager::instance.Get()) gm->StartGame();
      session.Driver().RunFor(options.at);
    } else {
      session.Driver().RunFor(1);  // the placed units have appeared
    }
    std::string error;
    if (!frontend::RenderToPng(session.GetRuntime(), screen.width, screen.height, options.out, &error)) {
      fmt::print(stderr, "sandbox: {}\n", error);
      return 2;
    }
    fmt::print("{}: sandbox on level {} at {:.2f} s of game time\n", options.out, options.level,
               session.GetRuntime().GetTime().time);
    return 0;
  }
  frontend::WindowOptions wo = WindowFor(screen);
  wo.title = "Skirmish sandbox";
  // Each window frame advances the game by the sandbox's own fixed step, not by the measured time.
  wo.fixedDt = 1.0f / tools::kSandboxFrameRate;
  frontend::WindowResult result = frontend::RunWindow(session.GetRuntime(), wo);
  if (result.opened) return 0;
  fmt::print(stderr, "sandbox: {}\n", result.error);
  return 1;
}

}  // namespace app
