/*
 * Checks that DateTime turns calendar parts into saved text, reads several text layouts back and
 * carries correctly over day and month ends. Expected values come from FromParts, whose result is
 * dereferenced where the parts are known to be valid. The zoned test changes the process's TZ
 * variable and has to put it back, because later tests in the same process share it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/records/DateTime.h"

namespace {

using records::DateTime;

// Hour 21 is written as 09 PM, while 0 and 12 are both written as 12 and told apart by AM and PM.
TEST(DateTime, SavedTextUsesTheTwelveHourClock) {
  struct Case {
    int hour, minute, second, ms;
    const char* text;
  } cases[] = {
      {21, 5, 3, 250, "12/19/2024 09:05:03.250 PM"},
      {0, 0, 0, 0, "12/19/2024 12:00:00.000 AM"},
      {12, 0, 0, 1, "12/19/2024 12:00:00.001 PM"},
      {11, 59, 59, 999, "12/19/2024 11:59:59.999 AM"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DateTime::FromParts(2024, 12, 19, c.hour, c.minute, c.second, c.ms)->ToSavedText(), c.text);
}

TEST(DateTime, ParsesTheTextsTheInvariantCultureReads) {
  const DateTime expected = *DateTime::FromParts(2024, 12, 19, 21, 5, 3, 250);
  for (const char* text :
       {"12/19/2024 09:05:03.250 PM", "12/19/2024 9:05:03.25 pm", "12/19/2024 21:05:03.250",
        "2024-12-19T21:05:03.2500000", "2024-12-19 21:05:03.25", " 2024/12/19 21:05:03.250 "})
    EXPECT_EQ(DateTime::Parse(text), expected) << text;
  EXPECT_EQ(DateTime::Parse("2/3/2025"), DateTime::FromParts(2025, 2, 3));
  EXPECT_EQ(DateTime::Parse("2025-02-03"), DateTime::FromParts(2025, 2, 3));
  EXPECT_EQ(DateTime::Parse("2025-02-03T04:05"), DateTime::FromParts(2025, 2, 3, 4, 5));
}

TEST(DateTime, RefusesWhatIsNoDate) {
  for (const char* text :
       {"", "yesterday", "13/01/2024", "02/30/2024", "12/19/2024 24:00:00", "12/19/2024 13:00 PM",
        "12/19/2024 00:00 AM", "2024-12-19T21:05:03.", "2024-12-19 x", "12/19/24", "0000-01-01"})
    EXPECT_FALSE(DateTime::Parse(text).has_value()) << text;
}

TEST(DateTime, ZonedTextsBecomeLocalTime) {
  const char* old = std::getenv("TZ");
  // The text is copied because setenv may invalidate the pointer getenv returned; after that, old
  // serves only as a null check.
  std::string saved = old ? old : "";
  setenv("TZ", "UTC-2", 1);  // two hours east of UTC
  tzset();
  EXPECT_EQ(DateTime::Parse("2024-12-19T21:05:03Z"), DateTime::FromParts(2024, 12, 19, 23, 5, 3));
  // 21:05:03 at +01:00 is 20:05:03 UTC, which is 22:05:03 in the test's zone.
  EXPECT_EQ(DateTime::Parse("2024-12-19T21:05:03+01:00"), DateTime::FromParts(2024, 12, 19, 22, 5, 3));
  // Two hours carry 23:30 on 31 December to 01:30 in the next year.
  EXPECT_EQ(
      DateTime::Parse("2024-12-31T23:30:00.5Z"),
      DateTime(DateTime::FromParts(2025, 1, 1, 1, 30)->SinceYearOne() + std::chrono::milliseconds(500)));
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST(DateTime, CalendarArithmetic) {
  DateTime t = *DateTime::FromParts(2024, 2, 28, 23, 59, 59, 500);
  EXPECT_EQ(t.Date().AddDays(1), DateTime::FromParts(2024, 2, 29));
  EXPECT_EQ(t.AddMilliseconds(500), DateTime::FromParts(2024, 2, 29));
  EXPECT_EQ(t.Year(), 2024);
  EXPECT_EQ(t.Month(), 2);
  EXPECT_EQ(t.Millisecond(), 500);
  // 500 ms reach 29 February, and that whole leap day adds 86,400,000 ms.
  EXPECT_DOUBLE_EQ(records::Milliseconds(*DateTime::FromParts(2024, 3, 1) - t), 86400000.0 + 500);
}

}  // namespace
