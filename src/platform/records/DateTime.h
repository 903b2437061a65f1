// A local calendar date and time without a time zone, counted in 100 ns ticks from
// 1 January of year 1. Saved texts carry date-times in this form; no zone is ever written.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace records {

class DateTime {
 public:
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

  constexpr DateTime() = default;
  constexpr explicit DateTime(Ticks sinceYearOne) : ticks_(sinceYearOne) {}

  // None when a part is out of range (month 13, 30 February, hour 24 and so on).
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0, int millisecond = 0);
  // The device's current local date and time.
  static DateTime LocalNow();

  // Reads the texts the invariant culture reads: the saved form "12/19/2024 09:05:03.250 PM",
  // ISO 8601 ("2024-12-19T21:05:03.25", with "Z" or an offset turned into local time), a date
  // alone, 24-hour or AM/PM clocks. None for anything else.
  static std::optional<DateTime> Parse(std::string_view text);

  // "MM/dd/yyyy hh:mm:ss.fff tt", e.g. "12/19/2024 09:05:03.250 PM".
  std::string ToSavedText() const;

  constexpr Ticks SinceYearOne() const { return ticks_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;

  DateTime Date() const;  // the same day at 00:00
  DateTime AddDays(int days) const { return DateTime(ticks_ + std::chrono::days(days)); }
  // Fractions of a millisecond are kept to the tick.
  DateTime AddMilliseconds(double ms) const;

  constexpr Ticks operator-(DateTime o) const { return ticks_ - o.ticks_; }
  // On the tick counts: the web build's libc++ has no <=> for durations.
  constexpr bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  constexpr auto operator<=>(const DateTime& o) const { return ticks_.count() <=> o.ticks_.count(); }

 private:
  Ticks ticks_{0};
};

// A span of time in milliseconds, as a double (what timed records compute with).
inline double Milliseconds(DateTime::Ticks span) {
  return std::chrono::duration<double, std::milli>(span).count();
}

}  // namespace records
