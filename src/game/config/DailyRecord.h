// The daily challenge's part of the campaign record: the result kept for one day, the last day
// counted in the streak and the streak. Days are local calendar dates written "YYYY-MM-DD".
//
// A day counts once ever: only a win on a day after the last one counted counts, so a clock set
// back shows that day's challenge but counts nothing, and a clock set forward and back again
// cannot count the days in between twice. A loss counts nothing and breaks nothing: the day may
// be tried again until it is over. The streak goes on when the day counted follows the last one;
// after a skipped day it starts again at 1, and it shows as 0 once a day has gone by uncounted.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/config/LevelBest.h"
#include "platform/records/DateTime.h"
#include "platform/records/RangeCheck.h"

namespace game {

// "2027-01-04" for any time of that day.
std::string DayText(const records::DateTime& when);
// The day "YYYY-MM-DD" names, as a count of days since 1 January of year 1; none for any other
// text (an empty one included).
std::optional<long> DayNumber(std::string_view day);

struct DailyRecord {
  std::string day;          // the day whose result `best` is; "" before the first result
  LevelBest best;           // that day's best win, losses and hint
  std::string lastCounted;  // the last day a win counted; "" before the first
  int streak = 0;           // days counted in a row up to lastCounted

  template <class V>
  void describe(V& v) {
    v("day", day);
    v("best", best);
    v("lastCounted", lastCounted);
    v("streak", records::InRange(streak, 0, 1000000000));
  }

  // The result of `day` may be kept: it is the day kept now or a later one (a day before it,
  // reached by a clock set back, keeps nothing and earns nothing).
  bool Keeps(const std::string& played) const;
  // The slot of `played`, a fresh one for a later day than the one kept; none when not Keeps.
  LevelBest* Slot(const std::string& played);
  // What is kept for `played`: all 0 for a day without a result.
  LevelBest Of(const std::string& played) const;
  // A win on `played`: counted when it lies after the last day counted. True when it counted.
  bool CountWin(const std::string& played);
  // The streak as it stands on `today`: 0 once a day after the last one counted went uncounted.
  int StreakOn(const std::string& today) const;

  bool operator==(const DailyRecord&) const = default;
};

}  // namespace game
