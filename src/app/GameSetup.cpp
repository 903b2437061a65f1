/*
 * Starts a runtime in a fixed order: templates are registered, then the scenes are added with one
 * of two boot builders, and only then is scene 0 loaded.
 */
#include "app/GameSetup.h"

#include "game/config/ConfigsManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelScene.h"
#include "game/map/ColumnVisuals.h"
#include "game/units/CharacterArt.h"
#include "game/units/UnitTemplate.h"

namespace app {

void RegisterTemplates(host::Runtime& runtime) {
  host::Templates& t = runtime.GetTemplates();
  game::RegisterColumnVisuals(t);
  game::RegisterCharacterArt(t);
  game::RegisterUnitTemplate(t);
}

void BuildToolBoot(host::Runtime& runtime) {
  runtime.CreateObject("ConfigsManager")->AddComponent<game::ConfigsManager>();
}

void BuildBoot(host::Runtime& runtime) {
  // The configs object is created before the level manager; a tool's boot creates the configs
  // object alone.
  BuildToolBoot(runtime);
  runtime.CreateObject("LevelManager")->AddComponent<game::LevelManager>();
}

void StartRuntime(host::Runtime& runtime, bool tool) {
  RegisterTemplates(runtime);
  game::AddScenes(runtime, tool ? BuildToolBoot : BuildBoot);
  runtime.LoadScene(0);
}

}  // namespace app
