// Today's challenge played by taps, its level made as the game's window makes it: by a skirmish
// process of its own. Open the map, tap the daily challenge, place the level's par army by taps,
// win, see its stars on the map and the streak at 1. The level is the same bytes made here, in
// this process, as the page's worker makes it; the next day's is another.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "game/config/Campaign.h"
#include "game/config/ConfigsManager.h"
#include "game/config/GameData.h"
#include "game/levels/DailyChallenge.h"
#include "game/levels/LevelManager.h"
#include "platform/widgets/Sprite.h"
#include "support/BattleByTaps.h"
#include "tools/ToolAssets.h"
#include "tools/generate/DailyLevel.h"
#include "tools/play/BattleRunner.h"

namespace {

// Paths here start below the UI root, since they go through Ui and TapFrames.
constexpr const char* kMap = "PopupContainer/PopupLevels";
// The day of the fixed clock in SetUp, in the form that requests and the map's date label use.
constexpr const char* kDay = "2027-01-04";

class DailyByTapsTest : public testsupport::BattleByTapsTest {
 protected:
  void SetUp() override {
    // A fixed time keeps the day from changing if the test runs over midnight. Both hooks are set
    // before the base SetUp, so they are in place for whatever it starts.
    game::GameData::SetClock([] { return *records::DateTime::FromParts(2027, 1, 4, 9, 30); });
    // Notes the day of each request before starting the real process, so the test can tell how
    // many levels were asked for and for which day.
    game::DailyChallenge::startJob = [this](const game::DailyRequest& r) {
      asked.push_back(r.day);
      return tools::generate::StartDailyJob(r, SKIRMISH_EXE);
    };
    BattleByTapsTest::SetUp();
  }
  void TearDown() override {
    BattleByTapsTest::TearDown();
    // The hook captures this fixture, so it must not stay set once the fixture is gone. It is
    // cleared after the base TearDown, which may still run the game.
    game::DailyChallenge::startJob = nullptr;
    game::GameData::SetClock(nullptr);
  }

  bool OpenMap() {
    // The intro for a new unit is tapped away first when it is showing, so that the map button can
    // be reached.
    if (Drawn("ScreenContainer/Game/UnitIntro")) TapFrames("ScreenContainer/Game/UnitIntro");
    return TapFrames("ScreenContainer/Game/LevelsBtn") && Ui(kMap);
  }
  // An object may exist in the scene and still be hidden, so being found is not enough.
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
    // Every slot has a sprite whether or not its star is earned. A filled one is told by its full
    // opacity, and the comparison adds 1 or 0.
    for (host::SceneObject* slot : Ui(std::string(kMap) + "/Daily/Stars")->Children())
      filled += slot->GetComponent<widgets::Sprite>()->color.a == 1;
    return filled;
  }
  // Frames as a window draws them, while the level is made in the other process.
  bool RunInRealTimeUntil(const std::function<bool()>& done) {
    const auto giveUp =
        std::chrono::steady_clock::now() + std::chrono::minutes(2);  // a hang, not a speed check
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      driver->StepFrames(1);
      // The other process needs real time, which stepping frames alone does not give it. The sleep
      // also leaves it the processor.
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    return true;
  }

  std::vector<std::string> asked;
};

