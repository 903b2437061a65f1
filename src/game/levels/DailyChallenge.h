// The daily challenge: one generated level a calendar day, the same for every player on that day.
// The day's text ("2027-01-04") seeds the generator by a fixed hash, the weekday sets the
// difficulty, so the request, and with it the level's bytes, follow from the date alone.
//
// The generator is a designer's tool, which the game does not include, and it plays battles on a
// host runtime of its own, which a process has one of at a time. So the program hands the game a
// way to have a day's level made elsewhere (DailyChallenge::startJob): the desktop runs it in a
// skirmish process, the page in its worker; tests put their own there. The game polls the job
// from its frames, keeps the level made under KEY, and makes it again only for another day.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/config/LevelConfig.h"
#include "game/levels/LevelFile.h"
#include "platform/host/PreferenceStore.h"

namespace game {

inline constexpr int DAILY_RINGS = 5;

struct DailyRequest {
  std::string day;  // "YYYY-MM-DD"
  std::uint32_t seed = 0;
  int rings = DAILY_RINGS;
  double difficulty = 0.5;  // 0 the easiest, 1 the hardest
  bool operator==(const DailyRequest&) const = default;
};

// The challenge of `day`: seeded by FNV-1a over the day's text, folded to 32 bits (so
// `skirmish generate --seed` makes the same level), DAILY_RINGS rings, and a difficulty rising
// through the week from 0.2 on Monday to 0.68 on Sunday (harder ones take the generator
// several maps, beyond the couple of seconds a player waits). A `day` that is no date gives seed 0.
DailyRequest DailyRequestFor(const std::string& day);

// A day's level being made elsewhere; polled from the game's frames.
class DailyLevelJob {
 public:
  virtual ~DailyLevelJob() = default;
  virtual bool Done() const = 0;
  // Once done: the level as `skirmish generate` writes it, or "" and why not.
  virtual std::string Text() const = 0;
  virtual std::string Error() const = 0;
};

using DailyLevelStarter = std::function<std::unique_ptr<DailyLevelJob>(const DailyRequest&)>;

// A day's level as the game plays it: the level file and its entry of the level list.
struct DailyLevel {
  std::string day;
  std::string text;  // as made
  LevelFile file;
  LevelConfig entry;
};

class DailyChallenge {
 public:
  // Where the level of the day last made is kept: {"day": ..., "text": ...}.
  static constexpr const char* KEY = "campaign.daily";

  // Set by the program (the composition root); none: this run cannot make a day's level.
  static DailyLevelStarter startJob;

  // Today by the game's clock (GameData::Now).
  static std::string Today();
  // Reads a made level; throws records::ReadError for one the game cannot play (a bad file, an
  // entry that sells unknown types or buys nothing).
  static DailyLevel Read(const std::string& day, const std::string& text);
  // The level of `day` kept in `store`; none for another day's or one that no longer reads.
  static std::optional<DailyLevel> Kept(host::PreferenceStore& store, const std::string& day);
  static void Keep(host::PreferenceStore& store, const std::string& day, const std::string& text);
};

}  // namespace game
