// The level scenes: the battlefield camera, the touch input, the map, the battle controller with
// the enemies under it and the tutorial runner, built from a level file (game/levels/LevelFile.h);
// and the scenes of the build, boot scene first.
#pragma once

#include <functional>
#include <string>

#include "game/levels/LevelFile.h"
#include "platform/host/Runtime.h"

namespace game {

// Builds the level in `resourcePath` into the runtime's scene: the camera "BattleCamera", the
// touch input "TouchInput" driving it, the map, the battle controller "GameManager" with the
// enemies under it. False, with the error in the log, when the
// file is missing or does not read (nothing is built then).
bool BuildLevelScene(host::Runtime& runtime, const std::string& resourcePath);
// The same for a level already read (one being edited); `withTutorial`: with the tutorial runner.
void BuildLevelScene(host::Runtime& runtime, const LevelFile& level, bool withTutorial);

// Adds the boot scene (index 0, built by `buildBoot`) and one scene per level file.
void AddScenes(host::Runtime& runtime, std::function<void(host::Runtime&)> buildBoot);

}  // namespace game
