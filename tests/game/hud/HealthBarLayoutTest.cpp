// Health bars stay readable in a crowd: with every free column of the player's side filled and
// the camera zoomed out as far as the wheel goes, no two bars' drawn rectangles touch, before
// Start and through the first seconds of the battle, and every bar stays within a readable size.
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/hud/UIHealthBar.h"
#include "game/levels/LevelManager.h"
#include "game/map/HexColumn.h"
#include "game/map/HexagonMap.h"
#include "platform/widgets/ProgressBar.h"
#include "platform/widgets/UIRoot.h"
#include "support/ShippedGame.h"

namespace {

struct Shape {
  int width, height;
};

// Interface units: the readable range of a bar's width and the least height.
constexpr float kMinWidth = 30, kMaxWidth = 90, kMinHeight = 6;

class HealthBarLayoutTest : public testsupport::ShippedGameTest, public ::testing::WithParamInterface<Shape> {
 protected:
  HealthBarLayoutTest() { tutorialDone = true; }

  // The drawn rectangle of every live bar, in interface units.
  std::vector<widgets::WorldRect> BarRects() {
    std::vector<widgets::WorldRect> rects;
    const host::SceneObject& root = widgets::UIRoot::instance->Object();
    for (game::UIHealthBar* bar : root.GetComponentsInChildren<game::UIHealthBar>()) {
      if (!bar->Character()) continue;
      widgets::ProgressBar* progress = bar->progressBar.Get(bar->Object());
      if (!progress) continue;
      widgets::WorldRect r{{1e30f, 1e30f, 0}, {-1e30f, -1e30f, 0}};
      for (const widgets::Widget* w : progress->Object().GetComponentsInChildren<widgets::Widget>()) {
        widgets::WorldRect wr = w->GetWorldRect();
        host::Vec3 a = root.InverseTransformPoint(wr.min), b = root.InverseTransformPoint(wr.max);
        r.min = {std::min(r.min.x, a.x), std::min(r.min.y, a.y), 0};
        r.max = {std::max(r.max.x, b.x), std::max(r.max.y, b.y), 0};
      }
      rects.push_back(r);
    }
    return rects;
  }
  // One line for each bar out of the readable range and each pair that overlaps.
  std::vector<std::string> Faults(double at) {
    std::vector<std::string> faults;
    std::vector<widgets::WorldRect> rects = BarRects();
    for (size_t i = 0; i < rects.size(); ++i) {
      const host::Vec3 size = rects[i].max - rects[i].min;
      if (size.x < kMinWidth || size.x > kMaxWidth || size.y < kMinHeight)
        faults.push_back(fmt::format("{:.2f} s: a bar {:.0f}x{:.0f}", at, size.x, size.y));
      for (size_t j = 0; j < i; ++j) {
        const widgets::WorldRect &a = rects[i], &b = rects[j];
        if (a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y)
          faults.push_back(fmt::format("{:.2f} s: bars at {:.0f},{:.0f} and {:.0f},{:.0f} overlap", at,
                                       a.Center().x, a.Center().y, b.Center().x, b.Center().y));
      }
    }
    return faults;
  }
};

TEST_P(HealthBarLayoutTest, ACrowdAtTheWidestZoomKeepsItsBarsApartAndReadable) {
  const Shape shape = GetParam();
  driver->SetScreenSize(shape.width, shape.height);
  game::GameManager* old = game::GameManager::instance.Get();
  game::LevelManager::instance->level = 13;  // eight enemies
  game::LevelManager::instance->ReloadLevel();
  ASSERT_TRUE(driver->RunUntil([&] { return game::GameManager::instance.Get() != old; }, 10) &&
              WaitForLevel());
  game::GameManager& gm = Battle();
  // Every free column of the player's side taken, whatever the budget.
  for (int i = 0; game::HexColumn* c = gm.map->GetColumAt(i); ++i)
    if (c->dropable && !gm.map->IsColumnBlocked(i)) gm.SpawnUnit(0, i);
  // Out as far as the wheel goes, at the middle of the screen.
  driver->MovePointer({shape.width * 0.5f, shape.height * 0.5f});
  for (int i = 0; i < 60; ++i) {
    driver->TurnWheel(-1);
    driver->Step();
  }
  driver->RunFor(0.5);
  ASSERT_GE(BarRects().size(), 20u);

  std::vector<std::string> faults = Faults(0);
  gm.StartGame();
  for (double t = 0; t < 6; t += 0.1) {
    driver->RunFor(0.1);
    for (std::string& f : Faults(t)) faults.push_back(f);
  }
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults.front();
}

INSTANTIATE_TEST_SUITE_P(Windows, HealthBarLayoutTest, ::testing::Values(Shape{1280, 720}, Shape{720, 1280}),
                         [](const auto& info) {
                           return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

}  // namespace
