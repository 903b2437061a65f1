/*
 * Converts between a count of 100 ns ticks from year 1, calendar parts and text. FromParts is the
 * one way from parts to ticks: Parse, LocalNow and UtcToLocal build their results through it, so
 * the range checks sit in one place. Split goes the other way and serves the part getters and
 * ToSavedText, working the parts out again on each call. The C library's time zone rules come in
 * only for the current time and for parsed texts with Z or an offset.
 */
#include "platform/records/DateTime.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <ctime>

namespace records {
namespace {

using std::chrono::days;
using std::chrono::sys_days;
using Ticks = DateTime::Ticks;

constexpr std::int64_t TICKS_PER_MS = 10'000;
// 86,400 seconds of 10,000,000 ticks each.
constexpr std::int64_t TICKS_PER_DAY = 864'000'000'000;

const sys_days YEAR_ONE = sys_days{std::chrono::year{1} / 1 / 1};

struct Civil {
  int year, month, day, hour, minute, second, tick;  // tick: 0..9'999'999 within the second
};

// Breaks a tick count into calendar parts, rounding towards the earlier day so that the time of
// day is never negative.
Civil Split(Ticks t) {
  std::int64_t all = t.count();
  std::int64_t dayCount = all / TICKS_PER_DAY;
  std::int64_t inDay = all % TICKS_PER_DAY;
  // Integer division rounds towards zero, so a count before year 1 leaves a negative rest. For -1
  // tick the day goes from 0 to -1 and the rest becomes 863,999,999,999, the last tick of the day
  // before.
  if (inDay < 0) {
    inDay += TICKS_PER_DAY;
    --dayCount;
  }
  std::chrono::year_month_day ymd{YEAR_ONE + days(dayCount)};
  std::int64_t secs = inDay / 10'000'000;
  return {int(ymd.year()),        int(unsigned(ymd.month())), int(unsigned(ymd.day())),
          int(secs / 3600),       int(secs / 60 % 60),        int(secs % 60),
          int(inDay % 10'000'000)};
}

// Seconds since 1970 of a civil time read as UTC, and back to the local civil time.
std::optional<DateTime> UtcToLocal(const DateTime& utc) {
  // Moves the origin from year 1 to 1970, where time_t counts from.
  Ticks sinceEpoch = utc.SinceYearOne() - (sys_days{std::chrono::year{1970} / 1 / 1} - YEAR_ONE);
  // Floor keeps the fraction positive before 1970 too: -0.25 s gives second -1 and a rest of 0.75
  // s, added back at the end because tm holds whole seconds only.
  auto secs = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
  std::time_t tt = static_cast<std::time_t>(secs.count());
  std::tm local{};
  if (!localtime_r(&tt, &local)) return std::nullopt;
  // tm counts years from 1900 and months from 0. A local date pushed outside years 1 to 9999 by
  // the zone gives none.
  auto base = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                  local.tm_min, local.tm_sec);
  if (!base) return std::nullopt;
  return DateTime(base->SinceYearOne() + (sinceEpoch - secs));
}

// A small cursor over the text being parsed.
struct Scan {
  std::string_view s;
  size_t i = 0;

  bool End() const { return i >= s.size(); }
  // The '\0' at the end matches no digit or separator, so callers can test the next character
  // without asking End first.
  char Peek() const { return End() ? '\0' : s[i]; }
  bool Eat(char c) {
    if (Peek() != c) return false;
    ++i;
    return true;
  }
  void SkipSpaces() {
    while (!End() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  }
  // Reads between minDigits and maxDigits decimal digits.
  std::optional<int> Digits(int minDigits, int maxDigits, int* count = nullptr) {
    // Digits beyond maxDigits stay unread for the caller to meet next. On failure the cursor is
    // not put back, so callers give up instead of trying another form.
    int n = 0, value = 0;
    while (n < maxDigits && std::isdigit(static_cast<unsigned char>(Peek()))) {
      value = value * 10 + (s[i] - '0');
      ++i;
      ++n;
    }
    if (count) *count = n;
    if (n < minDigits) return std::nullopt;
    return value;
  }
};

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond) {
  if (year < 1 || year > 9999) return std::nullopt;
  std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                  std::chrono::day{static_cast<unsigned>(day)}};
  // ok() knows the month lengths and leap years, so 29 February passes only in a leap year.
  if (!ymd.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      millisecond < 0 || millisecond > 999)
    return std::nullopt;
  // 1 January of year 1 is day 0. A time of 09:05:03 adds 32,703 seconds to its day.
  std::int64_t dayCount = (sys_days{ymd} - YEAR_ONE).count();
  std::int64_t secs = hour * 3600 + minute * 60 + second;
  return DateTime(Ticks(dayCount * TICKS_PER_DAY + secs * 10'000'000 + millisecond * TICKS_PER_MS));
}

