// The replay of a sandbox battle: it carries the enemy army, reads back as it was written, and
// knows when a unit type only the sandbox fielded has changed since.
#include <gtest/gtest.h>

#include "tools/ToolAssets.h"
#include "tools/play/Replay.h"
#include "tools/sandbox/SandboxSession.h"

namespace {

using game::TeamEnum;

class SandboxReplayTest : public testsupport::ToolAssetsTest {};

TEST_F(SandboxReplayTest, TheEnemyArmyReadsBackAndIsAbsentFromAPlainReplay) {
  std::string error;
  std::optional<tools::Replay> sandbox =
      tools::SandboxReplay(1, {{"Knight", 30, TeamEnum::Ally}, {"Archer", 5, TeamEnum::Enemy}}, error);
  ASSERT_TRUE(sandbox) << error;
  struct Case {
    const char* name;
    std::string text;
    std::optional<std::string> enemies;
  };
  tools::Replay plain = *sandbox;
  plain.enemies.reset();
  std::string old = tools::ReplayText(plain);
  old.erase(old.find(",\"enemies\""), std::string(",\"enemies\":null").size());
  const Case cases[] = {
      {"a sandbox battle", tools::ReplayText(*sandbox), std::string("Archer@5")},
      {"no enemies: nobody to fight", tools::ReplayText([&] {
         tools::Replay r = *sandbox;
         r.enemies = "";
         return r;
       }()),
       std::string("")},
      {"the level's own enemies", tools::ReplayText(plain), std::nullopt},
      {"written before sandbox battles", old, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<tools::Replay> read = tools::ParseReplay(c.text, "r.json", error);
    ASSERT_TRUE(read) << error << "\n" << c.text;
    EXPECT_EQ(read->enemies, c.enemies);
    EXPECT_EQ(read->army, "Knight@30");
  }
}

TEST_F(SandboxReplayTest, AChangeToATypeOnlyTheSandboxFieldedIsNoticed) {
  std::string error;
  // The first level sells swordsmen and archers; the knight is the sandbox's own.
  std::optional<tools::Replay> sandbox =
      tools::SandboxReplay(1, {{"Knight", 30, TeamEnum::Ally}, {"Archer", 5, TeamEnum::Enemy}}, error);
  ASSERT_TRUE(sandbox) << error;
  tools::Replay plain;
  plain.army = "Swordsman@30";
  plain.fingerprint = tools::LevelFingerprint(1, error);
  ASSERT_EQ(error, "");
  EXPECT_EQ(tools::ReplayMismatch(*sandbox), "");

  EditJson("Configs/unit.json", [](Json::Value& units) { units["Knight"]["cost"] = 99; });
  EXPECT_NE(tools::ReplayMismatch(*sandbox).find("has changed"), std::string::npos);
  EXPECT_EQ(tools::ReplayMismatch(plain), "");
}

}  // namespace
