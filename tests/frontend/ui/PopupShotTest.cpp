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
#include "game/hud/Interface.h"
#include "game/hud/PopupGameEnd.h"
#include "game/hud/PopupLoading.h"
#include "game/hud/PopupUnitInfo.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelScene.h"
#include "game/map/ColumnVisuals.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/GUIManager.h"
#include "game/units/CharacterArt.h"
#include "game/units/UnitTemplate.h"
#include "platform/ads/HouseAdService.h"
#include "platform/widgets/LocalizationTable.h"
#include "platform/widgets/Widget.h"
#include "support/InterfaceDriver.h"

namespace {

using game::GUIManager;

class PopupShotTest : public frontendtest::FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    ASSERT_TRUE(english.Load("en"));
    widgets::Localization::Install(&english);
    game::GameData::Instance.reset();
    rt->Prefs().SetString(game::GameData::KEY, R"({"level":0,"tutorial":1000})");
    game::RegisterColumnVisuals(rt->GetTemplates());
    game::RegisterCharacterArt(rt->GetTemplates());
    game::RegisterUnitTemplate(rt->GetTemplates());
    game::RegisterTutorialTypes();
    game::RegisterInterface(*rt);
    game::AddScenes(*rt, [](host::Runtime& r) {
      r.CreateObject("ConfigsManager")->AddComponent<game::ConfigsManager>();
      r.CreateObject("LevelManager")->AddComponent<game::LevelManager>();
      r.Instantiate("UI/UIRoot");
    });
    rt->LoadScene(0);
    driver->StepFrames(5);
  }
  void TearDown() override {
    FrontendTest::TearDown();
    game::ConfigsManager::ClearAll();
    game::GameData::Instance.reset();
    widgets::Localization::Install(nullptr);
  }

  // Every widget under `root` that is meant to be seen whole (not a backdrop) lies inside the
  // picture.
  void ExpectOnScreen(host::SceneObject& root, int width, int height) {
    const host::Camera* cam = testsupport::InterfaceCamera(*rt);
    ASSERT_NE(cam, nullptr);
    int checked = 0;
    for (widgets::Widget* w : root.GetComponentsInChildren<widgets::Widget>(false)) {
      if (w->size.x >= 2000) continue;  // a backdrop over everything
      widgets::WorldRect r = w->GetWorldRect();
      host::Vec3 a = cam->WorldToScreen(r.min), b = cam->WorldToScreen(r.max);
      EXPECT_GE(std::min(a.x, b.x), -1.0f) << w->Object().Path();
      EXPECT_GE(std::min(a.y, b.y), -1.0f) << w->Object().Path();
      EXPECT_LE(std::max(a.x, b.x), width + 1.0f) << w->Object().Path();
      EXPECT_LE(std::max(a.y, b.y), height + 1.0f) << w->Object().Path();
      ++checked;
    }
    EXPECT_GT(checked, 0);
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
  ads::HouseAdService service(settings);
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

}  // namespace
