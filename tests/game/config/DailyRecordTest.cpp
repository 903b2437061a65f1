// The daily challenge's days: the request a date gives (the same on one day, another the next),
// and the streak and the day's stars kept in the campaign record as the clock goes on, skips a
// day, goes back, goes forward and back again, or passes midnight during a battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/config/Campaign.h"
#include "game/config/DailyRecord.h"
#include "game/levels/DailyChallenge.h"
#include "game/levels/Stars.h"
#include "support/HostFixture.h"

namespace game {
namespace {

TEST(DailyDayTest, DatesReadAndWriteAsYearMonthDay) {
  EXPECT_EQ(DayText(*records::DateTime::FromParts(2027, 1, 4, 23, 59, 59, 999)), "2027-01-04");
  EXPECT_EQ(DayText(*records::DateTime::FromParts(987, 11, 30)), "0987-11-30");
  EXPECT_EQ(*DayNumber("2027-01-05") - *DayNumber("2027-01-04"), 1);
  EXPECT_EQ(*DayNumber("2027-01-01") - *DayNumber("2026-12-31"), 1);
  EXPECT_EQ(*DayNumber("2028-03-01") - *DayNumber("2028-02-28"), 2) << "a leap year";
  for (const char* bad :
       {"", "2027-1-04", "2027-02-30", "2027-13-01", "2027/01/04", "2027-01-04T00", "abcd-ef-gh"})
    EXPECT_FALSE(DayNumber(bad)) << bad;
}

// The seeds are part of what every player shares: a changed hash gives another day's levels.
TEST(DailyDayTest, TheDayAloneGivesTheRequest) {
  struct Case {
    const char* day;
    std::uint32_t seed;
    double difficulty;  // by the weekday, Monday the easiest
  };
  const Case cases[] = {
      {"2027-01-04", 3984349902u, 0.2},                                    // a Monday
      {"2027-01-05", 3984344861u, 0.28}, {"2027-01-10", 3976523963u, 0.68},  // a Sunday
      {"2026-12-31", 187436872u, 0.44},  {"2028-02-29", 1514976027u, 0.28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    const DailyRequest r = DailyRequestFor(c.day);
    EXPECT_EQ(r, DailyRequestFor(c.day));
    EXPECT_EQ(r.day, c.day);
    EXPECT_EQ(r.seed, c.seed);
    EXPECT_NEAR(r.difficulty, c.difficulty, 1e-9);
    EXPECT_EQ(r.rings, DAILY_RINGS);
  }
  EXPECT_NE(DailyRequestFor("2027-01-04").seed, DailyRequestFor("2027-01-05").seed);
}

// One step of a player's days: the clock's day, the day of the challenge played (the clock's
// unless a battle ran over midnight) and its result; then what the map shows that day.
struct Step {
  const char* clock;
  const char* played;  // nullptr: the clock's day
  int stars;           // 1 to 3 a win, 0 a loss, -1 nothing played (the map only)
  bool counts;         // the step counted a day
  int streak;          // shown on the clock's day afterwards
  int starsToday;      // shown on the clock's day afterwards
  int coins;           // a win's coins
};

struct Days {
  const char* what;
  std::vector<Step> steps;
};

TEST(DailyStreakTest, ADayCountsOnceEverAndASkippedDayStartsAgain) {
  const Days cases[] = {
      {"consecutive days",
       {{"2027-01-04", nullptr, 2, true, 1, 2, 20},
        {"2027-01-05", nullptr, 3, true, 2, 3, 30},
        {"2027-01-06", nullptr, 1, true, 3, 1, 10}}},
      {"the same day again: better stars, no second count",
       {{"2027-01-04", nullptr, 2, true, 1, 2, 20},
        {"2027-01-04", nullptr, 3, false, 1, 3, 10},
        {"2027-01-04", nullptr, 1, false, 1, 3, 0}}},
      {"a skipped day",
       {{"2027-01-04", nullptr, 3, true, 1, 3, 30},
        {"2027-01-05", nullptr, 3, true, 2, 3, 30},
        {"2027-01-07", nullptr, -1, false, 0, 0, 0},
        {"2027-01-07", nullptr, 1, true, 1, 1, 10}}},
      {"a loss counts nothing and breaks nothing",
       {{"2027-01-04", nullptr, 1, true, 1, 1, 10},
        {"2027-01-05", nullptr, 0, false, 1, 0, 0},
        {"2027-01-05", nullptr, 2, true, 2, 2, 20}}},
      {"a clock set back shows the day but counts and earns nothing",
       {{"2027-01-04", nullptr, 1, true, 1, 1, 10},
        {"2027-01-03", nullptr, 3, false, 1, 0, 0},
        {"2027-01-02", nullptr, 0, false, 1, 0, 0},
        {"2027-01-05", nullptr, 2, true, 2, 2, 20}}},
      {"forward and back again: the days between never count",
       {{"2027-01-04", nullptr, 1, true, 1, 1, 10},
        {"2027-01-08", nullptr, 2, true, 1, 2, 20},
        {"2027-01-05", nullptr, 3, false, 1, 0, 0},
        {"2027-01-06", nullptr, 3, false, 1, 0, 0},
        {"2027-01-09", nullptr, 1, true, 2, 1, 10}}},
      {"midnight during the battle: the day played counts, the map turns to the new one",
       {{"2027-01-04", nullptr, -1, false, 0, 0, 0},
        {"2027-01-05", "2027-01-04", 2, true, 1, 0, 20},
        {"2027-01-05", nullptr, 1, true, 2, 1, 10}}},
      {"over a month, a year and a leap day",
       {{"2026-12-31", nullptr, 1, true, 1, 1, 10},
        {"2027-01-01", nullptr, 1, true, 2, 1, 10},
        {"2028-02-28", nullptr, 1, true, 1, 1, 10},
        {"2028-02-29", nullptr, 1, true, 2, 1, 10},
        {"2028-03-01", nullptr, 1, true, 3, 1, 10}}},
  };
  constexpr int kDaily = 40;  // the number the daily is played under: past the campaign's
  for (const Days& c : cases) {
    Campaign campaign;
    campaign.dailyLevel = kDaily;
    campaign.Improve(2, 3, 1);  // a campaign level's record stays apart
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      SCOPED_TRACE(std::string(c.what) + ", step " + std::to_string(i + 1) + " on " + s.clock);
      campaign.dailyDay = s.played ? s.played : s.clock;
      const DailyRecord before = campaign.daily;
      if (s.stars == 0) campaign.CountLoss(kDaily);
      int coins = 0;
      if (s.stars > 0) {
        const auto best = campaign.Best(kDaily);
        coins = CoinsForStars(s.stars, best ? best->stars : 0);
        campaign.Improve(kDaily, s.stars, 0.5);
      }
      EXPECT_EQ(campaign.daily.lastCounted != before.lastCounted, s.counts);
      EXPECT_EQ(campaign.daily.StreakOn(s.clock), s.streak);
      EXPECT_EQ(campaign.daily.Of(s.clock).stars, s.starsToday);
      EXPECT_EQ(coins, s.coins);
    }
    EXPECT_EQ(campaign.levels.size(), 1u) << c.what << ": the daily writes no level of the campaign";
    EXPECT_EQ(campaign.Of(2).stars, 3) << c.what;
  }
}

// Saved and read back with the rest of the record; a record from before the daily reads with none.
TEST(DailyStreakTest, KeptInTheCampaignRecord) {
  testsupport::TempDir dir;
  host::PreferenceStore store{dir.Path() / "prefs.sqlite"};
  const std::string old =
      R"({"version":1,"levels":{"0":{"stars":2,"health":0.5,"hintsBought":0,"losses":1}}})";
  store.SetString(Campaign::KEY, old);
  Campaign::Load(store);
  ASSERT_TRUE(Campaign::Instance);
  EXPECT_FALSE(store.HasKey(Campaign::CORRUPT_KEY));
  EXPECT_EQ(Campaign::Instance->daily, DailyRecord{});
  EXPECT_EQ(Campaign::Instance->Of(0).losses, 1);

  Campaign::Instance->dailyLevel = 12;
  Campaign::Instance->dailyDay = "2027-01-04";
  Campaign::Instance->CountLoss(12);
  Campaign::Instance->Improve(12, 2, 0.75);
  Campaign::Save(store);
  Campaign::Instance.reset();
  Campaign::Load(store);
  ASSERT_TRUE(Campaign::Instance);
  EXPECT_EQ(Campaign::Instance->daily.day, "2027-01-04");
  EXPECT_EQ(Campaign::Instance->daily.best, (LevelBest{2, 0.75, 0, 1}));
  EXPECT_EQ(Campaign::Instance->daily.lastCounted, "2027-01-04");
  EXPECT_EQ(Campaign::Instance->daily.streak, 1);
  EXPECT_EQ(Campaign::Instance->levels.count("12"), 0u);
  EXPECT_EQ(Campaign::Instance->dailyLevel, -1) << "the number of a run is not saved";
  Campaign::Instance.reset();
}

}  // namespace
}  // namespace game
