// Every level of the build, as shipped: its scene loads cleanly, its enemies stand on free
// columns, and battles with a few armies the player could buy run to their end with the
// column counts following the units on every frame.
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "game/battle/BattleFixture.h"
#include "game/config/ConfigsManager.h"
#include "game/levels/LevelFile.h"
#include "game/levels/ShippedLevelsFixture.h"
#include "game/map/ColumnVisuals.h"
#include "platform/host/Camera.h"
#include "platform/host/Layers.h"
#include "platform/host/Log.h"
#include "platform/touch/TouchInputController.h"

namespace {

using game::GameManager;
using game::TeamEnum;
using game::Unit;

// Longest a battle may take in game time.
constexpr double kBattleBound = 900;

// An army: the unit type names to buy, in order, from what the level sells and its budget.
using Shopper = std::function<std::vector<std::string>(const std::vector<std::string>& onSale, int budget)>;

class ShippedLevelsTest : public testsupport::ShippedLevelsFixture {
 protected:
  // The free columns the player may place units on, in index order.
  static std::vector<int> Droppable(GameManager& gm) {
    std::vector<int> out;
    for (int i = 0; game::HexColumn* c = gm.map->GetColumAt(i); ++i)
      if (c->dropable && !gm.map->IsColumnBlocked(i)) out.push_back(i);
    return out;
  }
  void PlayEveryLevel(const char* name, const Shopper& shop, bool fromTheBack);
};

TEST_F(ShippedLevelsTest, TheBuildListsLevels) {
  EXPECT_GT(LevelCount(), 0);
  EXPECT_EQ(LevelCount(), static_cast<int>(game::LevelSceneFiles().size()));
  EXPECT_EQ(LevelCount(), static_cast<int>(game::ConfigsManager::levels.size()));
}

TEST_F(ShippedLevelsTest, EveryLevelLoadsWithItsEnemiesOnFreeColumns) {
  for (int level = 0; level < LevelCount(); ++level) {
    SCOPED_TRACE(fmt::format("level {}", level + 1));
    host::LogCapture log;
    GameManager* gm = LoadLevel(level);
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->map);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
    EXPECT_EQ(gm->Level(), level);
    EXPECT_FALSE(gm->unitNames.empty());
    ASSERT_NE(rt->MainCamera(), nullptr);
    EXPECT_EQ(rt->MainCamera()->cullingMask & host::Layers::Mask(host::Layers::UI), 0u);
    game::HexagonMap& map = *gm->map;
    ASSERT_FALSE(map.columns.empty());
    std::map<int, int> standing;
    int enemies = 0;
    for (Unit* u : gm->UnitsInScene()) {
      SCOPED_TRACE(fmt::format("{} {}", u->unitName, u->id));
      EXPECT_EQ(u->team, TeamEnum::Enemy);
      ASSERT_NE(map.GetColumAt(u->column), nullptr);
      EXPECT_FALSE(map.GetColumAt(u->column)->blocked);
      host::Vec3 d = u->Object().Position() - gm->GetUnitPosition(u->column);
      EXPECT_LT(std::hypot(d.x, d.y, d.z), 1e-4f);  // on its column's top
      EXPECT_TRUE(u->visual);
      standing[u->column] += 1;
      ++enemies;
    }
    EXPECT_GT(enemies, 0);
    for (auto& [column, n] : standing) {
      EXPECT_EQ(n, 1) << "column " << column;
      auto counted = map.blocks.find(column);
      EXPECT_EQ(counted == map.blocks.end() ? 0 : counted->second, n) << "column " << column;
    }
    for (auto& [column, n] : map.blocks) {
      if (!standing.count(column)) {
        EXPECT_EQ(n, 0) << "column " << column;
      }
    }
  }
}

TEST_F(ShippedLevelsTest, EveryLevelsCameraStartsWithinItsTouchLimits) {
  for (int level = 0; level < LevelCount(); ++level) {
    SCOPED_TRACE(fmt::format("level {}", level + 1));
    GameManager* gm = LoadLevel(level);
    ASSERT_NE(gm, nullptr);
    touch::TouchInputController* t = gm->touchInputController.Get();
    ASSERT_NE(t, nullptr);
    host::Camera* cam = t->DrivenCamera();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam, rt->MainCamera());
    EXPECT_GE(cam->orthographicSize, t->minSize);
    EXPECT_LE(cam->orthographicSize, t->maxSize);
    const host::ScreenSize& screen = rt->Screen();
    auto centre = touch::TouchInputController::GroundPoint(
        *cam, {static_cast<float>(screen.width) * 0.5f, static_cast<float>(screen.height) * 0.5f});
    ASSERT_TRUE(centre);
    EXPECT_GE(centre->x, t->panMin.x - 1e-4f);
    EXPECT_LE(centre->x, t->panMax.x + 1e-4f);
    EXPECT_GE(centre->z, t->panMin.y - 1e-4f);
    EXPECT_LE(centre->z, t->panMax.y + 1e-4f);
  }
}

