#include "game/config/Campaign.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "platform/host/Log.h"
#include "platform/host/Runtime.h"
#include "platform/records/Json.h"
#include "platform/records/ReadError.h"

namespace game {
namespace {

// Read first, alone: a later version may have changed what the rest means.
struct VersionOnly {
  int version = 0;
  template <class V>
  void describe(V& v) {
    v("version", version);
  }
};

bool IsLevelNumber(const std::string& key) {
  if (key.empty() || key.size() > 6 || (key.size() > 1 && key[0] == '0')) return false;
  return std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

std::unique_ptr<Campaign> Campaign::Instance;

Campaign Campaign::FromText(const std::string& text) {
  auto head = records::FromJson<VersionOnly>(text, KEY);
  if (!head) throw records::ReadError(KEY, "", "null where the campaign record is expected");
  if (head->version > VERSION)
    throw records::ReadError(
        KEY, "version", fmt::format("version {} is later than this game reads ({})", head->version, VERSION));
  if (head->version < 1)
    throw records::ReadError(KEY, "version", fmt::format("no such version: {}", head->version));
  auto record = records::FromJson<Campaign>(text, KEY);
  for (const auto& [key, best] : record->levels)
    if (!IsLevelNumber(key)) throw records::ReadError(KEY, "levels", "\"" + key + "\" is not a level number");
  return std::move(*record);
}

std::string Campaign::ToText() const {
  return records::ToJson(*this);
}

void Campaign::Load(host::PreferenceStore& store) {
  Instance.reset();
  std::string text = store.GetString(KEY);
  if (!text.empty()) {
    try {
      Instance = std::make_unique<Campaign>(FromText(text));
    } catch (const std::exception& e) {
      // Stars start afresh, but the old text stays for a look later (a newer game may read it).
      store.SetString(CORRUPT_KEY, text);
      host::Log::Error(fmt::format("saved \"{}\" unreadable, kept under \"{}\"; stars start afresh: {}", KEY,
                                   CORRUPT_KEY, e.what()));
    }
  }
  if (!Instance) Instance = std::make_unique<Campaign>();
}

void Campaign::Save(host::PreferenceStore& store) {
  if (Instance) store.SetString(KEY, Instance->ToText());
}

void Campaign::Load() {
  if (host::Runtime::Exists()) Load(host::Runtime::Current().Prefs());
}

void Campaign::Save() {
  if (host::Runtime::Exists()) Save(host::Runtime::Current().Prefs());
}

LevelBest* Campaign::Slot(int level) {
  if (IsDaily(level)) return daily.Slot(dailyDay);
  return &levels[std::to_string(level)];
}

std::optional<LevelBest> Campaign::Best(int level) const {
  if (IsDaily(level)) {
    // A day before the one kept (the clock set back) has nothing more to earn.
    if (!daily.Keeps(dailyDay)) return LevelBest{.stars = 3, .health = 1};
    const LevelBest best = daily.Of(dailyDay);
    if (best.stars < 1) return std::nullopt;
    return best;
  }
  auto it = levels.find(std::to_string(level));
  // A level only lost on, or whose hint was bought, has a record but no win.
  if (it == levels.end() || it->second.stars < 1) return std::nullopt;
  return it->second;
}

LevelBest Campaign::Of(int level) const {
  if (IsDaily(level)) return daily.Of(dailyDay);
  auto it = levels.find(std::to_string(level));
  return it == levels.end() ? LevelBest{} : it->second;
}

int Campaign::CountLoss(int level) {
  LevelBest* slot = level < 0 ? nullptr : Slot(level);
  if (!slot) return 0;
  int& losses = slot->losses;
  if (losses < 1000000000) ++losses;  // the record's bound: a count that reads back
  return losses;
}

void Campaign::BuyHint(int level) {
  LevelBest* slot = level < 0 ? nullptr : Slot(level);
  if (!slot) return;
  int& bought = slot->hintsBought;
  if (bought < 1000000) ++bought;
}

bool Campaign::Improve(int level, int stars, double health) {
  if (level < 0 || stars < 1) return false;  // only a win is kept
  LevelBest* slot = Slot(level);
  if (!slot) return false;
  LevelBest& best = *slot;
  const LevelBest before = best;
  // The daily's streak counts the day with its first win (also one that beats nothing kept).
  const bool counted = IsDaily(level) && daily.CountWin(dailyDay);
  best.stars = std::max(best.stars, std::clamp(stars, 0, 3));
  best.health = std::max(best.health, std::clamp(health, 0.0, 1.0));
  return counted || !(best == before);
}

}  // namespace game
