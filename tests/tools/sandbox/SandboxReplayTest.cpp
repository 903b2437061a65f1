// The replay of a sandbox battle: it carries the enemy army, reads back as it was written, and
// knows when a unit type only the sandbox fielded has changed since.
#include <gtest/gtest.h>

#include "tools/play/Replay.h"
#include "app/Sandbox.h"
#include "tools/ToolAssets.h"

namespace {

using game::TeamEnum;

class SandboxReplayTest : public testsupport::ToolAssetsTest {};

TEST_F(SandboxReplayTest, TheEnemyArmyReadsBackAndIsAbsentFromAPlainReplay) {
  std::string error;
  std::optional<app::Replay> sandbox =
      app::SandboxReplay(1, {{"Knight", 30, TeamEnum::Ally}, {"Archer", 5, TeamEnum::Enemy}}, error);
  ASSERT_TRUE(sandbox) << error;
  struct Case {
    const char* name;
    std::string text;
    std::optional<std::string> enemies;
  };
  app::Replay plain = *sandbox;
  plain.enemies.reset();
  std::string old = app::ReplayText(plain);
  old.erase(old.find(",\"enemies\""), std::string(",\"enemies\":null").size());
  const Case cases[] = {
      {"a sandbox battle", app::ReplayText(*sandbox), std::string("Archer@5")},
      {"no enemies: nobody to fight", app::ReplayText([&] {
         app::Replay r = *sandbox;
         r.enemies = "";
         return r;
       }()),
       std::string("")},
      {"the level's own enemies", app::ReplayText(plain), std::nullopt},
      {"written before sandbox battles", old, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<app::Replay> read = app::ParseReplay(c.text, "r.json", error);
    ASSERT_TRUE(read) << error << "\n" << c.text;
    EXPECT_EQ(read->enemies, c.enemies);
    EXPECT_EQ(read->army, "Knight@30");
  }
}

TEST_F(SandboxReplayTest, AChangeToATypeOnlyTheSandboxFieldedIsNoticed) {
  std::string error;
  // The first level sells swordsmen and archers; the knight is the sandbox's own.
  std::optional<app::Replay> sandbox =
      app::SandboxReplay(1, {{"Knight", 30, TeamEnum::Ally}, {"Archer", 5, TeamEnum::Enemy}}, error);
  ASSERT_TRUE(sandbox) << error;
  app::Replay plain;
  plain.army = "Swordsman@30";
  plain.fingerprint = app::LevelFingerprint(1, error);
  ASSERT_EQ(error, "");
  EXPECT_EQ(app::ReplayMismatch(*sandbox), "");

  EditJson("Configs/unit.json", [](Json::Value& units) { units["Knight"]["cost"] = 99; });
  EXPECT_NE(app::ReplayMismatch(*sandbox).find("has changed"), std::string::npos);
  EXPECT_EQ(app::ReplayMismatch(plain), "");
}

}  // namespace
