// The touch targets a new player trips over, measured on a phone 390 points wide. The interface
// keeps at least 720 units across its narrower side (UIRoot minWidth/minHeight), so on such a
// phone, upright (390×844) or on its side (844×390), 720 units span 390 points: one point is
// 1.85 units and 44 points are 81 units. A picture of 390×844 pixels has one pixel per point.
// Each target is measured twice, both at least 44 points each way: the box a tap hits (its
// collider) and what is drawn of it (the pixels that change when it is hidden). The advert
// banner shows, as it does once loaded, so popups are fitted beside it as a player sees them.
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "frontend/support/FrontendTest.h"
#include "frontend/window/Offscreen.h"
#include "game/battle/GameManager.h"
#include "game/config/GameData.h"
#include "game/ui/GUIManager.h"
#include "platform/ads/HouseAdService.h"
#include "platform/host/Collider.h"
#include "platform/widgets/LocalizationTable.h"
#include "support/GameFixture.h"
#include "support/InterfaceDriver.h"

namespace {

constexpr float kFinger = 44;          // points: the least a target may measure each way
constexpr float kApart = kFinger / 2;  // points between a destructive answer and its Cancel

struct Box {
  float x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  float Width() const { return x1 - x0; }
  float Height() const { return y1 - y0; }
  bool Empty() const { return x1 < x0 || y1 < y0; }
  // The space between two boxes along the axis they are apart on; < 0 when they overlap.
  float Gap(const Box& o) const {
    return std::max(std::max(o.x0 - x1, x0 - o.x1), std::max(o.y0 - y1, y0 - o.y1));
  }
  std::string Text() const {
    return fmt::format("{:.0f}x{:.0f} at {:.0f},{:.0f}", Width(), Height(), x0, y0);
  }
};

class TouchTargetTest : public testsupport::GameFixture<frontendtest::FrontendTest>,
                        public testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_TRUE(english.Load("en"));
    widgets::Localization::Install(&english);
    game::GameData::Instance.reset();
    rt->Prefs().SetString(game::GameData::KEY, R"({"level":4,"tutorial":1000})");
    std::tie(width, height) = GetParam();
    driver->SetScreenSize(width, height);
    StartGame();
    ASSERT_TRUE(driver->RunUntil(
        [] { return game::GameManager::instance && !game::GameManager::instance->unitNames.empty(); }, 10));
    ads::HouseAdSettings settings = ads::AdsConfig::Load().SaneHouse();
    settings.loadSeconds = 0;
    settings.minSecondsBetween = 0;
    service = std::make_unique<ads::HouseAdService>(settings);
    service->SetPlayFacts({.level = 99});
    banner = service->CreateBanner("b", ads::AdSize::SmartBanner, ads::AdPosition::Top);
    banner->Show();
    driver->RunFor(0.5);
  }
  void TearDown() override {
    banner.reset();
    service.reset();
    GameFixture::TearDown();
    game::GameData::Instance.reset();
    widgets::Localization::Install(nullptr);
  }

  // The box a tap hits, in screen pixels.
  Box Hit(host::SceneObject& o) {
    const auto* box = o.GetComponent<host::BoxCollider>();
    const host::Camera* cam = testsupport::InterfaceCamera(*rt);
    if (!box || !cam) return {};
    Box out{1e9f, 1e9f, -1e9f, -1e9f};
    for (float sx : {-0.5f, 0.5f})
      for (float sy : {-0.5f, 0.5f}) {
        host::Vec3 p = cam->WorldToScreen(
            o.TransformPoint(box->center + host::Vec3{box->size.x * sx, box->size.y * sy, 0}));
        out = {std::min(out.x0, p.x), std::min(out.y0, p.y), std::max(out.x1, p.x), std::max(out.y1, p.y)};
      }
    return out;
  }
  // What is drawn of the object and its children: the pixels that change when it is hidden.
  Box Drawn(host::SceneObject& o) {
    frontend::OffscreenCanvas canvas(width, height);
    canvas.Render(*rt);
    const frontend::Image shown = canvas.Pixels();
    o.SetActive(false);
    canvas.Render(*rt);
    const frontend::Image hidden = canvas.Pixels();
    o.SetActive(true);
    Box out{1e9f, 1e9f, -1e9f, -1e9f};
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const frontend::Rgb a = shown.At(x, y), b = hidden.At(x, y);
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 24) continue;
        out = {std::min(out.x0, float(x)), std::min(out.y0, float(y)), std::max(out.x1, x + 1.0f),
               std::max(out.y1, y + 1.0f)};
      }
    return out;
  }
  // Both measures of the target at `path`, each at least a finger each way.
  std::pair<Box, Box> ExpectFingerSized(const std::string& path) {
    host::SceneObject* o = rt->Find(path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) return {};
    const Box hit = Hit(*o), drawn = Drawn(*o);
    EXPECT_FALSE(drawn.Empty()) << path << " is not drawn";
    EXPECT_GE(hit.Width(), kFinger) << path << " is hit over " << hit.Text();
    EXPECT_GE(hit.Height(), kFinger) << path << " is hit over " << hit.Text();
    EXPECT_GE(drawn.Width(), kFinger) << path << " is drawn " << drawn.Text();
    EXPECT_GE(drawn.Height(), kFinger) << path << " is drawn " << drawn.Text();
    return {hit, drawn};
  }
  // Keeps a picture of the screen as measured, for a person to look at (SKIRMISH_SHOT_DIR).
  void KeepShot(const std::string& name) {
    frontend::OffscreenCanvas canvas(width, height);
    canvas.Render(*rt);
    Keep(canvas, fmt::format("touch-{}-{}x{}", name, width, height));
  }
  // Shows the advert once the service has loaded it.
  template <class Ad>
  void ShowWhenLoaded(Ad& ad) {
    for (int i = 0; i < 5000 && !ad.IsLoaded(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(ad.IsLoaded());
    ad.Show();
  }

  int width = 0, height = 0;
  widgets::LocalizationTable english;
  std::unique_ptr<ads::HouseAdService> service;
  std::unique_ptr<ads::BannerView> banner;
};

TEST_P(TouchTargetTest, TheBattleScreensSpeedButtonAndGear) {
  ExpectFingerSized("UIRoot/ScreenContainer/Game/SpeedBtn");
  ExpectFingerSized("UIRoot/ScreenContainer/Game/SettingsBtn");
  KeepShot("battle");
}

// Reset asks first; its answer and Cancel are finger-sized and kept apart.
TEST_P(TouchTargetTest, TheResetQuestionsAnswers) {
  ASSERT_TRUE(testsupport::TapObject(*driver, "UIRoot/ScreenContainer/Game/SettingsBtn"));
  driver->RunFor(1);
  const std::string settings = "UIRoot/PopupContainer/PopupSettings/";
  ASSERT_TRUE(testsupport::TapObject(*driver, settings + "ResetBtn"));
  driver->RunFor(0.5);
  auto [resetHit, resetDrawn] = ExpectFingerSized(settings + "Confirm/YesBtn");
  auto [cancelHit, cancelDrawn] = ExpectFingerSized(settings + "Confirm/NoBtn");
  EXPECT_GE(resetHit.Gap(cancelHit), kApart) << resetHit.Text() << " and " << cancelHit.Text();
  EXPECT_GE(resetDrawn.Gap(cancelDrawn), kApart) << resetDrawn.Text() << " and " << cancelDrawn.Text();
  KeepShot("reset");
}

TEST_P(TouchTargetTest, TheAdvertsCloseButtons) {
  auto interstitial = service->CreateInterstitial("i");
  interstitial->LoadAd({});
  ShowWhenLoaded(*interstitial);
  driver->RunFor(2.5);  // its close button is there
  ExpectFingerSized("UIRoot/AdInterstitial/CloseBtn");
  KeepShot("interstitial");
  ASSERT_TRUE(testsupport::TapObject(*driver, "UIRoot/AdInterstitial/CloseBtn"));
  driver->StepFrames(2);

  service->RewardBasedVideo().LoadAd({}, "v");
  ShowWhenLoaded(service->RewardBasedVideo());
  driver->RunFor(0.5);
  ExpectFingerSized("UIRoot/AdRewarded/CloseBtn");
  KeepShot("video");
}

INSTANTIATE_TEST_SUITE_P(Phone390Points, TouchTargetTest,
                         testing::Values(std::pair{390, 844}, std::pair{844, 390}), [](const auto& info) {
                           return fmt::format("{}x{}", info.param.first, info.param.second);
                         });

}  // namespace