// Takes whole seconds through the local calendar, then adds the part of a second that tm cannot
// hold. If the parts are refused, the count starts from the default DateTime instead.
DateTime DateTime::LocalNow() {
  auto now = std::chrono::system_clock::now();
  auto secs = std::chrono::floor<std::chrono::seconds>(now);
  std::time_t tt = std::chrono::system_clock::to_time_t(secs);
  std::tm local{};
  localtime_r(&tt, &local);
  auto base = FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec);
  return DateTime(base.value_or(DateTime()).SinceYearOne() + std::chrono::duration_cast<Ticks>(now - secs));
}

// Reads left to right without going back. The length of the first digit run picks the date form,
// and most range checks are left to FromParts at the end.
std::optional<DateTime> DateTime::Parse(std::string_view text) {
  Scan sc{text};
  sc.SkipSpaces();
  int year = 0, month = 0, day = 0;
  int firstCount = 0;
  auto first = sc.Digits(1, 4, &firstCount);
  if (!first) return std::nullopt;
  if (firstCount == 4) {  // yyyy-MM-dd or yyyy/MM/dd
    char sep = sc.Peek();
    // The second separator must equal the first, so "2024-12/19" is refused.
    if (sep != '-' && sep != '/') return std::nullopt;
    ++sc.i;
    auto m = sc.Digits(1, 2);
    if (!m || !sc.Eat(sep)) return std::nullopt;
    auto d = sc.Digits(1, 2);
    if (!d) return std::nullopt;
    year = *first, month = *m, day = *d;
  } else {  // M/d/yyyy
    if (firstCount > 2 || !sc.Eat('/')) return std::nullopt;
    auto d = sc.Digits(1, 2);
    if (!d || !sc.Eat('/')) return std::nullopt;
    auto y = sc.Digits(4, 4);
    if (!y) return std::nullopt;
    month = *first, day = *d, year = *y;
  }

  int hour = 0, minute = 0, second = 0;
  std::int64_t fractionTicks = 0;
  bool hasTime = false;
  // A 'T' commits to a time, so "2024-12-19T" alone is refused. Blanks start a time only when a
  // digit follows, which lets a lone date have trailing blanks.
  if (sc.Eat('T')) {
    hasTime = true;
  } else {
    size_t before = sc.i;
    sc.SkipSpaces();
    hasTime = sc.i > before && std::isdigit(static_cast<unsigned char>(sc.Peek()));
  }
  bool utc = false;
  int offsetMinutes = 0;
  if (hasTime) {
    auto h = sc.Digits(1, 2);
    if (!h || !sc.Eat(':')) return std::nullopt;
    auto mi = sc.Digits(2, 2);
    if (!mi) return std::nullopt;
    hour = *h, minute = *mi;
    if (sc.Eat(':')) {
      auto se = sc.Digits(2, 2);
      if (!se) return std::nullopt;
      second = *se;
      if (sc.Eat('.')) {
        int n = 0;
        std::int64_t scale = 1'000'000;
        // The first digit is worth 1,000,000 ticks and each next one a tenth of that: ".25" gives
        // 2,500,000. Digits past the seventh are below one tick, so they are read and dropped.
        while (std::isdigit(static_cast<unsigned char>(sc.Peek()))) {
          if (n < 7) fractionTicks += (sc.Peek() - '0') * scale, scale /= 10;
          ++sc.i;
          ++n;
        }
        if (n == 0) return std::nullopt;
      }
    }
    sc.SkipSpaces();
    char a = static_cast<char>(std::toupper(static_cast<unsigned char>(sc.Peek())));
    if (a == 'A' || a == 'P') {
      ++sc.i;
      if (std::toupper(static_cast<unsigned char>(sc.Peek())) != 'M') return std::nullopt;
      ++sc.i;
      if (hour < 1 || hour > 12) return std::nullopt;
      // 12 counts as 0 before the half-day is added: 12 AM is 0, 12 PM is 12 and 9 PM is 21.
      hour = hour % 12 + (a == 'P' ? 12 : 0);
      sc.SkipSpaces();
    }
    if (sc.Eat('Z')) {
      utc = true;
    } else if (sc.Peek() == '+' || sc.Peek() == '-') {
      int sign = sc.Peek() == '-' ? -1 : 1;
      ++sc.i;
      auto oh = sc.Digits(2, 2);
      if (!oh) return std::nullopt;
      int om = 0;
      // Minutes may follow with or without a colon, or be left out: +05:30, +0530 and +05 are all
      // read.
      if (sc.Eat(':') || std::isdigit(static_cast<unsigned char>(sc.Peek()))) {
        auto m = sc.Digits(2, 2);
        if (!m) return std::nullopt;
        om = *m;
      }
      if (*oh > 14 || om > 59) return std::nullopt;
      utc = true;
      // The sign covers the minutes too: -03:30 is -210.
      offsetMinutes = sign * (*oh * 60 + om);
    }
  }
  sc.SkipSpaces();
  // Text left over refuses the whole input, not just the tail.
  if (!sc.End()) return std::nullopt;

  auto dt = FromParts(year, month, day, hour, minute, second);
  if (!dt) return std::nullopt;
  DateTime result(dt->SinceYearOne() + Ticks(fractionTicks));
  // An offset says how far the written clock is ahead of UTC, so it is subtracted first:
  // 21:05+02:00 is 19:05 UTC.
  if (utc) return UtcToLocal(DateTime(result.SinceYearOne() - std::chrono::minutes(offsetMinutes)));
  return result;
}

