// Every shipped level shows its whole field in a landscape window and in a phone held upright:
// the top of every column is drawn inside the window.
#include <fmt/core.h>
#include <gtest/gtest.h>

#include "game/levels/CameraFraming.h"
#include "game/levels/ShippedLevelsFixture.h"
#include "game/map/HexagonMap.h"

namespace {

// The parameter is the window's width and height in pixels.
class BattleCameraFitTest : public testsupport::ShippedLevelsFixture,
                            public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(BattleCameraFitTest, EveryColumnTopIsInsideTheWindow) {
  auto [width, height] = GetParam();
  // Set before the first level loads, so each level is loaded into a window of this size.
  driver->SetScreenSize(width, height);
  // Levels count from 1 in the messages but from 0 in LoadLevel.
  for (int level = 1; level <= LevelCount(); ++level) {
    game::GameManager* gm = LoadLevel(level - 1);
    ASSERT_NE(gm, nullptr) << "level " << level;
    const host::Camera* cam = rt->MainCamera();
    for (int i = 0; game::HexColumn* c = gm->map->GetColumAt(i); ++i) {
      host::Vec3 p = cam->WorldToScreen(c->Object().Position());
      // A point on the window's edge still counts as inside.
      EXPECT_TRUE(p.x >= 0 && p.x <= width && p.y >= 0 && p.y <= height)
          << "level " << level << " column " << i << " drawn at " << fmt::format("{:.0f},{:.0f}", p.x, p.y);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, BattleCameraFitTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{720, 1280}), [](const auto& info) {
                           // Names the runs by size, such as 1280x720, so a failure tells which
                           // window it was.
                           return fmt::format("{}x{}", info.param.first, info.param.second);
                         });

TEST(NarrowWindowZoomTest, WidensOnlyWindowsNarrowerThanTheField) {
  EXPECT_FLOAT_EQ(game::NarrowWindowZoom({1280, 720}), 1);
  // Barely wider than high, yet still no zoom: 1.07 * 900 / 1000 is 0.963, and the result does not
  // go below 1.
  EXPECT_FLOAT_EQ(game::NarrowWindowZoom({1000, 900}), 1);
  // About 1.902.
  EXPECT_NEAR(game::NarrowWindowZoom({720, 1280}), 1.07f * 1280 / 720, 1e-4);
  // A window without a size must give 1, not the result of dividing zero by zero.
  EXPECT_FLOAT_EQ(game::NarrowWindowZoom({0, 0}), 1);
}

}  // namespace
