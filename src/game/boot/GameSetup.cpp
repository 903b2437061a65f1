#include "game/boot/GameSetup.h"

#include "game/battle/BattleSpeed.h"
#include "game/config/ConfigsManager.h"
#include "game/config/PlayerSettings.h"
#include "game/hud/AdmobManager.h"
#include "game/boot/Interface.h"
#include "game/levels/LevelManager.h"
#include "game/boot/LevelSceneBuilder.h"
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

void BuildToolBoot(host::Runtime& runtime) {
  runtime.CreateObject("ConfigsManager")->AddComponent<game::ConfigsManager>();
}

void BuildBoot(host::Runtime& runtime) {
  BuildToolBoot(runtime);
  runtime.CreateObject("LevelManager")->AddComponent<game::LevelManager>();
  runtime.CreateObject("AdmobManager")->AddComponent<game::AdmobManager>();
  // The player's battle speed (keys 1, 2, 3); tools play at 1×, so only the game has it.
  runtime.CreateObject("BattleSpeed")->AddComponent<game::BattleSpeed>();
  // The interface root is here from the start, so the first level can show its loading popup.
  runtime.Instantiate("UI/UIRoot");
}

std::string RegisterGameInterface(host::Runtime& runtime) {
  game::RegisterTutorialTypes();  // before the template files that name them are read
  widgets::TemplateReport report = game::RegisterInterface(runtime);
  return report.problems.empty() ? std::string() : report.problems.front();
}

std::string StartRuntime(host::Runtime& runtime, bool tool) {
  RegisterTemplates(runtime);
  // Tools play battles without an interface: nothing of it is registered, so none is created.
  std::string error = tool ? std::string() : RegisterGameInterface(runtime);
  game::AddScenes(runtime, tool ? BuildToolBoot : BuildBoot);
  runtime.LoadScene(0);
  return error;
}

}  // namespace game
