/*
 * Keeps one day's best result and a streak of won days, comparing days by number so that month and
 * year ends need no special case. Slot moves the record on to a newer day, while CountWin tracks
 * the streak by its own last counted day.
 */
#include "game/config/DailyRecord.h"

#include <fmt/format.h>

#include <cctype>

namespace game {
namespace {

// 86,400 seconds of 10,000,000 ticks each.
constexpr std::int64_t TICKS_PER_DAY = 864'000'000'000;

}  // namespace

std::string DayText(const records::DateTime& when) {
  return fmt::format("{:04}-{:02}-{:02}", when.Year(), when.Month(), when.Day());
}

std::optional<long> DayNumber(std::string_view day) {
  if (day.size() != 10 || day[4] != '-' || day[7] != '-') return std::nullopt;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!std::isdigit(static_cast<unsigned char>(day[i]))) return std::nullopt;
  auto number = [&](size_t at, size_t n) {
    int v = 0;
    for (size_t i = at; i < at + n; ++i) v = v * 10 + (day[i] - '0');
    return v;
  };
  const auto date = records::DateTime::FromParts(number(0, 4), number(5, 2), number(8, 2));
  if (!date) return std::nullopt;
  return static_cast<long>(date->SinceYearOne().count() / TICKS_PER_DAY);
}

bool DailyRecord::Keeps(const std::string& played) const {
  const auto p = DayNumber(played);
  if (!p) return false;
  const auto kept = DayNumber(day);
  // A kept day that does not parse, such as an empty one, gives way to any valid day.
  return !kept || *p >= *kept;
}

LevelBest* DailyRecord::Slot(const std::string& played) {
  if (!Keeps(played)) return nullptr;
  if (played != day) {
    day = played;
    // Only the day's result is cleared; the streak carries over.
    best = {};
  }
  return &best;
}

LevelBest DailyRecord::Of(const std::string& played) const {
  return !played.empty() && played == day ? best : LevelBest{};
}

bool DailyRecord::CountWin(const std::string& played) {
  const auto p = DayNumber(played);
  if (!p) return false;
  const auto last = DayNumber(lastCounted);
  if (last && *p <= *last) return false;
  // After a win on 2024-02-29 with streak 4, one on 2024-03-01 makes it 5, but one on 2024-03-02
  // starts again at 1.
  streak = last && *p == *last + 1 && streak < 1000000000 ? streak + 1 : 1;
  lastCounted = played;
  return true;
}

int DailyRecord::StreakOn(const std::string& today) const {
  const auto t = DayNumber(today);
  const auto last = DayNumber(lastCounted);
  if (!t || !last) return 0;
  // Yesterday's streak still shows, since today's win can extend it.
  return *t - *last <= 1 ? streak : 0;
}

}  // namespace game
