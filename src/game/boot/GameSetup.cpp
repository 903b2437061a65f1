/*
 * Starts a run from the switches in a GameStart. StartGame registers the object templates, then
 * the interface if asked, and only then adds the scenes and loads scene 0, because building the
 * boot scene instantiates from what was registered. BuildBoot is handed over as the builder of
 * that scene, and the same GameStart decides both what is registered and what is created.
 */
#include "game/boot/GameSetup.h"

#include "game/battle/BattleSpeed.h"
#include "game/boot/Interface.h"
#include "game/boot/LevelSceneBuilder.h"
#include "game/config/ConfigsManager.h"
#include "game/config/PlayerSettings.h"
#include "game/hud/AdmobManager.h"
#include "game/levels/LevelManager.h"
#include "game/map/ColumnVisuals.h"
#include "game/tutorial/TutorialManager.h"
#include "game/units/CharacterArt.h"
#include "game/units/UnitTemplate.h"
#include "platform/host/Log.h"
#include "platform/widgets/LocalizationTable.h"

namespace game {

void RegisterTemplates(host::Runtime& runtime) {
  host::Templates& t = runtime.GetTemplates();
  game::RegisterColumnVisuals(t);
  game::RegisterCharacterArt(t);
  game::RegisterUnitTemplate(t);
}

void BuildBoot(host::Runtime& runtime, const GameStart& start) {
  runtime.CreateObject("ConfigsManager")->AddComponent<game::ConfigsManager>();
  // The player's own keys, for the player's game; the tools are not played by keys.
  if (start.interface) PlayerSettings::ApplySavedKeys(runtime);
  if (start.levelManager) {
    auto& levels = runtime.CreateObject("LevelManager")->AddComponent<game::LevelManager>();
    // The daily challenge's field has no tutorial: it opens only once the tutorial is over.
    levels.buildLevelScene = [](host::Runtime& r, const LevelFile& file) { BuildLevelScene(r, file, false); };
  }
  if (start.ads) runtime.CreateObject("AdmobManager")->AddComponent<game::AdmobManager>();
  if (start.battleSpeed) runtime.CreateObject("BattleSpeed")->AddComponent<game::BattleSpeed>();
  // Needs both flags: with interface off, StartGame has not registered the interface's templates,
  // so interfaceRoot alone creates nothing.
  if (start.interface && start.interfaceRoot) runtime.Instantiate("UI/UIRoot");
}

std::string RegisterGameInterface(host::Runtime& runtime) {
  game::RegisterTutorialTypes();  // before the template files that name them are read
  widgets::TemplateReport report = game::RegisterInterface(runtime);
  // Only the first problem is passed on; an empty string means there was none.
  return report.problems.empty() ? std::string() : report.problems.front();
}

std::string StartGame(host::Runtime& runtime, const GameStart& start) {
  RegisterTemplates(runtime);
  // A problem here does not stop the start: the scenes below are still added and loaded, and the
  // caller must check the returned text.
  std::string error = start.interface ? RegisterGameInterface(runtime) : std::string();
  if (start.scenes) {
    // Captures start by copy, as the caller's may be a temporary, such as the default argument.
    game::AddScenes(runtime, [start](host::Runtime& r) { BuildBoot(r, start); });
    runtime.LoadScene(0);
  }
  return error;
}

bool AdvertsShown() {
  return AdmobManager::adverts;
}

}  // namespace game
