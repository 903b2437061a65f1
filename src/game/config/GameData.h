// The player's progress record: one instance for the run, stored as one JSON text under the
// preference key "data". Changed in place during the run and written by Save(): on pause and
// quit (the configuration loader), and at once whenever the level, the tutorial position or the
// coins of the run's record change, so a crash or a kill loses nothing reached.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/config/DailyRewardData.h"
#include "game/config/Money.h"
#include "game/config/SettingsData.h"
#include "platform/host/Event.h"
#include "platform/host/Log.h"
#include "platform/host/PreferenceStore.h"
#include "platform/records/Json.h"

namespace game {

class GameData {
 public:
  static constexpr const char* KEY = "data";
  // Where an unreadable saved text is kept before a new record's first save replaces it.
  static constexpr const char* CORRUPT_KEY = "data.corrupt";
  // The program version ("1.0.0") that last wrote "data"; kept apart so "data" reads as before.
  static constexpr const char* SAVED_BY_KEY = "data.savedBy";

  std::optional<DailyRewardData> dailyReward;
  int level = 0;
  std::optional<SettingsData> settings;
  int version = 1;
  int tutorial = 0;
  int tutorialMax = 0;
  int tutorialEventIndex = 0;
  std::int64_t coin = 0;
  int noAds = 0;
  Money money = Money::zero;

  static std::unique_ptr<GameData> Instance;
  static bool modified;
  // Raised when a spend fails; nothing in the game subscribes.
  static host::Event<> OnNotEnoughCoin;

  // The device's local date and time, or the clock a test installed.
  static records::DateTime Now();
  // Replaces the clock behind Now(); an empty function restores the device clock.
  static void SetClock(std::function<records::DateTime()> clock);

  // The stored record, or a new one; the store is that of the running host.
  static void Load();
  static void Load(host::PreferenceStore& store);
  static void Save();
  static void Save(host::PreferenceStore& store);

  template <class T>
  static std::optional<T> LoadData(const std::string& key);
  template <class T>
  static void SaveData(const std::string& key, const T& instance);

  static void CheckAndSaveData();

  // Advances the tutorial position; true the first time this step is passed.
  bool IncreaseTutIndex(bool subStep);
  bool CheckAndSpendCoin(std::int64_t cost);
  bool CheckEnoughCoin(std::int64_t cost) const { return coin >= cost; }
  void AddCoin(std::int64_t add);
  void Init() {}

  // The saved form; "Now" comes first, the moment of writing, and is thrown away on reading.
  std::string ToSavedText() const { return records::ToJson(*this); }
  // Throws records::ReadError for a text that does not read.
  static GameData FromSavedText(const std::string& text);

  template <class V>
  void describe(V& v) {
    records::DateTime now = Now();
    v("Now", now);
    v("dailyReward", dailyReward);
    v("level", level);
    v("settings", settings);
    v("version", version);
    v("tutorial", tutorial);
    v("tutorialMax", tutorialMax);
    v("tutorialEventIndex", tutorialEventIndex);
    v("coin", coin);
    v("noAds", noAds);
    v("money", money);
    v("modified", records::Static<bool>{modified});
  }

 private:
  static host::PreferenceStore& RuntimeStore();
  // Saves when this is the run's record and a host is running (free records stay in memory).
  void SaveIfCurrent() const;
};

template <class T>
std::optional<T> GameData::LoadData(const std::string& key) {
  std::string text = RuntimeStore().GetString(key);
  if (text.empty()) return std::nullopt;
  host::Log::Info(text);
  try {
    return records::FromJson<T>(text, key, records::TextRules::Configuration);
  } catch (const std::exception& e) {
    host::Log::Error(e.what());
    return std::nullopt;
  }
}

template <class T>
void GameData::SaveData(const std::string& key, const T& instance) {
  std::string text = records::ToJson(instance);
  RuntimeStore().SetString(key, text);
  host::Log::Info(text);
}

}  // namespace game
