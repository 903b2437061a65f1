// Reads the five configuration texts once, at start-up, into static holders kept for the whole
// run; applies the start-up frame and screen settings; saves the progress on pause and quit.
// Lives in the boot scene and survives every scene change; one per run, so it has no copies.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/config/CombatConfig.h"
#include "game/config/LevelConfig.h"
#include "game/config/UnitConfig.h"
#include "game/tutorial/TutorialConfig.h"
#include "platform/host/Assets.h"
#include "platform/host/Behaviour.h"
#include "platform/records/Json.h"

namespace game {

class ConfigsManager : public host::Behaviour {
 public:
  using UnitMap = std::map<std::string, UnitConfig>;
  // Takes a resource path ("Configs/unit") and gives its text; none is an error.
  using LoadTextAssetFunction = std::function<std::optional<std::string>(const std::string& path)>;

  // Empty until loaded; none and empty are the same for the lists and the map.
  static const UnitMap& units() { return _units; }
  static std::optional<CombatConfig> combat;
  static std::vector<LevelConfig> levels;
  static std::vector<std::string> tips;
  static std::optional<TutorialConfig> tutorial;
  static LoadTextAssetFunction loadTextAssetFunction;  // nothing in the game sets it
  // Why loading stopped at start-up ("Configs/unit.json: Swordsman.hp: ..."); empty when every
  // text read. The game and the tools refuse to go on with half the configuration.
  static std::string loadError;

  // "unit", "combat", "level", "tips", "tutorial", each stored as soon as it is read. A text
  // that does not read throws records::ReadError and the texts after it stay unread.
  static void LoadAllConfigs();

  // The record in "Configs/" + fileName; none when there is no such text. Throws ReadError
  // when it does not read, also for a folder or a file that cannot be opened.
  template <class T>
  static std::optional<T> LoadConfig(const std::string& fileName);

  // A random loading tip; empty when there are none.
  static std::string RandomTip();

  // Back to the state before loading (tests and tools start from empty holders).
  static void ClearAll();

 protected:
  void OnCreated() override;
  void OnPaused(bool paused) override;
  void OnQuitting() override;

 private:
  static void set_units(UnitMap value) { _units = std::move(value); }
  static UnitMap _units;
};

template <class T>
std::optional<T> ConfigsManager::LoadConfig(const std::string& fileName) {
  std::string path = "Configs/" + fileName;
  std::optional<std::string> text;
  if (loadTextAssetFunction) {
    text = loadTextAssetFunction(path);
    if (!text) throw records::ReadError(fileName, "", "no text for \"" + path + "\"");
  } else {
    host::FileRead read = host::Assets::Read(path + ".json");
    if (read.missing) return std::nullopt;
    // There but refused (a device, too large): a text that does not read.
    if (!read.bytes) throw records::ReadError(fileName, "", read.why);
    text = std::move(read.bytes);
  }
  // By the configuration texts' rules: the start-up check judges the ranges of what it reads.
  return records::FromJson<T>(*text, fileName, records::TextRules::Configuration);
}

}  // namespace game
