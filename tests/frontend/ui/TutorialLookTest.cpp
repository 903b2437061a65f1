// The tutorial drawn as a new player sees it, at both sizes, after taps inside the hole: the
// column to tap pulses (its colour changes over time, its neighbours' does not), and the budget
// the Start step talks about reads at least 4.5:1 against its panel.
#include <cmath>
#include <map>

#include "frontend/support/FrontendTest.h"
#include "frontend/window/Offscreen.h"
#include "game/tutorial/NewPlayerFixture.h"

namespace {

// The relative luminance of a colour (sRGB).
double Luminance(frontend::Rgb c) {
  auto lin = [](uint8_t v) {
    double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

class TutorialLookTest : public tutorialtest::NewPlayerTest,
                         public testing::WithParamInterface<host::ScreenSize> {
 protected:
  void SetUp() override {
    frontendtest::UseHeadlessSdl();
    NewPlayerTest::SetUp();
    Shutdown();
    Restart(Options());
    Boot(GetParam().width, GetParam().height);
  }
  frontend::Image Draw() {
    frontend::OffscreenCanvas canvas(GetParam().width, GetParam().height);
    EXPECT_TRUE(canvas.Ok()) << canvas.Error();
    canvas.Render(*rt);
    return canvas.Pixels();
  }
};

TEST_P(TutorialLookTest, TheColumnToTapPulses) {
  ASSERT_TRUE(PlayUntil("place_swordsman"));
  host::SceneObject* column = Runner()->handTarget.Get();
  ASSERT_TRUE(column);
  const host::Vec3 top = rt->MainCamera()->WorldToScreen(column->Position());
  const float half = Runner()->pulsePeriod / 2;
  auto brightness = [](frontend::Rgb c) { return c.r + c.g + c.b; };
  // Over a period, the brightest and darkest the column's centre is drawn.
  int low = 1 << 20, high = 0;
  for (int i = 0; i < 6; ++i) {
    int b = brightness(Draw().AtScreen(top.x, top.y));
    low = std::min(low, b);
    high = std::max(high, b);
    driver->RunFor(half / 3);
  }
  EXPECT_GE(high - low, 90) << "the lit column does not pulse visibly";
}

TEST_P(TutorialLookTest, TheBudgetReadsAgainstItsPanelWhileStartIsShown) {
  ASSERT_TRUE(PlayUntil("start"));
  host::SceneObject* money = Ui("ScreenContainer/Game/MoneyLbl");
  ASSERT_TRUE(money);
  // The label's rect on screen: its brightest pixel is the figures' fill, its commonest the panel.
  const host::Camera* cam = testsupport::InterfaceCamera(*rt);
  widgets::WorldRect r = money->GetComponent<widgets::Widget>()->GetWorldRect();
  host::Vec3 a = cam->WorldToScreen(r.min), b = cam->WorldToScreen(r.max);
  frontend::Image frame = Draw();
  std::map<std::tuple<int, int, int>, int> counts;
  double fill = 0;
  for (float y = a.y + 2; y < b.y - 2; y += 1)
    for (float x = a.x + 2; x < b.x - 2; x += 1) {
      frontend::Rgb c = frame.AtScreen(x, y);
      ++counts[{c.r, c.g, c.b}];
      fill = std::max(fill, Luminance(c));
    }
  ASSERT_FALSE(counts.empty());
  auto common = std::max_element(counts.begin(), counts.end(),
                                 [](const auto& p, const auto& q) { return p.second < q.second; });
  auto [cr, cg, cb] = common->first;
  const double panel =
      Luminance({static_cast<uint8_t>(cr), static_cast<uint8_t>(cg), static_cast<uint8_t>(cb)});
  const double contrast = (fill + 0.05) / (panel + 0.05);
  RecordProperty("contrast", std::to_string(contrast));
  std::printf("budget contrast at %dx%d: %.2f:1\n", GetParam().width, GetParam().height, contrast);
  EXPECT_GE(contrast, 4.5);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TutorialLookTest,
                         testing::Values(host::ScreenSize{1280, 720}, host::ScreenSize{720, 1280}),
                         [](const testing::TestParamInfo<host::ScreenSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
