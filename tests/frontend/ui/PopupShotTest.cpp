// Shots of every popup and house advert over the first level, in a landscape and a portrait
// window: everything they show lies inside the picture. The pictures are kept for a person to
// look at (SKIRMISH_SHOT_DIR).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "frontend/support/FrontendTest.h"
#include "frontend/window/Offscreen.h"
#include "game/config/ConfigsManager.h"
#include "game/config/GameData.h"
#include "game/hud/PopupGameEnd.h"
#include "game/hud/PopupLoading.h"
#include "game/hud/PopupSettings.h"
#include "game/hud/PopupUnitInfo.h"
#include "game/levels/LevelManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/GUIManager.h"
#include "platform/ads/HouseAdService.h"
#include "platform/widgets/LocalizationTable.h"
#include "platform/widgets/Widget.h"
#include "support/GameFixture.h"
#include "support/InterfaceDriver.h"

namespace {

using game::GUIManager;

class PopupShotTest : public testsupport::GameFixture<frontendtest::FrontendTest> {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_TRUE(english.Load("en"));
    widgets::Localization::Install(&english);
    game::GameData::Instance.reset();
    rt->Prefs().SetString(game::GameData::KEY, R"({"level":0,"tutorial":1000})");
    StartGame();
    driver->StepFrames(5);
  }
  void TearDown() override {
    GameFixture::TearDown();
    game::GameData::Instance.reset();
    widgets::Localization::Install(nullptr);
  }

  // Where a widget is drawn, in screen pixels from the bottom left.
  widgets::WorldRect OnScreen(const widgets::Widget& w) {
    const host::Camera* cam = testsupport::InterfaceCamera(*rt);
    widgets::WorldRect r = w.GetWorldRect();
    host::Vec3 a = cam->WorldToScreen(r.min), b = cam->WorldToScreen(r.max);
    return {{std::min(a.x, b.x), std::min(a.y, b.y), 0}, {std::max(a.x, b.x), std::max(a.y, b.y), 0}};
  }
  // Every widget under `root` that is meant to be seen whole (not a backdrop) lies inside the
  // rows of pixels from `bottom` to `top`, and across the picture.
  void ExpectWithin(host::SceneObject& root, int width, float bottom, float top) {
    ASSERT_NE(testsupport::InterfaceCamera(*rt), nullptr);
    int checked = 0;
    for (widgets::Widget* w : root.GetComponentsInChildren<widgets::Widget>(false)) {
      if (w->size.x >= 2000) continue;  // a backdrop over everything
      widgets::WorldRect r = OnScreen(*w);
      EXPECT_GE(r.min.x, -1.0f) << w->Object().Path();
      EXPECT_GE(r.min.y, bottom - 1.0f) << w->Object().Path();
      EXPECT_LE(r.max.x, width + 1.0f) << w->Object().Path();
      EXPECT_LE(r.max.y, top + 1.0f) << w->Object().Path();
      ++checked;
    }
    EXPECT_GT(checked, 0);
  }
  void ExpectOnScreen(host::SceneObject& root, int width, int height) {
    ExpectWithin(root, width, 0, static_cast<float>(height));
  }

