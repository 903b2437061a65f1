// The level map fits a landscape and a portrait window and a phone either way up: everything it
// draws on screen, no two of its parts over each other, every node and button at least 44 points
// each way (81 interface units on a phone 390 points wide, 44 pixels in a desktop window).
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "game/hud/PopupLevels.h"
#include "game/levels/DailyChallenge.h"
#include "game/map/HexagonMap.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/Widget.h"
#include "support/ShippedGame.h"

namespace {

struct PixelBox {
  float x0, y0, x1, y1;
  bool Overlaps(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  std::string Text() const { return fmt::format("[{:.0f},{:.0f} .. {:.0f},{:.0f}]", x0, y0, x1, y1); }
};

struct Window {
  int width, height;
  float pointsWide;  // the narrower side in points: a phone's, or the window's pixels
};

class PopupLevelsLayoutTest : public testsupport::ShippedGameTest,
                              public ::testing::WithParamInterface<Window> {
 protected:
  PopupLevelsLayoutTest() { tutorialDone = true; }
  PixelBox Box(const host::SceneObject& o) {
    const auto* w = o.GetComponent<widgets::Widget>();
    EXPECT_NE(w, nullptr) << o.Path();
    if (!w) return {};
    const host::Camera* cam = testsupport::InterfaceCamera(*rt);
    widgets::WorldRect r = w->GetWorldRect();
    host::Vec3 a = cam->WorldToScreen(r.min), b = cam->WorldToScreen(r.max);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }
};

TEST_P(PopupLevelsLayoutTest, FitsWithoutOverlapsAndWithFingerSizedTargets) {
  const Window window = GetParam();
  // A run that can make the daily challenge shows it.
  game::DailyChallenge::startJob = [](const game::DailyRequest&) { return nullptr; };
  struct Reset {
    ~Reset() { game::DailyChallenge::startJob = nullptr; }
  } reset;
  driver->SetScreenSize(window.width, window.height);
  driver->StepFrames(2);
  ASSERT_NE(game::GUIManager::instance->CreatePopupOfClass(game::POPUP_LEVELS), nullptr);
  driver->StepFrames(30);
  const std::string map = "PopupContainer/PopupLevels/";
  // A locked node shows its padlock where the stars of an open one stand: both are measured.
  std::vector<std::string> parts{"Coins", "Streak",        "Daily",       "CloseBtn",
                                 "Title", "Pages/PrevBtn", "Pages/Label", "Pages/NextBtn"};
  std::vector<std::string> targets{"CloseBtn", "Daily", "Pages/PrevBtn", "Pages/NextBtn"};
  for (host::SceneObject* node : Ui(map + "Nodes")->Children())
    if (node->ActiveSelf()) {
      parts.push_back("Nodes/" + node->Name());
      targets.push_back("Nodes/" + node->Name());
    }
  const float finger = 44 * std::min(window.width, window.height) / window.pointsWide;
  auto inside = [&](const PixelBox& b) {
    return b.x0 >= 0 && b.y0 >= 0 && b.x1 <= window.width && b.y1 <= window.height;
  };
  for (const std::string& p : parts)
    EXPECT_TRUE(inside(Box(*Ui(map + p)))) << p << " " << Box(*Ui(map + p)).Text();
  for (size_t i = 0; i < parts.size(); ++i)
    for (size_t j = i + 1; j < parts.size(); ++j)
      EXPECT_FALSE(Box(*Ui(map + parts[i])).Overlaps(Box(*Ui(map + parts[j]))))
          << parts[i] << " " << Box(*Ui(map + parts[i])).Text() << " and " << parts[j] << " "
          << Box(*Ui(map + parts[j])).Text();
  for (const std::string& t : targets) {
    const PixelBox b = Box(*Ui(map + t));
    EXPECT_GE(b.x1 - b.x0, finger) << t << " " << b.Text();
    EXPECT_GE(b.y1 - b.y0, finger) << t << " " << b.Text();
  }
  // What a node carries stays on the node's own ground: its stars and its padlock clear of the
  // nodes next to it.
  std::vector<host::SceneObject*> nodes;
  for (host::SceneObject* node : Ui(map + "Nodes")->Children())
    if (node->ActiveSelf()) nodes.push_back(node);
  for (host::SceneObject* node : nodes)
    for (const char* mark : {"Stars/0", "Stars/2", "Lock"}) {
      host::SceneObject* m = node->FindChild(mark);
      ASSERT_NE(m, nullptr) << mark;
      for (host::SceneObject* other : nodes)
        if (other != node) {
          EXPECT_FALSE(Box(*m).Overlaps(Box(*other)))
              << node->Name() << "/" << mark << " over " << other->Name();
        }
    }
}

// The battle screen's Levels button, with every other control of placement showing (Delete,
// Clear, Start): on screen, clear of them all, finger-sized.
TEST_P(PopupLevelsLayoutTest, TheLevelsButtonStandsClearOfTheBattleScreensControls) {
  const Window window = GetParam();
  driver->SetScreenSize(window.width, window.height);
  game::GameManager& gm = Battle();
  gm.SpawnUnit(0, [&] {
    for (int i = 0;; ++i)
      if (gm.map->GetColumAt(i)->dropable && !gm.map->IsColumnBlocked(i)) return i;
  }());  // a selected unit shows Delete, a placed one Clear
  if (host::SceneObject* intro = Ui("ScreenContainer/Game/UnitIntro")) intro->SetActive(false);
  driver->StepFrames(2);
  const std::string game = "ScreenContainer/Game/";
  host::SceneObject* levels = Ui(game + "LevelsBtn");
  ASSERT_NE(levels, nullptr);
  const PixelBox b = Box(*levels);
  const float finger = 44 * std::min(window.width, window.height) / window.pointsWide;
  EXPECT_TRUE(b.x0 >= 0 && b.y0 >= 0 && b.x1 <= window.width && b.y1 <= window.height) << b.Text();
  EXPECT_GE(b.x1 - b.x0, finger);
  EXPECT_GE(b.y1 - b.y0, finger);
  for (const char* part : {"LevelLbl/Back", "MoneyLbl/Back", "PauseBtn", "SpawnUnitGrp", "StartBtn", "DelBtn",
                           "ClearBtn", "SpeedBtn", "SettingsBtn"}) {
    host::SceneObject* o = Ui(game + part);
    ASSERT_NE(o, nullptr) << part;
    EXPECT_FALSE(b.Overlaps(Box(*o))) << "Levels " << b.Text() << " over " << part << " " << Box(*o).Text();
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, PopupLevelsLayoutTest,
                         ::testing::Values(Window{1280, 720, 720}, Window{720, 1280, 720},
                                           Window{390, 844, 390}, Window{844, 390, 390}),
                         [](const auto& info) {
                           return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

}  // namespace
