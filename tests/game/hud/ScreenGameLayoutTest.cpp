// The battle screen fits a landscape 1280×720 window and a portrait 720×1280 one with the most
// unit types a level sells: every part on screen, no two parts over each other, touch targets
// of at least 44 pixels.
#include <fmt/core.h>
#include <gtest/gtest.h>

#include "game/map/HexagonMap.h"
#include "game/units/Unit.h"
#include "platform/ads/HouseAdPanel.h"
#include "platform/ads/HouseAdService.h"
#include "platform/widgets/Widget.h"
#include "support/ShippedGame.h"

namespace {

// Measures the drawn parts of the battle screen in pixels and checks that they stay on screen,
// don't cover each other and are large enough to touch. Box() turns a widget's world rectangle
// into a PixelBox through the interface camera, and the tests compare these boxes. Both tests run
// once for each window size given at the end, setting the size first and stepping frames before
// they measure. Overlaps() uses strict comparisons, so boxes that only share an edge, such as 0 to
// 10 and 10 to 20, don't count as overlapping.
struct PixelBox {
  float x0, y0, x1, y1;
  bool Overlaps(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  std::string Text() const { return fmt::format("[{:.0f},{:.0f} .. {:.0f},{:.0f}]", x0, y0, x1, y1); }
};

class ScreenGameLayoutTest : public testsupport::ShippedGameTest,
                             public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  // Uses EXPECT because ASSERT can't be used in a function that returns a value. A missing object
  // or widget records a failure and gives an all-zero box, so the test goes on and reports the
  // other parts as well.
  PixelBox Box(const std::string& path) {
    host::SceneObject* o = Ui(path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) return {};
    auto* w = o->GetComponent<widgets::Widget>();
    EXPECT_NE(w, nullptr) << path;
    if (!w) return {};
    const host::Camera* cam = testsupport::InterfaceCamera(*rt);
    widgets::WorldRect r = w->GetWorldRect();
    host::Vec3 a = cam->WorldToScreen(r.min), b = cam->WorldToScreen(r.max);
    // Sorts the two projected corners so that x0 <= x1 and y0 <= y1 hold whatever way they come
    // out; Overlaps() and the size checks rely on it.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }
};

TEST_P(ScreenGameLayoutTest, FitsWithoutOverlapsAndWithFingerSizedTargets) {
  auto [width, height] = GetParam();
  driver->SetScreenSize(width, height);
  game::GameManager& gm = Battle();
  // Seven names, matching the seven icon targets added below; the two counts must change together.
  gm.unitNames = {"Swordsman", "Archer", "Spearman", "Knight", "Defender", "Ranger", "Gunner"};
  // Raised by hand so that the screen rebuilds its icons from the new list without a level being
  // loaded.
  game::GameManager::OnLevelLoaded.Raise();
  // The lambda is called on the spot and gives the first column that is droppable and not blocked.
  // Without the placed unit DelBtn would not be shown, and Box() would fail on it.
  gm.SpawnUnit(0, [&] {
    for (int i = 0;; ++i)
      if (gm.map->GetColumAt(i)->dropable && !gm.map->IsColumnBlocked(i)) return i;
  }());  // a selected unit shows Delete
  // Lets the new window size, the icons and the Delete button reach the layout before it is
  // measured.
  driver->StepFrames(2);

  const std::string game = "ScreenContainer/Game/";
  std::vector<std::string> parts{"LevelLbl/Back", "MoneyLbl/Back", "SpawnUnitGrp", "StartBtn",
                                 "DelBtn",        "SpeedBtn",      "SettingsBtn"};
  std::vector<std::string> targets{"StartBtn", "DelBtn", "SpeedBtn", "SettingsBtn"};
  for (int i = 0; i < 7; ++i) targets.push_back("SpawnUnitGrp/UnitIcons/" + std::to_string(i));

  // Edges count as inside, so a part may lie flush with the border of the window.
  auto inside = [&](const PixelBox& b) { return b.x0 >= 0 && b.y0 >= 0 && b.x1 <= width && b.y1 <= height; };
  for (auto& p : parts) EXPECT_TRUE(inside(Box(game + p))) << p << " " << Box(game + p).Text();
  // Starting j after i compares each pair once and never a part with itself: 21 pairs for the 7
  // parts.
  for (size_t i = 0; i < parts.size(); ++i)
    for (size_t j = i + 1; j < parts.size(); ++j)
      EXPECT_FALSE(Box(game + parts[i]).Overlaps(Box(game + parts[j])))
          << parts[i] << " " << Box(game + parts[i]).Text() << " and " << parts[j] << " "
          << Box(game + parts[j]).Text();
  PixelBox bar = Box(game + "SpawnUnitGrp");
  for (size_t i = 0; i < targets.size(); ++i) {
    PixelBox t = Box(game + targets[i]);
    EXPECT_GE(t.x1 - t.x0, 44) << targets[i];
    EXPECT_GE(t.y1 - t.y0, 44) << targets[i];
    // Only the icons belong to the bar, so only they must lie within its box; the other buttons
    // stand outside it.
    if (targets[i].starts_with("SpawnUnitGrp/")) {
      EXPECT_TRUE(t.x0 >= bar.x0 && t.x1 <= bar.x1 && t.y0 >= bar.y0 && t.y1 <= bar.y1)
          << targets[i] << t.Text();
    }
    for (size_t j = i + 1; j < targets.size(); ++j)
      EXPECT_FALSE(t.Overlaps(Box(game + targets[j]))) << targets[i] << " and " << targets[j];
  }
  // The level and the money stay readable: text boxes on screen.
  EXPECT_TRUE(inside(Box(game + "LevelLbl")));
  EXPECT_TRUE(inside(Box(game + "MoneyLbl")));
}

TEST_P(ScreenGameLayoutTest, TheTopOfTheScreenKeepsClearOfAShownBanner) {
  auto [width, height] = GetParam();
  driver->SetScreenSize(width, height);
  driver->StepFrames(2);
  const std::string game = "ScreenContainer/Game/";
  // Taken before the banner exists, as the places to which the labels must return at the end.
  const PixelBox levelBefore = Box(game + "LevelLbl/Back"), moneyBefore = Box(game + "MoneyLbl/Back");

  ads::HouseAdService service{ads::HouseAdSettings{}};  // the shipped banner template
  auto banner = service.CreateBanner("", ads::AdSize::SmartBanner, ads::AdPosition::Top);
  banner->Show();
  driver->StepFrames(2);
  auto* strip = rt->FindFirst<ads::HouseAdPanel>();
  ASSERT_NE(strip, nullptr);
  const std::string stripPath = "UIRoot/" + strip->Object().Name();
  // Box() finds the strip by name, so this makes sure the name leads to this very object and not
  // to another one that shares it.
  ASSERT_EQ(rt->Find(stripPath), &strip->Object());
  const PixelBox band = Box(strip->Object().Name());
  // y1 is the upper edge, so a strip along the top ends at the window height; one pixel is allowed
  // for rounding.
  EXPECT_NEAR(band.y1, height, 1) << "along the top " << band.Text();  // screen y runs up
  // DelBtn is left out, since no unit is selected in this test and the button is not shown.
  for (const char* part :
       {"LevelLbl/Back", "MoneyLbl/Back", "SpawnUnitGrp", "StartBtn", "SpeedBtn", "SettingsBtn"}) {
    const PixelBox b = Box(game + part);
    EXPECT_FALSE(b.Overlaps(band)) << part << " " << b.Text() << " under the banner " << band.Text();
    // Making room for the banner must not push a part out at the bottom, where y falls below 0.
    EXPECT_TRUE(b.y0 >= 0) << part << " " << b.Text();
  }

  banner->Hide();
  driver->StepFrames(2);
  EXPECT_EQ(Box(game + "LevelLbl/Back").y0, levelBefore.y0) << "back in place once the banner is gone";
  EXPECT_EQ(Box(game + "MoneyLbl/Back").y0, moneyBefore.y0);
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenGameLayoutTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{720, 1280}), [](const auto& info) {
                           // Names each run by its size, such as 1280x720. GoogleTest takes only
                           // letters, digits and underscores in these names, so an x joins the
                           // numbers.
                           return fmt::format("{}x{}", info.param.first, info.param.second);
                         });

}  // namespace
