// The commands that draw: the game in a window, `watch` and `shot`.
#pragma once

#include <string>

#include "frontend/window/Window.h"

namespace app {

struct ShowOptions {
  int level = 1;
  std::string army;  // TYPE@COLUMN,...; empty: a sample army (watch), none (shot)
  double at = -1;    // shot: seconds of game time after Start; < 0: the placement view
  std::string out;   // shot: the PNG file
  int width = 1280, height = 720;
  bool fullscreen = false;
  long maxFrames = -1;          // window: stop after this many frames (tests)
  bool autoplay = false;        // the game buys, places and starts a sample army on every level
  std::string language = "en";  // the localisation table: Localization/<language>.json
  std::string replay;           // watch: play this replay file (level, army and frame rate from it)
  bool noInterface = false;     // watch, shot: the battlefield alone, without the battle screen
  bool settingsPopup = false;   // shot: the settings popup open over the battle screen
  // What the command line chose; the rest the game takes from the player's saved settings.
  bool sizeGiven = false, fullscreenGiven = false, languageGiven = false;
  frontend::RendererChoice renderer = frontend::RendererChoice::Auto;  // window: which SDL renderer
};

// `skirmish shot`: one frame drawn offscreen into a PNG. 0, or 2 for bad input.
int RunShot(const ShowOptions& options);
// `skirmish watch`: the battle of `simulate` in a window at real speed. 0, 1 without a display,
// 2 for bad input.
int RunWatch(const ShowOptions& options);
// The game in a window; `prefs` is the player's preference file ("" for the default).
int RunGame(const ShowOptions& options, const std::string& prefs);

// Whether a window may open for `command`: a display is there, or a run of so many frames (which
// ends by itself) under SDL's offscreen or dummy driver. Otherwise says why on stderr, then `hint`
// (how to go on without one), and is false.
bool WindowPossible(const char* command, long maxFrames, const std::string& hint);
// A command's window: its size and mode, frames and renderer. A run of so many frames is a tool's
// or a test's: it keeps stepping behind other windows and opens no audio device.
frontend::WindowOptions WindowFor(int width, int height, bool fullscreen, long maxFrames,
                                  frontend::RendererChoice renderer);

// "1280x720" → width and height; false for anything else.
bool ParseSize(const std::string& text, int& width, int& height);

}  // namespace app
