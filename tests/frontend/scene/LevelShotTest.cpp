// Shots of a shipped level with the game's own art, before and during a battle, checked where a
// person would look: the team ring in front of each unit's feet, the tops of high and low
// columns, and a picture that is not blank.
#include <gtest/gtest.h>

#include <set>

#include "frontend/support/FrontendTest.h"
#include "frontend/window/Offscreen.h"
#include "game/battle/GameManager.h"
#include "game/config/ColorText.h"
#include "game/config/ConfigsManager.h"
#include "game/map/HexagonMap.h"
#include "game/units/Unit.h"
#include "platform/host/Camera.h"
#include "support/GameFixture.h"

namespace {

using game::TeamEnum;

class LevelShotTest : public testsupport::GameFixture<frontendtest::FrontendTest> {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    StartGame(game::kToolStart);
  }

  // Level 4, "The Crag": columns from height 0 to 3, enemies on and around the crag.
  game::GameManager& LoadCrag() {
    rt->LoadScene(4);
    driver->Step();
    game::GameManager& gm = *game::GameManager::instance;
    // Two spearmen and two crossbowmen on the near rows.
    for (auto [type, column] : {std::pair{1, 54}, {1, 31}, {3, 53}, {3, 58}}) gm.SpawnUnit(type, column);
    gm.SetSelectUnit(nullptr);
    driver->RunFor(1);  // the new units have appeared
    return gm;
  }

  host::Vec2 Screen(host::Vec3 world) {
    host::Vec3 s = rt->MainCamera()->WorldToScreen(world);
    return {s.x, s.y};
  }

  // The front edge of the ring under a unit, seen from the camera's side of the field.
  void ExpectTeamRings(const frontend::Image& image, game::GameManager& gm) {
    const host::Color ally = game::ColorOr("#2f80ed", {}), enemy = game::ColorOr("#f28c28", {});
    int checked = 0;
    for (game::Unit* u : gm.UnitsInScene()) {
      if (u->died) continue;
      host::Vec3 feet = u->Object().Position() + host::Vec3{0, -0.48f, 0};
      host::Vec2 p = Screen(feet + host::Vec3{0, 0, -0.27f});
      EXPECT_TRUE(
          frontendtest::SameHue(image.AtScreen(p.x, p.y), u->team == TeamEnum::Ally ? ally : enemy, 0.2f))
          << u->unitName << " on column " << u->column;
      ++checked;
    }
    EXPECT_GE(checked, 6);
  }
};

TEST_F(LevelShotTest, BeforeTheBattle) {
  game::GameManager& gm = LoadCrag();
  frontend::OffscreenCanvas canvas(1280, 720);
  canvas.Render(*rt);
  Keep(canvas, "level4-placement");
  frontend::Image image = canvas.Pixels();
  ExpectTeamRings(image, gm);

  // A free stone column high on the crag (column 22, two steps up) stands higher on screen than
  // the grass at the start of the same row, and each top shows its own ground.
  game::HexagonMap& map = *gm.map;
  ASSERT_EQ(map.GetColumAt(22)->height, 2);
  ASSERT_EQ(map.GetColumAt(46)->height, 0);
  host::Vec2 summit = Screen(map.GetColumAt(22)->Object().Position());
  host::Vec2 meadow = Screen(map.GetColumAt(46)->Object().Position());
  EXPECT_GT(summit.y, meadow.y + 20);
  EXPECT_TRUE(frontendtest::SameHue(image.AtScreen(summit.x, summit.y), game::ColorOr("#9e9e9e", {}), 0.1f));
  frontend::Rgb grass = image.AtScreen(meadow.x, meadow.y);
  EXPECT_GT(grass.g, grass.r);
  EXPECT_GT(grass.g, grass.b);

  std::set<int> colours;
  for (const frontend::Rgb& px : image.pixels) colours.insert(px.r << 16 | px.g << 8 | px.b);
  EXPECT_GT(colours.size(), 200u);
}

TEST_F(LevelShotTest, DuringTheBattle) {
  game::GameManager& gm = LoadCrag();
  gm.StartGame();
  driver->RunFor(8);
  ASSERT_GE(gm.turn, 1);
  frontend::OffscreenCanvas canvas(1280, 720);
  canvas.Render(*rt);
  Keep(canvas, "level4-battle");
  ExpectTeamRings(canvas.Pixels(), gm);
}

// Frames drawn over the kept backdrop equal frames painted in one pass while units walk and
// fight, the camera moves and a column changes colour.
TEST_F(LevelShotTest, TheKeptBackdropChangesNoPixel) {
  game::GameManager& gm = LoadCrag();
  frontend::OffscreenCanvas kept(320, 240), painted(320, 240);
  painted.KeepBackdrop(false);
  gm.StartGame();
  for (int frame = 0; frame < 150; ++frame) {
    if (frame == 60) {
      host::SceneObject& camera = rt->MainCamera()->Object();
      camera.SetPosition(camera.Position() + host::Vec3{0.3f, 0, 0.2f});
    }
    if (frame == 100) gm.map->GetColumAt(20)->SetColor({1, 0.3f, 0.3f, 1});
    driver->Step();
    kept.Render(*rt);
    painted.Render(*rt);
    ASSERT_TRUE(kept.Pixels().pixels == painted.Pixels().pixels) << "frame " << frame;
  }
}

}  // namespace
