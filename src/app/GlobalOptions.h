// The options every command may take, before or after its name: `skirmish --assets DIR check` and
// `skirmish check --assets DIR` are the same run. They are declared once, here, and each command
// adds the groups it uses, so its --help lists them and a command that has no use for one refuses
// it. A value given after the command's name wins over one given before it.
#pragma once

#include <string>

#include "frontend/window/Window.h"

namespace CLI {
class App;
}

namespace app {

// How a command's window or picture is made. What the command line leaves open keeps the
// defaults here; the game fills those from the player's saved settings (UseSavedSettings).
struct ScreenOptions {
  int width = 1280, height = 720;
  bool fullscreen = false;
  long maxFrames = -1;          // a window closes after this many frames (tools, tests); -1: never
  std::string language = "en";  // the localisation table: Localization/<language>.json
  frontend::RendererChoice renderer = frontend::RendererChoice::Auto;
  // What the command line chose (--size; --fullscreen or --windowed; --lang).
  bool sizeGiven = false, fullscreenGiven = false, languageGiven = false;
};

struct GlobalOptions {
  std::string assets;  // the resource folder; "" for the default
  std::string prefs;   // the player's preference file; "" for the default
  bool verbose = false;
  ScreenOptions screen;
};

// The groups of global options, by what a command does with them.
enum GlobalUse : unsigned {
  USES_RESOURCES = 1u << 0,  // --assets, --verbose: every command
  USES_PREFS = 1u << 1,      // --prefs: the game, which keeps the player's progress
  USES_PICTURE = 1u << 2,    // --size, --lang: whatever lays out the interface
  USES_WINDOW = 1u << 3,     // --fullscreen, --windowed, --renderer, --frames: whatever opens a window
  USES_ALL = USES_RESOURCES | USES_PREFS | USES_PICTURE | USES_WINDOW,
};

// Adds the groups in `uses` to `command`, bound to `options`. A bad value is refused while the
// line is parsed, in one line naming the option.
void AddGlobalOptions(CLI::App& command, GlobalOptions& options, unsigned uses);

// "1280x720" → width and height; false for anything else.
bool ParseSize(const std::string& text, int& width, int& height);

}  // namespace app
