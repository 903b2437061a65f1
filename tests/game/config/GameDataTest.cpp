/*
 * Checks how the player's record is written, read back, replaced when unreadable, and changed by
 * tutorial steps and coins. The first fixture hands Save and Load a preference store in a scratch
 * folder, while the second goes through the store of a hosted run. The current record, the
 * modified flag, the clock and the coin event are static, so the first fixture sets them afresh
 * before each test. Its fixed clock makes the complete saved text predictable, including the time
 * of saving.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/config/GameData.h"
#include "platform/host/Log.h"
#include "platform/host/Version.h"
#include "support/HostFixture.h"

namespace game {
namespace {

// An evening time with milliseconds shows the 12-hour form, 21:05:03.250 becoming 09:05:03.250 PM,
// and puts the following midnight on 12/20.
records::DateTime SavingMoment() {
  return *records::DateTime::FromParts(2024, 12, 19, 21, 5, 3, 250);
}

class GameDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameData::SetClock(SavingMoment);
    GameData::Instance.reset();
    GameData::modified = false;
    GameData::OnNotEnoughCoin.Clear();
  }
  void TearDown() override {
    GameData::SetClock(nullptr);
    GameData::Instance.reset();
    GameData::OnNotEnoughCoin.Clear();
  }
  // Returns a copy, while the loaded record stays in GameData::Instance, so a test can call Save
  // afterwards.
  GameData LoadFrom(const std::string& text) {
    store.SetString(GameData::KEY, text);
    GameData::Load(store);
    return *GameData::Instance;
  }

  // Members are destroyed in reverse order, so with the folder declared first the store is closed
  // before its folder goes away.
  testsupport::TempDir dir;
  host::PreferenceStore store{dir.Path() / "prefs.sqlite"};
};

TEST_F(GameDataTest, FreshRecordSavedForm) {
  // Parts that were never set are written as null instead of being left out, and a zero amount
  // keeps its decimal form, 0.0.
  GameData::Instance = std::make_unique<GameData>();
  GameData::Save(store);
  EXPECT_EQ(
      store.GetString(GameData::KEY),
      R"({"Now":"12/19/2024 09:05:03.250 PM","dailyReward":null,"level":0,"settings":null,"version":1,)"
      R"("tutorial":0,"tutorialMax":0,"tutorialEventIndex":0,"coin":0,"noAds":0,"money":{"value":0.0,"c":0}})");
}

TEST_F(GameDataTest, FullRecordSavedForm) {
  GameData data;
  // A new reward takes its date from the clock: saved on 12/19 at 21:05, it falls due at midnight
  // on 12/20.
  data.dailyReward.emplace();
  data.dailyReward->day = 3;
  data.settings = SettingsData{true, false, true};
  data.level = 4;
  // Too large for 32 bits, so a narrower type anywhere on the way to the text would show.
  data.coin = -9000000000;
  data.money = Money(1500, Currency::none);
  EXPECT_EQ(
      data.ToSavedText(),
      R"({"Now":"12/19/2024 09:05:03.250 PM","dailyReward":{"nextDate":"12/20/2024 12:00:00.000 AM","day":3},)"
      R"("level":4,"settings":{"sound":true,"music":false,"vibrate":true},"version":1,"tutorial":0,)"
      R"("tutorialMax":0,"tutorialEventIndex":0,"coin":-9000000000,"noAds":0,"money":{"value":1.5,"c":1}})");
}

TEST_F(GameDataTest, SaveWithoutInstanceWritesNothing) {
  GameData::Save(store);
  EXPECT_FALSE(store.HasKey(GameData::KEY));
  EXPECT_FALSE(store.HasKey(GameData::SAVED_BY_KEY));
}

// The version that saved sits under its own key: "data" keeps its form and an older program's
// mark is replaced by this one's.
TEST_F(GameDataTest, SaveMarksTheProgramVersionBesideTheRecord) {
  store.SetString(GameData::SAVED_BY_KEY, "0.1.0");
  GameData::Instance = std::make_unique<GameData>();
  GameData::Save(store);
  EXPECT_EQ(store.GetString(GameData::SAVED_BY_KEY), host::VERSION);
  EXPECT_EQ(store.GetString(GameData::KEY).rfind(R"({"Now":)", 0), 0u);
  EXPECT_EQ(store.GetString(GameData::KEY).find("savedBy"), std::string::npos);
}

TEST_F(GameDataTest, LoadCases) {
  // An empty object is a readable record in which each member keeps its default, unlike "null" or
  // "[]", which count as unreadable.
  GameData empty = LoadFrom("{}");
  EXPECT_EQ(empty.version, 1);
  EXPECT_EQ(empty.level, 0);
  EXPECT_FALSE(empty.settings.has_value());
  EXPECT_EQ(empty.money, Money::zero);

  GameData some = LoadFrom(R"({"level":4,"tutorial":7,"unknown":{"x":[1,2]}})");
  EXPECT_EQ(some.level, 4);
  EXPECT_EQ(some.tutorial, 7);
  EXPECT_EQ(some.tutorialMax, 0);
  EXPECT_EQ(some.version, 1);

  // An empty settings object is not the same as none: the settings exist, with all three switches
  // on.
  GameData withSettings = LoadFrom(R"({"settings":{}})");
  ASSERT_TRUE(withSettings.settings.has_value());
  EXPECT_TRUE(withSettings.settings->sound && withSettings.settings->music && withSettings.settings->vibrate);

  GameData withReward = LoadFrom(R"({"dailyReward":{"day":2}})");
  ASSERT_TRUE(withReward.dailyReward.has_value());
  EXPECT_EQ(withReward.dailyReward->day, 2);
  EXPECT_EQ(withReward.dailyReward->nextDate, records::DateTime::FromParts(2024, 12, 20));

  // The stored version is kept, not raised or refused, a number given as a string is read as that
  // number, and the time is also accepted in ISO form.
  GameData otherVersion = LoadFrom(R"({"version":7,"coin":"12","Now":"2020-01-01T00:00:00"})");
  EXPECT_EQ(otherVersion.version, 7);
  EXPECT_EQ(otherVersion.coin, 12);
}

TEST_F(GameDataTest, SavedTextReadsBackToTheSameText) {
  GameData data;
  data.dailyReward.emplace();
  data.settings.emplace();
  data.level = 11;
  data.tutorial = 5;
  data.tutorialMax = 6;
  data.money = Money(12.5, Currency::aa);
  std::string text = data.ToSavedText();
  // Comparing texts covers all saved members; it works because the fixed clock gives both the same
  // time of saving.
  EXPECT_EQ(GameData::FromSavedText(text).ToSavedText(), text);
}

TEST_F(GameDataTest, NoStoredTextGivesANewRecord) {
  GameData::Load(store);
  ASSERT_TRUE(GameData::Instance);
  EXPECT_EQ(GameData::Instance->version, 1);
  EXPECT_FALSE(store.HasKey(GameData::KEY));  // not written until the first save
}

TEST_F(GameDataTest, UnreadableTextIsReplacedButKeptAside) {
  // The six texts fail in different ways: broken syntax, a decimal for a whole number, a date that
  // is none, a number for a switch, and two whole texts that are not objects. Each must give a
  // default record, one error line and a copy under CORRUPT_KEY.
  const char* bad[] = {
      "{not json", R"({"level":1.5})", R"({"Now":"someday"})", R"({"settings":{"sound":1}})", "null", "[]"};
  for (const char* text : bad) {
    host::LogCapture log;
    GameData data = LoadFrom(text);
    EXPECT_EQ(data.level, 0) << text;
    EXPECT_EQ(data.version, 1) << text;
    EXPECT_EQ(store.GetString(GameData::CORRUPT_KEY), text);
    ASSERT_EQ(log.Errors().size(), 1u) << text;
    EXPECT_EQ(log.Lines().size(), 1u) << text;
    EXPECT_EQ(store.GetString(GameData::KEY), text) << "stays until the next save";
  }
  // Saving the new record leaves the copy alone, so it still holds the last bad text.
  GameData::Save(store);
  EXPECT_EQ(store.GetString(GameData::CORRUPT_KEY), "[]");
}

TEST_F(GameDataTest, ReadableTextIsLogged) {
  host::LogCapture log;
  LoadFrom(R"({"level":2})");
  EXPECT_TRUE(log.Contains(R"({"level":2})"));
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(GameDataTest, IncreaseTutIndex) {
  // The index goes up by one in each case. Only when it passes the maximum does the maximum follow
  // and the result become true: from 3 of 5 it is false, from 5 of 5 true. A sub-step moves the
  // index in the same way but leaves the modified flag alone.
  const struct {
    int tutorial, tutorialMax;
    bool subStep;
    int wantTutorial, wantMax;
    bool wantResult, wantModified;
  } cases[] = {
      {3, 5, false, 4, 5, false, true},
      {5, 5, false, 6, 6, true, true},
      {5, 5, true, 6, 6, true, false},
      {0, 0, true, 1, 1, true, false},
  };
  for (const auto& c : cases) {
    GameData data;
    data.tutorial = c.tutorial;
    data.tutorialMax = c.tutorialMax;
    GameData::modified = false;
    EXPECT_EQ(data.IncreaseTutIndex(c.subStep), c.wantResult);
    EXPECT_EQ(data.tutorial, c.wantTutorial);
    EXPECT_EQ(data.tutorialMax, c.wantMax);
    EXPECT_EQ(GameData::modified, c.wantModified);
  }
}

TEST_F(GameDataTest, Coins) {
  int notEnough = 0;
  GameData::OnNotEnoughCoin.Subscribe([&] { ++notEnough; });
  GameData data;
  // Exactly the price is enough, so spending 10 of 10 succeeds and leaves 0.
  data.coin = 10;
  EXPECT_TRUE(data.CheckEnoughCoin(10));
  EXPECT_TRUE(data.CheckAndSpendCoin(10));
  EXPECT_EQ(data.coin, 0);
  EXPECT_TRUE(GameData::modified);
  EXPECT_EQ(notEnough, 0);

  GameData::modified = false;
  data.coin = 9;
  EXPECT_FALSE(data.CheckEnoughCoin(10));
  EXPECT_FALSE(data.CheckAndSpendCoin(10));
  EXPECT_EQ(data.coin, 9);
  // Two calls failed but the event fired once: CheckEnoughCoin only answers, while
  // CheckAndSpendCoin also reports the shortage.
  EXPECT_EQ(notEnough, 1);
  EXPECT_FALSE(GameData::modified);

  data.AddCoin(5000000000);
  EXPECT_EQ(data.coin, 5000000009);
  EXPECT_TRUE(GameData::modified);
  // The flag is cleared although GameData::Instance is empty here.
  GameData::CheckAndSaveData();
  EXPECT_FALSE(GameData::modified);

  data.coin = std::numeric_limits<std::int64_t>::max();
  data.AddCoin(1);  // wraps like 64-bit arithmetic, no undefined behaviour
  EXPECT_EQ(data.coin, std::numeric_limits<std::int64_t>::min());
}

TEST_F(GameDataTest, SpendWithoutSubscribersJustFails) {
  GameData data;
  // A new record has no coins, so the spend is refused and the event is raised with nobody
  // listening, which must do no harm.
  EXPECT_FALSE(data.CheckAndSpendCoin(1));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class GameDataOnHost : public testsupport::HostTest {};

TEST_F(GameDataOnHost, SaveDataAndLoadDataByKey) {
  host::LogCapture log;
  // A key that was never written is a normal case and gives an empty result, not a default record.
  EXPECT_FALSE(GameData::LoadData<SettingsData>("settings").has_value());
  EXPECT_TRUE(log.Lines().empty()) << "an empty key logs nothing";

  GameData::SaveData("settings", SettingsData{false, true, false});
  EXPECT_TRUE(log.Contains(R"({"sound":false,"music":true,"vibrate":false})"));
  auto back = GameData::LoadData<SettingsData>("settings");
  ASSERT_TRUE(back.has_value());
  EXPECT_FALSE(back->sound);
  EXPECT_TRUE(back->music);

  // A value of the wrong type also gives an empty result, but leaves an error naming the key and
  // the member.
  rt->Prefs().SetString("settings", R"({"sound":"loud"})");
  log.Clear();
  EXPECT_FALSE(GameData::LoadData<SettingsData>("settings").has_value());
  EXPECT_EQ(
      log.Errors(),
      (std::vector<std::string>{R"(settings: sound: the string "loud" where true or false is expected)"}));
}

TEST_F(GameDataOnHost, TheRunsRecordIsStoredWhenTutorialOrCoinsChange) {
  GameData::Load();
  // The changes run in this order on one record, so the values build up: 7 coins less 3 leaves 4.
  // The sub-step in the second entry must reach the store as well, even though it does not set the
  // modified flag. The closing comma in each pattern keeps 1 from matching 10.
  const std::vector<std::pair<const char*, std::function<void(GameData&)>>> changes = {
      {"\"tutorial\":1,", [](GameData& d) { d.IncreaseTutIndex(false); }},
      {"\"tutorial\":2,", [](GameData& d) { d.IncreaseTutIndex(true); }},
      {"\"coin\":7,", [](GameData& d) { d.AddCoin(7); }},
      {"\"coin\":4,", [](GameData& d) { d.CheckAndSpendCoin(3); }},
  };
  for (const auto& [expected, change] : changes) {
    change(*GameData::Instance);
    EXPECT_NE(rt->Prefs().GetString(GameData::KEY).find(expected), std::string::npos) << expected;
  }
  GameData other;  // not the run's record: stays in memory
  other.AddCoin(100);
  EXPECT_EQ(rt->Prefs().GetString(GameData::KEY).find("\"coin\":100"), std::string::npos);
  // This fixture has no reset of its own, so the static record is dropped here before another test
  // can see it.
  GameData::Instance.reset();
}

}  // namespace
}  // namespace game
