/*
 * Turns a date into a generator request, and the text that comes back into a level ready to play.
 * Fresh and kept texts go through the same Read, so a saved level is checked against the current
 * unit types each time it is loaded. The store holds one day at a time under a single key.
 */
#include "game/levels/DailyChallenge.h"

#include <fmt/format.h>

#include "game/config/ConfigsManager.h"
#include "game/config/DailyRecord.h"
#include "game/config/GameData.h"
#include "game/levels/LevelRules.h"
#include "platform/host/Log.h"
#include "platform/records/Json.h"
#include "platform/records/JsonReader.h"
#include "platform/records/ReadError.h"

namespace game {
namespace {

// The day is stored beside the text so that Kept can tell a stale level without parsing it.
struct KeptText {
  std::string day;
  std::string text;
  template <class V>
  void describe(V& v) {
    v("day", day);
    v("text", text);
  }
};

}  // namespace

DailyLevelStarter DailyChallenge::startJob;

DailyRequest DailyRequestFor(const std::string& day) {
  DailyRequest r;
  r.day = day;
  const std::optional<long> number = DayNumber(day);
  // A day that is no date keeps the defaults: seed 0 and difficulty 0.5.
  if (!number) return r;
  std::uint64_t h = 0xcbf29ce484222325ull;
  // Bytes are taken as unsigned so that the hash does not depend on the sign of char; the product
  // wraps modulo 2^64.
  for (unsigned char c : day) h = (h ^ c) * 0x100000001b3ull;
  r.seed = static_cast<std::uint32_t>(h ^ (h >> 32));
  // 1 January of year 1 was a Monday.
  const int weekday = static_cast<int>(*number % 7);  // 0 Monday .. 6 Sunday
  // Thursday is 3, which gives 0.2 + 0.08 * 3 = 0.44.
  r.difficulty = 0.2 + 0.08 * weekday;
  return r;
}

std::string DailyChallenge::Today() {
  return DayText(GameData::Now());
}

DailyLevel DailyChallenge::Read(const std::string& day, const std::string& text) {
  const std::string name = "the daily challenge of " + day;
  DailyLevel out;
  out.day = day;
  out.text = text;
  out.file = ReadLevelText(text, name);
  records::JsonReader reader(text, name);
  if (!reader.Root().isMember("level"))
    throw records::ReadError(name, "level", "missing: the budget and the unit types on sale");
  reader.SetPathPrefix("level");
  reader.Read(reader.Root()["level"], out.entry);
  // Only the first problem found is reported.
  const std::vector<LevelProblem> problems = CheckLevelEntry(out.entry, &ConfigsManager::units());
  if (!problems.empty())
    throw records::ReadError(name, "level." + problems.front().member, problems.front().what);
  return out;
}

std::optional<DailyLevel> DailyChallenge::Kept(host::PreferenceStore& store, const std::string& day) {
  const std::string saved = store.GetString(KEY);
  if (saved.empty()) return std::nullopt;
  try {
    auto kept = records::FromJson<KeptText>(saved, KEY);
    if (!kept || kept->day != day) return std::nullopt;
    return Read(day, kept->text);
  } catch (const std::exception& e) {
    // Made again: the day's level follows from the date.
    host::Log::Error(
        fmt::format("saved \"{}\" unreadable; the day's level is made again: {}", KEY, e.what()));
    return std::nullopt;
  }
}

void DailyChallenge::Keep(host::PreferenceStore& store, const std::string& day, const std::string& text) {
  store.SetString(KEY, records::ToJson(KeptText{day, text}));
}

}  // namespace game
