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
// controller creates the interface root, and each level its tutorial runner. Returns the first
// reason the interface cannot be built ("UI/UIRoot.json: components[1].type: ..."), "" when it
// can: the game and the tools that show it stop with it instead of showing half an interface.
std::string RegisterGameInterface(host::Runtime& runtime);

// Templates, the scenes of the build, and the boot scene loaded. Returns the interface's first
// problem as RegisterGameInterface does ("" for tools, which have none).
std::string StartRuntime(host::Runtime& runtime, bool tool);

}  // namespace game
