// What every way of running the game shares: the templates, the scenes in build order and the
// boot scene's objects.
#pragma once

#include <string>

#include "game/config/PlayerSettings.h"  // UseLanguage, the language the game starts in
#include "platform/host/Runtime.h"

namespace game {

// How a run starts. The defaults are the game as a player starts it; the tools, tests and
// benchmarks leave out what they do not run.
struct GameStart {
  // The interface's component types and template files (RegisterGameInterface).
  bool interface = true;
  // The interface root in the boot scene, so the first level can show its loading popup.
  bool interfaceRoot = true;
  // The level manager, which loads the saved level once the boot scene is up.
  bool levelManager = true;
  // The advertising wrapper.
  bool ads = true;
  // The player's battle speed (keys 1, 2, 3); tools play at 1×.
  bool battleSpeed = true;
  // The boot scene and the shipped levels as scenes, the boot scene loaded. Off for a caller
  // that builds its own scenes over the game's templates.
  bool scenes = true;
};

// The tools' start: the boot scene has the configuration loader only, the tool loads levels
// itself, and nothing of the interface is registered, so none is created.
inline constexpr GameStart kToolStart{
    .interface = false, .interfaceRoot = false, .levelManager = false, .ads = false, .battleSpeed = false};

// Registers the templates the game creates objects from (columns, units, characters, ...).
void RegisterTemplates(host::Runtime& runtime);

// The boot scene's objects as `start` asks: the configuration loader always, then the level
// manager, the advertising wrapper, the battle speed and the interface root.
void BuildBoot(host::Runtime& runtime, const GameStart& start);

// The interface's component types and template files; once registered, the first battle
// controller creates the interface root, and each level its tutorial runner. Returns the first
// reason the interface cannot be built ("UI/UIRoot.json: components[1].type: ..."), "" when it
// can: the game and the tools that show it stop with it instead of showing half an interface.
std::string RegisterGameInterface(host::Runtime& runtime);

// The one way to start the game: templates, the interface when asked, the scenes of the build
// and the boot scene loaded. Returns the interface's first problem as RegisterGameInterface
// does ("" without an interface).
std::string StartGame(host::Runtime& runtime, const GameStart& start = {});

// Whether this build shows adverts (the SKIRMISH_ADS build option), for the tools that draw them.
bool AdvertsShown();

}  // namespace game