std::vector<std::string> CheapestRepeated(const std::vector<std::string>& onSale, int budget) {
  auto cheapest = *std::min_element(onSale.begin(), onSale.end(), [](auto& a, auto& b) {
    return game::ConfigsManager::units().at(a).cost < game::ConfigsManager::units().at(b).cost;
  });
  std::vector<std::string> army;
  for (int cost = game::ConfigsManager::units().at(cheapest).cost; cost > 0 && budget >= cost; budget -= cost)
    army.push_back(cheapest);
  return army;
}

// One of each type in turn, skipping what the rest of the budget no longer buys.
std::vector<std::string> Mixed(const std::vector<std::string>& onSale, int budget) {
  std::vector<std::string> army;
  for (bool bought = true; bought;) {
    bought = false;
    for (const std::string& type : onSale) {
      int cost = game::ConfigsManager::units().at(type).cost;
      if (cost > 0 && budget >= cost) {
        army.push_back(type);
        budget -= cost;
        bought = true;
      }
    }
  }
  return army;
}

// The dearest type it can still afford, each time.
std::vector<std::string> DearestFirst(std::vector<std::string> onSale, int budget) {
  std::sort(onSale.begin(), onSale.end(), [](auto& a, auto& b) {
    return game::ConfigsManager::units().at(a).cost > game::ConfigsManager::units().at(b).cost;
  });
  std::vector<std::string> army;
  for (const std::string& type : onSale)
    for (int cost = game::ConfigsManager::units().at(type).cost; cost > 0 && budget >= cost; budget -= cost)
      army.push_back(type);
  return army;
}

// Buys the army on every level, places it on the droppable columns in index order (or from the
// last one backwards), presses Start and runs the battle to its end.
void ShippedLevelsTest::PlayEveryLevel(const char* name, const Shopper& shop, bool fromTheBack) {
  for (int level = 0; level < LevelCount(); ++level) {
    SCOPED_TRACE(fmt::format("level {}, {}", level + 1, name));
    GameManager* gm = LoadLevel(level);
    ASSERT_NE(gm, nullptr);
    std::vector<std::string> types = shop(gm->unitNames, gm->money);
    std::vector<int> columns = Droppable(*gm);
    if (fromTheBack) std::reverse(columns.begin(), columns.end());
    ASSERT_FALSE(types.empty());
    for (size_t i = 0; i < types.size() && i < columns.size(); ++i) {
      auto index = std::find(gm->unitNames.begin(), gm->unitNames.end(), types[i]) - gm->unitNames.begin();
      ASSERT_NE(gm->SpawnUnit(static_cast<int>(index), columns[i]), nullptr);
    }
    EXPECT_FALSE(gm->CheckEnoughMoneyForAnyUnit());  // Start would be enabled
    driver->Step();

    battletest::BattleWatch watch;
    host::LogCapture log;
    const double start = rt->GetTime().time;
    gm->StartGame();
    bool over = false;
    while (!over && rt->GetTime().time < start + kBattleBound) {
      driver->Step();
      if (gm->turn >= 1) {
        ASSERT_TRUE(battletest::BlocksFollowUnits(*gm)) << "at " << rt->GetTime().time << " s";
      }
      over = gm->Over();
    }
    ASSERT_TRUE(over) << "still fighting after " << kBattleBound << " s";
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
    EXPECT_EQ(watch.overlapping, 0);
    std::printf("level %2d, %-26s %-9s in %6.1f s, %2d turns, %zu units\n", level + 1, name,
                gm->Stalemate() ? "stalemate"
                : gm->Won()     ? "won"
                                : "lost",
                rt->GetTime().time - start, gm->turn, types.size());
  }
}

TEST_F(ShippedLevelsTest, TheCheapestTypeRepeated) {
  PlayEveryLevel("cheapest repeated", CheapestRepeated, false);
}

TEST_F(ShippedLevelsTest, OneOfEachInTurn) {
  PlayEveryLevel("one of each", Mixed, false);
}

TEST_F(ShippedLevelsTest, TheDearestFirstPlacedFromTheBack) {
  PlayEveryLevel("dearest first, at the back", DearestFirst, true);
}

}  // namespace
