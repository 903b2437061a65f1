/*
 * Exercises the campaign record against a preference store in a temporary directory: what gets
 * written, what comes back, and what is set aside when the stored text is bad. Improve and
 * CountLoss change a record, Save writes the one held in the static Campaign::Instance, and Load
 * puts a new one there. The rules for bests and losses are tried on local Campaign objects, while
 * the storage tests go through the static, which has to be filled before Save is called.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "game/config/Campaign.h"
#include "game/config/GameData.h"
#include "platform/host/Log.h"
#include "support/HostFixture.h"

namespace game {
namespace {

class CampaignTest : public ::testing::Test {
 protected:
  // The static outlives the fixture, so a campaign left in it would carry over into the next test
  // of the same process.
  void TearDown() override { Campaign::Instance.reset(); }

  // Must stay declared before the store, whose initializer calls dir.Path(); members are also
  // destroyed in reverse order, so the store goes first.
  testsupport::TempDir dir;
  host::PreferenceStore store{dir.Path() / "prefs.sqlite"};
};

TEST_F(CampaignTest, RoundTrip) {
  Campaign::Instance = std::make_unique<Campaign>();
  EXPECT_TRUE(Campaign::Instance->Improve(0, 2, 0.625));
  EXPECT_TRUE(Campaign::Instance->Improve(11, 3, 0.9));
  // Levels are keyed by their number as text, although Improve and Best take an int.
  Campaign::Instance->levels["11"].hintsBought = 2;
  Campaign::Save(store);
  // Compares the whole text, so a change in member order, number format (0.0, not 0) or default
  // values shows up here.
  EXPECT_EQ(store.GetString(Campaign::KEY),
            R"({"version":1,"levels":{"0":{"stars":2,"health":0.625,"hintsBought":0,"losses":0},)"
            R"("11":{"stars":3,"health":0.9,"hintsBought":2,"losses":0}},)"
            R"("daily":{"day":"","best":{"stars":0,"health":0.0,"hintsBought":0,"losses":0},)"
            R"("lastCounted":"","streak":0}})");
  // Emptied first, so that the checks below rest on what Load read and not on the object that was
  // saved.
  Campaign::Instance.reset();
  Campaign::Load(store);
  ASSERT_TRUE(Campaign::Instance);
  EXPECT_EQ(Campaign::Instance->Best(0), (LevelBest{2, 0.625, 0}));
  EXPECT_EQ(Campaign::Instance->Best(11), (LevelBest{3, 0.9, 2}));
  EXPECT_FALSE(Campaign::Instance->Best(5)) << "a level never won has no best";
  EXPECT_FALSE(store.HasKey(Campaign::CORRUPT_KEY));
}

// Each best is kept on its own: a win with fewer stars may still keep more health.
TEST_F(CampaignTest, ImproveKeepsEachBest) {
  struct Case {
    const char* what;
    int stars;
    double health;
    bool improved;
    LevelBest after;
  };
  // The rows share one Campaign and build on each other, so their order matters. From {2, 0.7}, a
  // win with 3 stars and 0.65 health gives {3, 0.7}: the stars rise, the health stays, and Improve
  // still returns true. The last row has 0 stars, which makes it a loss, so its 0.9 health is not
  // taken.
  const Case cases[] = {
      {"the first win", 2, 0.6, true, {2, 0.6, 0}},
      {"a worse win", 1, 0.3, false, {2, 0.6, 0}},
      {"the same win again", 2, 0.6, false, {2, 0.6, 0}},
      {"more health, as many stars", 2, 0.7, true, {2, 0.7, 0}},
      {"more stars, less health", 3, 0.65, true, {3, 0.7, 0}},
      {"a loss", 0, 0.9, false, {3, 0.7, 0}},
  };
  Campaign c;
  for (const Case& k : cases) {
    EXPECT_EQ(c.Improve(4, k.stars, k.health), k.improved) << k.what;
    EXPECT_EQ(c.Best(4), k.after) << k.what;
  }
  // Needs a fresh object, because c already holds a best for level 4.
  Campaign lost;
  EXPECT_FALSE(lost.Improve(4, 0, 0.0));
  EXPECT_FALSE(lost.Best(4)) << "a loss keeps nothing";
}

// Losses are counted per level beside the best, won or not; a level only lost on still has no
// best, and a record written before losses were counted reads with none.
TEST_F(CampaignTest, LossesCountedPerLevel) {
  struct Case {
    const char* what;
    std::function<void(Campaign&)> act;
    int level, losses;
    // Empty means that Best must return nothing, however many losses the level has.
    std::optional<int> bestStars;
  } const cases[] = {
      {"a first loss", [](Campaign& c) { c.CountLoss(2); }, 2, 1, std::nullopt},
      {"a second loss", [](Campaign& c) { c.CountLoss(2); }, 2, 2, std::nullopt},
      {"another level lost apart", [](Campaign& c) { c.CountLoss(5); }, 5, 1, std::nullopt},
      {"a win keeps the losses", [](Campaign& c) { c.Improve(2, 1, 0.2); }, 2, 2, 1},
      {"a loss after the win", [](Campaign& c) { c.CountLoss(2); }, 2, 3, 1},
      {"no level", [](Campaign& c) { c.CountLoss(-1); }, -1, 0, std::nullopt},
  };
  // Shared by all rows, so counts add up: level 2 goes 1, 2, stays at 2 through the win, then 3.
  Campaign c;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    k.act(c);
    // Of answers even for level -1, where the ignored loss must leave the count at 0.
    EXPECT_EQ(c.Of(k.level).losses, k.losses);
    auto best = c.Best(k.level);
    EXPECT_EQ(best ? std::optional<int>(best->stars) : std::nullopt, k.bestStars);
  }
  EXPECT_EQ(c.Of(5).losses, 1) << "level 5 counted apart";

  Campaign::Instance = std::make_unique<Campaign>(std::move(c));
  Campaign::Save(store);
  Campaign::Load(store);
  EXPECT_EQ(Campaign::Instance->Of(2).losses, 3);

  // The same version that Save writes, but with no losses member: it has to read as 0 and not send
  // the text to CORRUPT_KEY.
  store.SetString(Campaign::KEY, R"({"version":1,"levels":{"3":{"stars":2,"health":0.5,"hintsBought":0}}})");
  Campaign::Load(store);
  EXPECT_FALSE(store.HasKey(Campaign::CORRUPT_KEY)) << "a record without losses is no bad record";
  EXPECT_EQ(Campaign::Instance->Of(3), (LevelBest{2, 0.5, 0, 0}));
}

// Whatever the campaign text holds, the level reached (under "data") stays as it was.
TEST_F(CampaignTest, BadTextKeptAsideAndStartsAfresh) {
  struct Case {
    const char* what;
    const char* text;
    const char* why;  // in the log line
  };
  const Case cases[] = {
      {"garbage", "not json {", ""},
      {"a later version", R"({"version":2,"levels":{"0":{"stars":3}}})", "later"},
      {"no version", R"({"levels":{"0":{"stars":3}}})", "version"},
      {"stars beyond three", R"({"version":1,"levels":{"0":{"stars":4}}})", "stars"},
      {"a level that is no number", R"({"version":1,"levels":{"first":{"stars":1}}})", "first"},
      {"levels not an object", R"({"version":1,"levels":[1,2]})", "levels"},
      {"null", "null", ""},
  };
  const std::string progress = R"({"level":6})";
  for (const Case& k : cases) {
    store.SetString(GameData::KEY, progress);
    store.SetString(Campaign::KEY, k.text);
    // Each row starts without a kept copy, so one found afterwards was put there by this row's
    // Load.
    store.DeleteKey(Campaign::CORRUPT_KEY);
    host::LogCapture log;
    Campaign::Load(store);
    ASSERT_TRUE(Campaign::Instance) << k.what;
    EXPECT_TRUE(Campaign::Instance->levels.empty()) << k.what;
    EXPECT_EQ(Campaign::Instance->version, Campaign::VERSION) << k.what;
    EXPECT_EQ(store.GetString(Campaign::CORRUPT_KEY), k.text) << k.what;
    // Fatal on failure, since the next line takes the first error. The capture is made anew in
    // each row, so the count covers one Load.
    ASSERT_EQ(log.Errors().size(), 1u) << k.what;
    const std::string line = log.Errors()[0];
    EXPECT_NE(line.find("\"campaign\""), std::string::npos) << k.what << ": " << line;
    EXPECT_NE(line.find(k.why), std::string::npos) << k.what << ": " << line;
    EXPECT_EQ(store.GetString(GameData::KEY), progress) << k.what;
  }
}

TEST_F(CampaignTest, NothingStoredStartsEmptyQuietly) {
  // A missing record is the normal first start, so it gives neither an error line nor a kept copy.
  host::LogCapture log;
  Campaign::Load(store);
  ASSERT_TRUE(Campaign::Instance);
  EXPECT_TRUE(Campaign::Instance->levels.empty());
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_FALSE(store.HasKey(Campaign::CORRUPT_KEY));
}

}  // namespace
}  // namespace game
