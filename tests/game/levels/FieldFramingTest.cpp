// Every shipped level, as a player meets it with the advert banner showing, frames what matters
// in the part of the screen the interface leaves free: each column the player may place on
// takes a tap (not swallowed by the bar, an armed icon raised out of it, Delete or the buttons
// at the sides), and each enemy stands inside the window clear of the banner and the controls.
#include <fmt/core.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/LevelManager.h"
#include "game/map/HexColumn.h"
#include "game/map/HexagonMap.h"
#include "game/units/Unit.h"
#include "platform/widgets/UIInput.h"
#include "platform/widgets/UIRoot.h"
#include "support/ShippedGame.h"

namespace {

struct Shape {
  int width, height;
};

class FieldFramingTest : public testsupport::ShippedGameTest, public ::testing::WithParamInterface<Shape> {
 protected:
  FieldFramingTest() { tutorialDone = true; }

  // Plays level `level` (0 first) from its start, as "Play again" or the next level loads it.
  bool Load(int level) {
    game::GameManager* old = game::GameManager::instance.Get();
    game::LevelManager::instance->level = level;
    game::LevelManager::instance->ReloadLevel();
    return driver->RunUntil([&] { return game::GameManager::instance.Get() != old; }, 10) && WaitForLevel() &&
           driver->RunFor(1);
  }
  host::Vec2 OnScreen(host::Vec3 world) {
    host::Vec3 p = rt->MainCamera()->WorldToScreen(world);
    return {p.x, p.y};
  }
  // Inside the window and under no part of the interface that takes touches.
  bool Clear(host::Vec2 p) {
    return p.x > 0 && p.x < rt->Screen().width && p.y > 0 && p.y < rt->Screen().height &&
           widgets::HitTest(*rt, p) == nullptr;
  }
  // What is not framed clear, one line each: the free columns of the player's side and every
  // enemy, feet and the bar over its head.
  std::vector<std::string> Hidden(const std::string& when) {
    std::vector<std::string> hidden;
    game::GameManager& gm = Battle();
    for (int i = 0; game::HexColumn* c = gm.map->GetColumAt(i); ++i) {
      if (!c->dropable || gm.map->IsColumnBlocked(i)) continue;
      host::Vec2 p = OnScreen(c->Object().Position());
      if (!Clear(p))
        hidden.push_back(fmt::format("{}: player column {} at {:.0f},{:.0f}", when, i, p.x, p.y));
    }
    for (game::Unit* u : gm.UnitsInScene()) {
      if (u->team != game::TeamEnum::Enemy) continue;
      for (float up : {0.0f, 1.3f}) {
        host::Vec2 p = OnScreen(u->Object().Position() + host::Vec3{0, up, 0});
        if (!Clear(p))
          hidden.push_back(
              fmt::format("{}: enemy on column {} ({} up) at {:.0f},{:.0f}", when, u->column, up, p.x, p.y));
      }
    }
    return hidden;
  }
};

TEST_P(FieldFramingTest, PlayerColumnsTakeTapsAndEnemiesShowAtEveryLevel) {
  const Shape shape = GetParam();
  driver->SetScreenSize(shape.width, shape.height);
  // The strip the advert service opens once a banner has loaded; it stays across levels.
  ASSERT_NE(rt->Instantiate("Popups/AdBanner", &widgets::UIRoot::instance->Object()), nullptr);
  const int levels = rt->SceneCount() - 1;
  for (int level = 0; level < levels; ++level) {
    ASSERT_TRUE(Load(level)) << "level " << level + 1;
    const std::string name = fmt::format("level {}", level + 1);
    std::vector<std::string> hidden = Hidden(name);
    // Each icon armed in turn: it rises out of the bar.
    for (size_t i = 0; i < Battle().unitNames.size(); ++i) {
      ASSERT_TRUE(Tap(fmt::format("ScreenContainer/Game/SpawnUnitGrp/UnitIcons/{}", i)));
      for (std::string& h : Hidden(fmt::format("{}, icon {} armed", name, i))) hidden.push_back(h);
    }
    // A unit placed by a tap is selected, and Delete shows.
    for (int i = 0; game::HexColumn* c = Battle().map->GetColumAt(i); ++i) {
      if (!c->dropable || Battle().map->IsColumnBlocked(i)) continue;
      driver->Tap(OnScreen(c->Object().Position()));
      driver->RunFor(0.2);
      break;
    }
    ASSERT_TRUE(Ui("ScreenContainer/Game/DelBtn")) << name << ": no unit placed";
    for (std::string& h : Hidden(name + ", Delete showing")) hidden.push_back(h);
    EXPECT_TRUE(hidden.empty()) << fmt::format("{}", fmt::join(hidden, "\n"));
  }
}

// A phone turned upright mid-level: the camera frames the field again for the new shape.
TEST_F(FieldFramingTest, TurningTheWindowFramesTheFieldAgain) {
  ASSERT_NE(rt->Instantiate("Popups/AdBanner", &widgets::UIRoot::instance->Object()), nullptr);
  for (Shape shape : {Shape{720, 1280}, Shape{1280, 720}}) {
    driver->SetScreenSize(shape.width, shape.height);
    driver->RunFor(0.2);
    std::vector<std::string> hidden = Hidden(fmt::format("{}x{}", shape.width, shape.height));
    EXPECT_TRUE(hidden.empty()) << fmt::format("{}", fmt::join(hidden, "\n"));
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, FieldFramingTest,
                         ::testing::Values(Shape{1280, 720}, Shape{720, 1280}, Shape{1170, 2532}),
                         [](const auto& info) {
                           return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

}  // namespace
