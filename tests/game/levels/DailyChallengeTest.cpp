// The daily challenge from the level map, by taps, with the day's level made by a stand-in job
// (the real one runs the generator in a process of its own, tests/tools/generate): made once a
// day while the loading popup shows, kept for the rest of the day and across a restart, played
// without moving the level reached, Next back to the campaign; a battle that runs over midnight
// counts the day it was made for, and the map then offers the new day's; a job that fails
// leaves the battle where it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/config/Campaign.h"
#include "game/config/GameData.h"
#include "game/levels/DailyChallenge.h"
#include "game/levels/LevelManager.h"
#include "game/levels/Stars.h"
#include "platform/host/Assets.h"
#include "platform/host/Log.h"
#include "platform/records/DateTime.h"
#include "platform/widgets/Sprite.h"
#include "support/BattleByTaps.h"

namespace {

constexpr const char* kMap = "PopupContainer/PopupLevels";
constexpr const char* kLoading = "PopupContainer/PopupLoading";

// What a job hands back once the test says so.
struct Answer {
  bool done = false;
  std::string text, error;
};

class StandInJob final : public game::DailyLevelJob {
 public:
  explicit StandInJob(std::shared_ptr<Answer> answer) : answer_(std::move(answer)) {}
  bool Done() const override { return answer_->done; }
  std::string Text() const override { return answer_->text; }
  std::string Error() const override { return answer_->error; }

 private:
  std::shared_ptr<Answer> answer_;
};

class DailyChallengeTest : public testsupport::BattleByTapsTest {
 protected:
  void SetUp() override {
    game::GameData::SetClock([this] { return now; });
    game::DailyChallenge::startJob = [this](const game::DailyRequest& r) {
      asked.push_back(r.day);
      answer = std::make_shared<Answer>();
      return std::make_unique<StandInJob>(answer);
    };
    BattleByTapsTest::SetUp();
  }
  void TearDown() override {
    BattleByTapsTest::TearDown();
    game::DailyChallenge::startJob = nullptr;
    game::GameData::SetClock(nullptr);
  }

  // A made level: the first level's field, with its entry of the level list as `generate` adds it.
  static std::string MadeLevel() {
    std::string text = *host::Assets::ReadText("Scenes/level01.json");
    text.resize(text.rfind('}'));
    return text + R"(, "level": { "money": 30, "units": ["Swordsman", "Archer"],
                      "par": { "army": "Swordsman@16,Swordsman@17,Swordsman@35", "health": 0.911 } } })";
  }
  void Finish(std::string error = "") {
    answer->done = true;
    if (error.empty())
      answer->text = MadeLevel();
    else
      answer->error = std::move(error);
  }

  bool OpenMap() {
    if (Drawn("ScreenContainer/Game/UnitIntro")) TapFrames("ScreenContainer/Game/UnitIntro");
    return TapFrames("ScreenContainer/Game/LevelsBtn") && Ui(kMap);
  }
  bool Drawn(const std::string& path) {
    host::SceneObject* o = Ui(path);
    return o && o->ActiveInHierarchy();
  }
  std::string Shown(const std::string& path) {
    host::SceneObject* o = Ui(path);
    return o ? o->GetComponent<widgets::Label>()->Shown() : "(not drawn)";
  }
  int DailyStarsDrawn() {
    int filled = 0;
    for (host::SceneObject* slot : Ui(std::string(kMap) + "/Daily/Stars")->Children())
      filled += slot->GetComponent<widgets::Sprite>()->color.a == 1;
    return filled;
  }
  bool WaitForNewLevel(const game::GameManager* before) {
    return driver->RunUntil(
        [&] {
          game::GameManager* gm = game::GameManager::instance.Get();
          return gm && gm != before && !gm->Started() && !gm->unitNames.empty();
        },
        10);
  }
  void WinByTaps() {
    ASSERT_TRUE(PlaceAll({{"Swordsman", 16}, {"Swordsman", 17}, {"Swordsman", 35}}));
    ASSERT_TRUE(Tap("ScreenContainer/Game/StartBtn"));
    ASSERT_TRUE(driver->RunUntil([&] { return Battle().Over(); }, 300));
    ASSERT_TRUE(Battle().Won());
    ASSERT_TRUE(driver->RunUntil([&] { return Ui(kEndPopup) != nullptr; }, 3));
    driver->RunFor(0.5);
  }
  // Steps until the daily challenge's battle is placeable and the loading popup has gone.
  bool WaitForDaily() {
    return driver->RunUntil(
        [&] {
          game::GameManager* gm = game::GameManager::instance.Get();
          return gm && gm->Level() == game::LevelManager::LevelCount() && !gm->Started() &&
                 !gm->unitNames.empty() && !Drawn(kLoading);
        },
        10);
  }
  game::GameData Saved() { return game::GameData::FromSavedText(rt->Prefs().GetString(game::GameData::KEY)); }
  bool PlayingDaily() { return game::LevelManager::instance->PlayingDaily(); }

  records::DateTime now = *records::DateTime::FromParts(2027, 1, 4, 12);
  std::vector<std::string> asked;
  std::shared_ptr<Answer> answer;
};

