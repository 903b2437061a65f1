// A level on the largest map a level may have (15 rings, 721 columns) reads, passes the check
// and plays to its end: distances across it, paths over it and the units on it all hold.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "frontend/paint/ImageCache.h"
#include "tools/ToolAssets.h"
#include "tools/check/Check.h"
#include "tools/play/BattleRunner.h"

namespace {

class LargeMapTest : public testsupport::ToolAssetsTest {};

TEST_F(LargeMapTest, AFifteenRingLevelReadsChecksAndPlays) {
  QuietTutorial();
  constexpr int RINGS = 15;
  EditJson("Scenes/level01.json", [](Json::Value& level) {
    Json::Value rows(Json::arrayValue);
    for (int r = RINGS; r >= -RINGS; --r) {  // far side first; the player's rows are the near ones
      std::string row;
      for (int i = 0; i < 2 * RINGS + 1 - std::abs(r); ++i)
        row += i ? (r < 0 ? " 0g" : " 0G") : (r < 0 ? "0g" : "0G");
      rows.append(row);
    }
    level["map"]["rows"] = rows;
    // Beside the two archers near the centre, a swordsman on the far edge of the outer ring.
    Json::Value far;
    far["unit"] = "Swordsman";
    far["column"] = 1 + 3 * RINGS * (RINGS - 1) + RINGS * 3 / 2;
    level["enemies"].append(far);
  });
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int status = tools::RunCheck(frontend::PictureProblem);
  const std::string said = testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  // Only the par, solved on the shipped map, no longer agrees.
  EXPECT_EQ(status, 1);
  std::istringstream lines(said);
  for (std::string line; std::getline(lines, line);)
    EXPECT_NE(line.find("Configs/level.json: [0].par."), std::string::npos) << line;

  tools::BattleRunner runner(60);
  ASSERT_EQ(runner.StartError(), "");
  const tools::LevelOffer offer = runner.Offer(1);
  ASSERT_EQ(offer.error, "");
  const tools::BattleOutcome outcome = runner.Play(1, tools::RandomArmy(offer, 1), 1800, true);
  EXPECT_EQ(outcome.error, "");
  EXPECT_TRUE(outcome.ended);
  // The swordsman from the far edge had to walk across: more than one turn of the round.
  EXPECT_GT(outcome.turns, 1);
}

}  // namespace
