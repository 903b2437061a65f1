// The player's record of each level played: the best win (stars, the share of the army's health
// kept), the battles lost there and whether its hint was bought. Stored under its own preference
// key beside the progress text ("data"), which it never touches: the level reached stays where it
// is whatever becomes of this record. The daily challenge's result and streak sit beside the
// levels' (a record written before it had them reads with none).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/config/DailyRecord.h"
#include "game/config/LevelBest.h"
#include "platform/host/PreferenceStore.h"
#include "platform/records/Describe.h"
#include "platform/records/RangeCheck.h"

namespace game {

class Campaign {
 public:
  static constexpr const char* KEY = "campaign";
  // Where an unreadable or newer record is kept before the fresh one's first save replaces it.
  static constexpr const char* CORRUPT_KEY = "campaign.corrupt";
  static constexpr int VERSION = 1;

  int version = VERSION;
  std::map<std::string, LevelBest> levels;  // by level number, "0" for the first
  DailyRecord daily;

  // Not saved: the level number the daily challenge is played under in this run (one past the
  // campaign's last; -1 while it is not), and the day of the challenge it plays. What the battle
  // keeps for that number goes to `daily`, for that day.
  int dailyLevel = -1;
  std::string dailyDay;

  static std::unique_ptr<Campaign> Instance;

  // The stored record, or a fresh one (an unreadable text is kept aside under CORRUPT_KEY).
  static void Load(host::PreferenceStore& store);
  static void Save(host::PreferenceStore& store);
  // The running host's store; nothing without one.
  static void Load();
  static void Save();

  // The best kept for `level`; none for a level never won.
  std::optional<LevelBest> Best(int level) const;
  // Everything kept for `level`, won or not; all 0 for a level never played.
  LevelBest Of(int level) const;
  // Keeps what a win beat: more stars, a larger share of health; true when either was beaten
  // (or, on the daily challenge, when the win counted a day).
  bool Improve(int level, int stars, double health);
  // One more battle lost on `level`; the count now.
  int CountLoss(int level);
  // The hint of `level` is paid for.
  void BuyHint(int level);

  std::string ToText() const;
  // Throws records::ReadError for a text that does not read or comes from a later version.
  static Campaign FromText(const std::string& text);

  template <class V>
  void describe(V& v) {
    v("version", version);
    v("levels", levels);
    v("daily", daily);
  }

 private:
  bool IsDaily(int level) const { return dailyLevel >= 0 && level == dailyLevel; }
  // The record `level` writes to: the daily's slot of its day (none for a day already past it)
  // or the level's own.
  LevelBest* Slot(int level);
};

}  // namespace game
