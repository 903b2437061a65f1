// The commands that draw: the game in a window, `watch` and `shot`.
#pragma once

#include <string>

#include "app/GlobalOptions.h"
#include "frontend/window/Window.h"

namespace app {

struct ShowOptions {
  int level = 1;
  std::string army;            // TYPE@COLUMN,...; empty: a sample army (watch), none (shot)
  double at = -1;              // shot: seconds of game time after Start; < 0: the placement view
  std::string out;             // shot: the PNG file
  bool autoplay = false;       // the game buys, places and starts a sample army on every level
  std::string replay;          // watch: play this replay file (level, army and frame rate from it)
  bool noInterface = false;    // watch, shot: the battlefield alone, without the battle screen
  bool settingsPopup = false;  // shot: the settings popup open over the battle screen
  bool highContrast = false;   // shot: in the high-contrast look (as the settings' switch)
  bool pausePopup = false;     // shot: the pause menu open over the battle screen
  bool keysPopup = false;      // shot: the keys popup open over the battle screen
  int focusSteps = 0;          // shot: Tab pressed this many times before (the keys' ring)
  bool banner = false;         // shot: the advert banner showing
  std::string tutorialStep;    // shot: the tutorial at this step (its id or position); "": as saved
  std::string card;            // shot: the unit card of this type open, as its icon opens it
  bool enemyCard = false;      // shot: the card of the level's first enemy, as a tap on it opens it
  bool hint = false;           // shot: the level's hint shown in placement, offered after a loss
  long coins = 0;              // shot: the player's coins (what pays a hint)
  bool levelsMap = false;      // shot: the level map open, `level` the level reached
  std::string stars;           // shot, with the map: the stars of levels 1, 2, ... ("3,2,1")
};

// `skirmish shot`: one frame drawn offscreen into a PNG. 0, or 2 for bad input.
int RunShot(const ShowOptions& options, const ScreenOptions& screen);
// `skirmish watch`: the battle of `simulate` in a window at real speed. 0, 1 without a display,
// 2 for bad input (checked before the display is looked for).
int RunWatch(const ShowOptions& options, const ScreenOptions& screen);
// The game in a window, with the player's preference file of `global` ("" for the default).
int RunGame(const ShowOptions& options, const GlobalOptions& global);

// Whether a window may open for `command`: a display is there, or a run of so many frames (which
// ends by itself) under SDL's offscreen or dummy driver. Otherwise says why on stderr, then `hint`
// (how to go on without one), and is false.
bool WindowPossible(const char* command, long maxFrames, const std::string& hint);
// A command's window: its size and mode, frames and renderer. A run of so many frames is a tool's
// or a test's: it keeps stepping behind other windows and opens no audio device.
frontend::WindowOptions WindowFor(const ScreenOptions& screen);

}  // namespace app