TEST_F(DailyChallengeTest, MadeOnceADayPlayedAsideFromTheCampaignAndKept) {
  StartOn(3);
  ASSERT_TRUE(OpenMap());
  EXPECT_EQ(Shown(std::string(kMap) + "/Daily/Date"), "2027-01-04");
  EXPECT_EQ(Shown(std::string(kMap) + "/Streak/Label"), "Streak 0");
  EXPECT_EQ(DailyStarsDrawn(), 0);
  game::GameManager* campaign = &Battle();
  ASSERT_TRUE(TapFrames(std::string(kMap) + "/Daily"));
  ASSERT_EQ(asked, std::vector<std::string>{"2027-01-04"});
  driver->StepFrames(30);
  EXPECT_TRUE(Drawn(kLoading)) << "the loading popup shows while the level is made";
  EXPECT_EQ(&Battle(), campaign);
  Finish();
  ASSERT_TRUE(WaitForNewLevel(campaign));
  driver->RunFor(1);
  EXPECT_FALSE(Drawn(kLoading));
  EXPECT_TRUE(PlayingDaily());
  EXPECT_EQ(Battle().Level(), game::LevelManager::LevelCount()) << "after the campaign's last";
  EXPECT_EQ(Shown("ScreenContainer/Game/LevelLbl"), "Daily");
  EXPECT_TRUE(Fielded().empty());

  const std::int64_t coins = Saved().coin;
  WinByTaps();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Battle().Stars(), 3);
  EXPECT_EQ(Saved().level, 3) << "the level reached stays";
  EXPECT_EQ(Saved().coin, coins + 3 * game::kCoinsPerStar);
  EXPECT_EQ(game::Campaign::Instance->levels.count(std::to_string(Battle().Level())), 0u);
  game::GameManager* daily = &Battle();
  ASSERT_TRUE(TapFrames(std::string(kEndPopup) + "/NextBtn"));
  ASSERT_TRUE(WaitForNewLevel(daily));
  EXPECT_EQ(Battle().Level(), 3) << "Next goes back to the level reached";
  EXPECT_FALSE(PlayingDaily());

  ASSERT_TRUE(OpenMap());
  EXPECT_EQ(DailyStarsDrawn(), 3);
  EXPECT_EQ(Shown(std::string(kMap) + "/Streak/Label"), "Streak 1");
  // Again the same day: the level kept, played at once.
  ASSERT_TRUE(TapFrames(std::string(kMap) + "/Daily"));
  ASSERT_TRUE(WaitForDaily());
  EXPECT_TRUE(PlayingDaily());
  EXPECT_EQ(asked.size(), 1u);

  // And after a restart, from the store.
  RestartGame();
  ASSERT_TRUE(OpenMap());
  EXPECT_EQ(DailyStarsDrawn(), 3);
  ASSERT_TRUE(TapFrames(std::string(kMap) + "/Daily"));
  ASSERT_TRUE(WaitForDaily());
  EXPECT_EQ(asked.size(), 1u) << "no second level made on one day";

  // The next day brings a new one.
  now = now.AddDays(1);
  ASSERT_TRUE(OpenMap());
  EXPECT_EQ(Shown(std::string(kMap) + "/Daily/Date"), "2027-01-05");
  EXPECT_EQ(DailyStarsDrawn(), 0);
  EXPECT_EQ(Shown(std::string(kMap) + "/Streak/Label"), "Streak 1");
  ASSERT_TRUE(TapFrames(std::string(kMap) + "/Daily"));
  EXPECT_EQ(asked, (std::vector<std::string>{"2027-01-04", "2027-01-05"}));
}

TEST_F(DailyChallengeTest, ABattleOverMidnightCountsTheDayItWasMadeFor) {
  now = *records::DateTime::FromParts(2027, 1, 4, 23, 59, 30);
  StartOn(2);
  ASSERT_TRUE(OpenMap());
  ASSERT_TRUE(TapFrames(std::string(kMap) + "/Daily"));
  Finish();
  ASSERT_TRUE(WaitForDaily());
  ASSERT_TRUE(PlayingDaily());
  now = *records::DateTime::FromParts(2027, 1, 5, 0, 0, 30);
  WinByTaps();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(game::Campaign::Instance->daily.lastCounted, "2027-01-04");
  EXPECT_EQ(game::Campaign::Instance->daily.day, "2027-01-04");
  ASSERT_TRUE(TapFrames(std::string(kEndPopup) + "/NextBtn"));
  driver->RunFor(1);
  ASSERT_TRUE(OpenMap());
  EXPECT_EQ(Shown(std::string(kMap) + "/Daily/Date"), "2027-01-05");
  EXPECT_EQ(DailyStarsDrawn(), 0) << "the new day's challenge is not played yet";
  EXPECT_EQ(Shown(std::string(kMap) + "/Streak/Label"), "Streak 1");
  ASSERT_TRUE(TapFrames(std::string(kMap) + "/Daily"));
  EXPECT_EQ(asked, (std::vector<std::string>{"2027-01-04", "2027-01-05"}));
}

TEST_F(DailyChallengeTest, ALevelThatCannotBeMadeLeavesTheBattleWhereItWas) {
  const struct {
    const char* what;
    const char* error;  // from the job; "" a text that does not read
  } cases[] = {{"the job failed", "daily-job ended with exit status 1"}, {"the text does not read", ""}};
  StartOn(1);
  ASSERT_TRUE(Place("Swordsman", 16));
  const auto army = Fielded();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(OpenMap());
    ASSERT_TRUE(TapFrames(std::string(kMap) + "/Daily"));
    host::LogCapture log;
    answer->done = true;
    if (*c.error)
      answer->error = c.error;
    else
      answer->text = "{ \"map\": 3 }";
    driver->StepFrames(60);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("could not be made"), std::string::npos) << log.Errors()[0];
    EXPECT_FALSE(Drawn(kLoading));
    EXPECT_FALSE(PlayingDaily());
    EXPECT_EQ(Battle().Level(), 1);
    EXPECT_EQ(Fielded(), army);
    EXPECT_EQ(rt->Prefs().GetString(game::DailyChallenge::KEY), "") << "nothing kept";
  }
  EXPECT_EQ(asked.size(), 2u) << "each tap tries again";
}

}  // namespace
