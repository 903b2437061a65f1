/*
 * Fills the static configuration holders when the object is created and saves the player's
 * progress on pause and quit. A read failure is caught here and kept as text in loadError, so
 * start-up continues and callers must look at that field before relying on the holders.
 */
#include "game/config/ConfigsManager.h"

#include <random>

#include "game/config/GameData.h"
#include "platform/host/Log.h"
#include "platform/host/Runtime.h"

namespace game {

ConfigsManager::UnitMap ConfigsManager::_units;
std::optional<CombatConfig> ConfigsManager::combat;
std::vector<LevelConfig> ConfigsManager::levels;
std::vector<std::string> ConfigsManager::tips;
std::optional<TutorialConfig> ConfigsManager::tutorial;
ConfigsManager::LoadTextAssetFunction ConfigsManager::loadTextAssetFunction;
std::string ConfigsManager::loadError;

// Missing texts become empty holders, while a malformed one throws: if "level" fails, units and
// combat are already replaced but tips and tutorial are not.
void ConfigsManager::LoadAllConfigs() {
  set_units(LoadConfig<UnitMap>("unit").value_or(UnitMap{}));
  combat = LoadConfig<CombatConfig>("combat");
  levels = LoadConfig<std::vector<LevelConfig>>("level").value_or(std::vector<LevelConfig>{});
  tips = LoadConfig<std::vector<std::string>>("tips").value_or(std::vector<std::string>{});
  tutorial = LoadConfig<TutorialConfig>("tutorial");
}

std::string ConfigsManager::RandomTip() {
  if (tips.empty()) return {};
  static std::minstd_rand rng{std::random_device{}()};
  // Both bounds are inclusive, hence size minus one; the empty check above keeps that from
  // wrapping around.
  std::uniform_int_distribution<size_t> pick(0, tips.size() - 1);
  return tips[pick(rng)];
}

void ConfigsManager::ClearAll() {
  _units.clear();
  combat.reset();
  levels.clear();
  tips.clear();
  tutorial.reset();
  loadTextAssetFunction = nullptr;
  loadError.clear();
}

void ConfigsManager::OnCreated() {
  Object().KeepAcrossScenes();
  auto& settings = host::Runtime::Current().Settings();
  settings.targetFrameRate = 60;
  settings.vSyncCount = 0;
  settings.screenNeverSleeps = true;
  // A text that does not read ends loading here; the settings above stay in force.
  loadError.clear();
  // The first handler can name the file and member; the second keeps just the message.
  try {
    LoadAllConfigs();
  } catch (const records::ReadError& e) {
    host::Log::Error(e.what());
    loadError =
        "Configs/" + e.TextName() + ".json: " + (e.Path().empty() ? "" : e.Path() + ": ") + e.Problem();
  } catch (const std::exception& e) {
    host::Log::Error(e.what());
    loadError = e.what();
  }
}

void ConfigsManager::OnPaused(bool paused) {
  // Resuming also calls this, with false, and writes nothing.
  if (paused) GameData::Save();
}

void ConfigsManager::OnQuitting() {
  host::Log::Info("quit");
  GameData::Save();
}

}  // namespace game
