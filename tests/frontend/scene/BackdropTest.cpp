// The kept backdrop under the whole battle screen: frames drawn over it equal frames painted in
// one pass while units fight, damage numbers rise, health bars shrink, the camera moves, a column
// changes colour and the interface is laid out for another screen between frames.
#include <gtest/gtest.h>

#include "frontend/window/Offscreen.h"
#include "game/map/HexagonMap.h"
#include "platform/host/Camera.h"
#include "support/ShippedGame.h"

namespace {

class BackdropTest : public testsupport::ShippedGameTest {
 protected:
  void SetUp() override {
    tutorialDone = true;
    ShippedGameTest::SetUp();
  }
};

TEST_F(BackdropTest, FramesOverTheBackdropEqualFramesPaintedInOnePass) {
  game::GameManager& gm = Battle();
  // Both armies at close quarters on the first level's field.
  for (int i = 0; gm.map->GetColumAt(i) && i < 40; i += 3)
    if (!gm.map->IsColumnBlocked(i)) gm.SpawnUnit(i % static_cast<int>(gm.unitNames.size()), i);
  gm.StartGame();
  frontend::OffscreenCanvas kept(480, 270), painted(480, 270), keptUpright(270, 480),
      paintedUpright(270, 480);
  painted.KeepBackdrop(false);
  paintedUpright.KeepBackdrop(false);
  for (int frame = 0; frame < 240; ++frame) {
    if (frame == 80) {
      host::SceneObject& camera = rt->MainCamera()->Object();
      camera.SetPosition(camera.Position() + host::Vec3{0.4f, 0, 0.3f});
    }
    if (frame == 120) gm.map->GetColumAt(5)->SetColor({1, 0.3f, 0.3f, 1});
    driver->Step();
    // Every fourth frame also in an upright window, so each canvas sees the screen change size.
    const bool upright = frame % 4 == 0;
    for (auto [a, b] : {std::pair{&kept, &painted}, {&keptUpright, &paintedUpright}}) {
      if (a == &keptUpright && !upright) continue;
      a->Render(*rt);
      b->Render(*rt);
      ASSERT_TRUE(a->Pixels().pixels == b->Pixels().pixels) << "frame " << frame << " at " << a->Width();
    }
  }
  EXPECT_GT(gm.turn, 0);
}

}  // namespace