std::string DateTime::ToSavedText() const {
  Civil c = Split(ticks_);
  // Hours 0 and 12 both show as 12, told apart by AM and PM.
  int hour12 = c.hour % 12 == 0 ? 12 : c.hour % 12;
  // Ticks below a millisecond are cut off, not rounded, so 9,999,999 shows as .999 and reading the
  // text back does not restore them.
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}.{:03} {}", c.month, c.day, c.year, hour12, c.minute,
                     c.second, c.tick / 10'000, c.hour < 12 ? "AM" : "PM");
}

int DateTime::Year() const {
  return Split(ticks_).year;
}
int DateTime::Month() const {
  return Split(ticks_).month;
}
int DateTime::Day() const {
  return Split(ticks_).day;
}
int DateTime::Hour() const {
  return Split(ticks_).hour;
}
int DateTime::Minute() const {
  return Split(ticks_).minute;
}
int DateTime::Second() const {
  return Split(ticks_).second;
}
int DateTime::Millisecond() const {
  return Split(ticks_).tick / 10'000;
}

DateTime DateTime::Date() const {
  std::int64_t t = ticks_.count();
  std::int64_t inDay = t % TICKS_PER_DAY;
  // Same rule as in Split: a count before year 1 must go back to the start of its own day, not
  // forward to the next.
  if (inDay < 0) inDay += TICKS_PER_DAY;
  return DateTime(Ticks(t - inDay));
}

DateTime DateTime::AddMilliseconds(double ms) const {
  // Rounds to the nearest tick: 0.25 ms is 2,500 ticks, while 0.00004 ms is 0.4 of a tick and adds
  // nothing.
  return DateTime(ticks_ + Ticks(static_cast<std::int64_t>(std::llround(ms * TICKS_PER_MS))));
}

}  // namespace records
