// A soak over every shipped level: many random armies a player could field (bought until the
// budget buys nothing, placed on free droppable columns), each battle run to its end with no
// error logged and the column counts following the units; a battle played twice takes the same
// course blow by blow. SKIRMISH_SOAK_ARMIES sets the armies per level (for longer soaks).
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>

#include "game/battle/BattleCourse.h"
#include "game/battle/BattleFixture.h"
#include "game/config/ConfigsManager.h"
#include "game/levels/LevelFile.h"
#include "game/levels/ShippedLevelsFixture.h"
#include "game/map/ColumnVisuals.h"
#include "platform/host/Log.h"

namespace {

using game::GameManager;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kArmiesPerLevel = 4;  // the sanitizers make each battle several times slower
#else
constexpr int kArmiesPerLevel = 16;
#endif
constexpr double kBattleBound = 900;  // game seconds
constexpr float kDt = 1.0f / 20;      // coarse frames: the battle logic runs at any frame rate

class SoakTest : public testsupport::ShippedLevelsFixture {
 protected:
  void SetUp() override {
    ShippedLevelsFixture::SetUp();
    driver->SetDt(kDt);
  }

  struct Outcome {
    bool over = false;
    std::vector<std::string> errors;
    std::vector<std::string> blows;  // "attacker>victim:damage@frame", units by starting column
  };

  // Loads `level`, fields a random army drawn from `seed`, and plays the battle to its end.
  Outcome Play(int level, unsigned seed) {
    Outcome out;
    GameManager* gm = LoadLevel(level);
    if (!gm || !gm->map) {
      out.errors.push_back("the level did not load");
      return out;
    }
    std::mt19937 rng(seed);
    std::vector<int> columns;
    for (int i = 0; game::HexColumn* c = gm->map->GetColumAt(i); ++i)
      if (c->dropable && !gm->map->IsColumnBlocked(i)) columns.push_back(i);
    std::shuffle(columns.begin(), columns.end(), rng);
    for (int column : columns) {
      std::vector<int> affordable;
      for (int t = 0; t < static_cast<int>(gm->unitNames.size()); ++t)
        if (gm->CheckEnoughMoneyForUnit(t)) affordable.push_back(t);
      if (affordable.empty()) break;
      gm->SpawnUnit(affordable[rng() % affordable.size()], column);
    }
    driver->Step();

    int frame = 0;
    std::map<game::Unit*, int> startColumn;
    for (game::Unit* u : gm->UnitsInScene()) startColumn[u] = u->column;
    host::Subscription<game::Unit*, game::Unit*, int> hit(
        game::BattleCourse::OnHit, [&](game::Unit* a, game::Unit* v, int damage) {
          // Ids count on across battles; the columns the units started on name them.
          out.blows.push_back(fmt::format("{}>{}:{}@{}", startColumn[a], startColumn[v], damage, frame));
        });
    host::LogCapture log;
    const double start = rt->GetTime().time;
    gm->StartGame();
    while (!gm->Over() && rt->GetTime().time < start + kBattleBound) {
      driver->Step();
      ++frame;
      if (gm->turn >= 1 && !battletest::BlocksFollowUnits(*gm)) {
        out.errors.push_back(fmt::format("column counts astray at frame {}", frame));
        break;
      }
    }
    out.over = gm->Over();
    out.errors = log.Errors();
    return out;
  }
};

TEST_F(SoakTest, EveryLevelWithManyArmies) {
  int armies = kArmiesPerLevel;
  if (const char* n = std::getenv("SKIRMISH_SOAK_ARMIES")) armies = std::max(1, std::atoi(n));
  const int levels = LevelCount();
  ASSERT_GT(levels, 0);
  for (int level = 0; level < levels; ++level) {
    for (int a = 0; a < armies; ++a) {
      const unsigned seed = static_cast<unsigned>(level * 7919 + a + 1);
      SCOPED_TRACE(fmt::format("level {}, army seed {}", level + 1, seed));
      Outcome out = Play(level, seed);
      ASSERT_TRUE(out.over) << "still fighting after " << kBattleBound << " s";
      ASSERT_EQ(out.errors, std::vector<std::string>{});
      if (a == 0) {
        Outcome again = Play(level, seed);
        EXPECT_EQ(again.blows, out.blows) << "the same battle went another way";
      }
    }
  }
}

}  // namespace