TEST_F(DailyByTapsTest, TodaysChallengeIsMadeAndWonByTapsAndShowsOnTheMap) {
  StartOn(4);
  ASSERT_TRUE(OpenMap());
  EXPECT_EQ(Shown(std::string(kMap) + "/Daily/Date"), kDay);
  EXPECT_EQ(Shown(std::string(kMap) + "/Streak/Label"), "Streak 0");
  // Kept only to compare addresses: the daily level is played by a new GameManager, so a different
  // pointer tells that the battle was replaced.
  game::GameManager* before = &Battle();
  ASSERT_TRUE(TapFrames(std::string(kMap) + "/Daily"));
  EXPECT_TRUE(Drawn("PopupContainer/PopupLoading"));
  // Three things must hold together: another battle is in place, its unit names are filled in, and
  // the loading popup no longer covers the buttons to be tapped.
  ASSERT_TRUE(RunInRealTimeUntil([&] {
    game::GameManager* gm = game::GameManager::instance.Get();
    return gm && gm != before && !gm->unitNames.empty() && !Drawn("PopupContainer/PopupLoading");
  })) << "no level came";
  ASSERT_TRUE(game::LevelManager::instance->PlayingDaily());
  // Comparing the whole list also rules out a second request for the same day.
  ASSERT_EQ(asked, std::vector<std::string>{kDay});

  // The par army the level was made with: three stars.
  const game::LevelConfig& entry = game::ConfigsManager::levels[static_cast<size_t>(Battle().Level())];
  ASSERT_TRUE(entry.par);
  std::string error;
  std::vector<std::pair<std::string, int>> army;
  // The par is kept as text. ParseArmy turns it into types and columns, the pairs that PlaceAll
  // taps out, and reports bad text through error, which is checked before anything is placed.
  for (const tools::ArmyEntry& e : tools::ParseArmy(entry.par->army, error))
    army.push_back({e.type, e.column});
  ASSERT_EQ(error, "");
  ASSERT_TRUE(PlaceAll(army));
  ASSERT_TRUE(Tap("ScreenContainer/Game/StartBtn"));
  ASSERT_TRUE(driver->RunUntil([&] { return Battle().Over(); }, 600));
  ASSERT_TRUE(Battle().Won());
  EXPECT_EQ(Battle().Stars(), 3);
  ASSERT_TRUE(driver->RunUntil([&] { return Ui(kEndPopup) != nullptr; }, 3));
  driver->RunFor(0.5);
  game::GameManager* daily = &Battle();
  ASSERT_TRUE(TapFrames(std::string(kEndPopup) + "/NextBtn"));
  ASSERT_TRUE(driver->RunUntil([&] { return game::GameManager::instance.Get() != daily; }, 5));
  // The campaign is back on the level it was started on, so winning the daily did not move it
  // forward.
  EXPECT_EQ(game::LevelManager::instance->level, 4);

  ASSERT_TRUE(OpenMap());
  EXPECT_EQ(DailyStarsDrawn(), 3);
  EXPECT_EQ(Shown(std::string(kMap) + "/Streak/Label"), "Streak 1");
  // The label is checked above and the saved campaign here, so the streak is both shown and kept.
  EXPECT_EQ(game::Campaign::Instance->daily.streak, 1);
}

class DailyLevelTest : public testsupport::ToolAssetsTest {};

TEST_F(DailyLevelTest, TheSameDayGivesTheSameBytesHereAndInAProcessAndTheNextDayAnother) {
  const game::DailyRequest today = game::DailyRequestFor(kDay);
  // Made in this process first, as the text the other process has to match byte for byte.
  const tools::generate::DailyText here = tools::generate::MakeDailyLevel(today);
  ASSERT_EQ(here.error, "");
  ASSERT_FALSE(here.text.empty());
  auto job = tools::generate::StartDailyJob(today, SKIRMISH_EXE);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (!job->Done() && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The loop also ends at the deadline, so this tells a job that finished from one that hung.
  ASSERT_TRUE(job->Done());
  EXPECT_EQ(job->Error(), "");
  EXPECT_EQ(job->Text(), here.text);
  const tools::generate::DailyText tomorrow =
      tools::generate::MakeDailyLevel(game::DailyRequestFor("2027-01-05"));
  ASSERT_EQ(tomorrow.error, "");
  // Without this, a generator that ignored the day would pass the comparison above.
  EXPECT_NE(tomorrow.text, here.text);
}

TEST_F(DailyLevelTest, ADayThatIsNoDateIsRefusedByTheProcess) {
  game::DailyRequest bad;
  // Well formed as text but no day of the calendar, so a check of the pattern alone would let it
  // through.
  bad.day = "2027-02-30";
  auto job = tools::generate::StartDailyJob(bad, SKIRMISH_EXE);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!job->Done() && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(job->Done());
  EXPECT_EQ(job->Text(), "");
  // The process refuses by its exit status, and the job passes that on in its error while the text
  // stays empty.
  EXPECT_NE(job->Error().find("exit status 2"), std::string::npos) << job->Error();
}

}  // namespace
