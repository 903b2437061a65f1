// What every way of running the game shares: the templates, the scenes in build order and the
// boot scene's objects.
#pragma once

#include <string>

#include "game/config/PlayerSettings.h"  // UseLanguage, the language the game starts in
#include "platform/host/Runtime.h"

namespace game {

// Registers the templates the game creates objects from (columns, units, characters, ...).
void RegisterTemplates(host::Runtime& runtime);

// The boot scene: the configuration loader, the level manager (which loads the saved level),
// the advertising wrapper and the interface root.
void BuildBoot(host::Runtime& runtime);

// The boot scene for tools: the configuration loader only; the tool loads levels itself.
void BuildToolBoot(host::Runtime& runtime);

// The interface's component types and template files; once registered, the first battle
// controller creates the interface root, and each level its tutorial runner.
void RegisterGameInterface(host::Runtime& runtime);

// Templates, the scenes of the build, and the boot scene loaded.
void StartRuntime(host::Runtime& runtime, bool tool);

}  // namespace game