  // An advert of the house service, loaded and shown.
  template <class Ad>
  void ShowWhenLoaded(Ad& ad) {
    for (int i = 0; i < 5000 && !ad.IsLoaded(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(ad.IsLoaded());
    ad.Show();
  }

  widgets::LocalizationTable english;
};

TEST_F(PopupShotTest, EveryPopupFitsALandscapeAndAPortraitScreen) {
  ads::HouseAdSettings settings = ads::AdsConfig::Load().SaneHouse();
  settings.loadSeconds = 0;
  settings.minSecondsBetween = 0;  // the interstitial shows whenever it is asked to
  ads::HouseAdService service(settings);
  service.SetPlayFacts({.level = settings.interstitialFromLevel});
  std::unique_ptr<ads::InterstitialAd> interstitial;
  std::unique_ptr<ads::BannerView> banner;

  struct Case {
    const char* name;
    const char* path;  // what it shows, from the top
    std::function<void()> open;
  };
  const Case cases[] = {
      {"end-win", "UIRoot/PopupContainer/PopupGameEnd",
       [] { GUIManager::instance->CreatePopup<game::PopupGameEnd>({true}); }},
      {"end-lose", "UIRoot/PopupContainer/PopupGameEnd",
       [] { GUIManager::instance->CreatePopup<game::PopupGameEnd>({false}); }},
      {"loading", "UIRoot/PopupContainer/PopupLoading",
       [] { GUIManager::instance->CreatePopup<game::PopupLoading>({}); }},
      {"unit-info", "UIRoot/PopupContainer/PopupUnitInfo",
       [] { GUIManager::instance->CreatePopup<game::PopupUnitInfo>({"Knight"}); }},
      {"ad-interstitial", "UIRoot/AdInterstitial",
       [&] {
         interstitial = service.CreateInterstitial("i");
         interstitial->LoadAd({});
         ShowWhenLoaded(*interstitial);
       }},
      {"ad-rewarded", "UIRoot/AdRewarded",
       [&] {
         service.RewardBasedVideo().LoadAd({}, "v");
         ShowWhenLoaded(service.RewardBasedVideo());
       }},
      {"ad-banner", "UIRoot/AdBanner",
       [&] {
         banner = service.CreateBanner("b", ads::AdSize::SmartBanner, ads::AdPosition::Top);
         banner->Show();
       }},
  };
  for (auto [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(width) + "x" + std::to_string(height));
      driver->SetScreenSize(width, height);
      c.open();
      driver->RunFor(2.5);  // faded in; an interstitial's close button is there
      host::SceneObject* shown = rt->Find(c.path);
      ASSERT_NE(shown, nullptr);
      ExpectOnScreen(*shown, width, height);
      frontend::OffscreenCanvas canvas(width, height);
      canvas.Render(*rt);
      Keep(canvas,
           std::string("popup-") + c.name + "-" + std::to_string(width) + "x" + std::to_string(height));
      // Away before the next one.
      GUIManager::instance->ClearPopups(false);
      interstitial.reset();
      banner.reset();
      if (host::SceneObject* video = rt->Find("UIRoot/AdRewarded")) video->SendMessage("OnAdCloseBtnClick");
      driver->StepFrames(2);
    }
  }
}

// While the advert banner shows along the top or the bottom, every popup the battle screen
// opens lies in the rest of the screen, whole.
TEST_F(PopupShotTest, EveryPopupKeepsClearOfTheBanner) {
  ads::HouseAdSettings settings = ads::AdsConfig::Load().SaneHouse();
  ads::HouseAdService service(settings);
  struct Case {
    const char* name;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"PopupGameEnd", [] { GUIManager::instance->CreatePopup<game::PopupGameEnd>({true}); }},
      {"PopupLoading", [] { GUIManager::instance->CreatePopup<game::PopupLoading>({}); }},
      {"PopupUnitInfo", [] { GUIManager::instance->CreatePopup<game::PopupUnitInfo>({"Knight"}); }},
      {"PopupSettings", [] { GUIManager::instance->CreatePopup<game::PopupSettings>({}); }},
  };
  for (auto [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
    for (ads::AdPosition side : {ads::AdPosition::Top, ads::AdPosition::Bottom}) {
      driver->SetScreenSize(width, height);
      auto banner = service.CreateBanner("b", ads::AdSize::SmartBanner, side);
      banner->Show();
      driver->Step();
      host::SceneObject* strip = rt->Find("UIRoot/AdBanner");
      ASSERT_NE(strip, nullptr);
      const widgets::WorldRect bannerRect = OnScreen(*strip->GetComponent<widgets::Widget>());
      const bool top = side == ads::AdPosition::Top;
      ASSERT_NEAR(top ? bannerRect.max.y : bannerRect.min.y, top ? height : 0, 1)
          << "the strip is at its edge";
      for (const Case& c : cases) {
        const std::string shot = std::string("banner-") + (top ? "top-" : "bottom-") + c.name + "-" +
                                 std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(shot);
        c.open();
        driver->RunFor(0.5);  // faded in
        host::SceneObject* shown = rt->Find(std::string("UIRoot/PopupContainer/") + c.name);
        ASSERT_NE(shown, nullptr);
        ExpectWithin(*shown, width, top ? 0 : bannerRect.max.y,
                     top ? bannerRect.min.y : static_cast<float>(height));
        frontend::OffscreenCanvas canvas(width, height);
        canvas.Render(*rt);
        Keep(canvas, shot);
        GUIManager::instance->ClearPopups(false);
        driver->StepFrames(2);
      }
      banner.reset();
      driver->StepFrames(2);
    }
  }
}

// A popup already open when the banner comes makes room for it, and stands as designed again once
// the banner goes.
TEST_F(PopupShotTest, AnOpenPopupMakesRoomForTheBannerWhileItShows) {
  ads::HouseAdService service(ads::AdsConfig::Load().SaneHouse());
  driver->SetScreenSize(1280, 720);
  GUIManager::instance->CreatePopup<game::PopupSettings>({});
  driver->RunFor(0.5);
  host::SceneObject& popup = *rt->Find("UIRoot/PopupContainer/PopupSettings");
  const host::Vec3 designed = popup.LocalPosition();
  EXPECT_EQ(designed.x, 0);
  EXPECT_EQ(designed.y, 0);
  EXPECT_EQ(popup.LocalScale(), host::Vec3::One());

  auto banner = service.CreateBanner("b", ads::AdSize::SmartBanner, ads::AdPosition::Top);
  banner->Show();
  driver->Step();
  const widgets::WorldRect strip = OnScreen(*rt->Find("UIRoot/AdBanner")->GetComponent<widgets::Widget>());
  ExpectWithin(popup, 1280, 0, strip.min.y);
  EXPECT_EQ(popup.LocalPosition().z, designed.z) << "it stays in its place in the stack";

  banner->Hide();
  driver->Step();
  EXPECT_EQ(popup.LocalPosition(), designed);
  EXPECT_EQ(popup.LocalScale(), host::Vec3::One());
}

}  // namespace
