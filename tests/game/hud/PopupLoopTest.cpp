// The loop a player lives in, from the boot scene with the shipped levels, interface and house
// adverts: open a unit type's card from its icon, win level 1 (icons and Start tapped), see the
// result and an advert, press Next, see the loading popup with a
// tip, reach level 2; lose it, skip it by a rewarded video (closing it early first gives
// nothing); the level reached is still there after a restart of the runtime.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/battle/GameManager.h"
#include "game/config/ConfigsManager.h"
#include "game/config/GameData.h"
#include "game/hud/AdmobManager.h"
#include "game/levels/LevelManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/GUIManager.h"
#include "platform/ads/HouseAdService.h"
#include "platform/host/Log.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/LocalizationTable.h"
#include "support/GameFixture.h"
#include "support/InterfaceDriver.h"

namespace {

using game::GameManager;

constexpr const char* kEndPopup = "UIRoot/PopupContainer/PopupGameEnd";
constexpr const char* kLoading = "UIRoot/PopupContainer/PopupLoading";
constexpr const char* kInterstitial = "UIRoot/AdInterstitial";
constexpr const char* kVideo = "UIRoot/AdRewarded";
constexpr const char* kIcons = "UIRoot/ScreenContainer/Game/SpawnUnitGrp/UnitIcons";
constexpr const char* kStart = "UIRoot/ScreenContainer/Game/StartBtn";
constexpr const char* kUnitInfo = "UIRoot/PopupContainer/PopupUnitInfo";

struct Placement {
  const char* unit;
  int column;
};

class PopupLoopTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    testsupport::GameTest::SetUp();
    ASSERT_TRUE(english.Load("en"));
    widgets::Localization::Install(&english);
    // The shipped house service, with adverts that load at once and an interstitial at every
    // battle's end, the first levels' too.
    game::AdmobManager::makeService = [](const ads::AdsConfig& config) {
      ads::HouseAdSettings s = config.SaneHouse();
      s.loadSeconds = 0;
      s.interstitialFromLevel = 1;
      s.minSecondsBetween = 0;
      return std::make_shared<ads::HouseAdService>(s);
    };
  }
  void TearDown() override {
    testsupport::GameTest::TearDown();
    game::AdmobManager::makeService = nullptr;
    game::GameData::Instance.reset();
    widgets::Localization::Install(nullptr);
  }

  // A new process: the runtime, the game's templates and scenes, the boot scene.
  void Launch() {
    game::ConfigsManager::ClearAll();
    game::GameData::Instance.reset();
    auto o = Options();
    o.minimumSceneLoadSeconds = 1.5;  // long enough for the loading popup
    Restart(o);
    // The first level plays its tutorial, as shipped.
    StartGame({.battleSpeed = false});
  }

  // Steps frames until `done`, for at most `seconds` of game time.
  bool Until(const std::function<bool()>& done, double seconds) { return driver->RunUntil(done, seconds); }
  // The same for what waits on an advert: they come from the service's own thread, so each
  // frame also gives it a moment of real time, up to 5 s of it.
  bool UntilAdvert(const std::function<bool()>& done) {
    for (int frame = 0; frame < 5000; ++frame) {
      driver->Step();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  bool Shown(const std::string& path) const { return rt->Find(path) != nullptr; }
  static std::string End(const std::string& child) { return std::string(kEndPopup) + "/" + child; }
  bool Tap(const std::string& path) { return testsupport::TapObject(*driver, path); }
  std::string Text(const std::string& path) const {
    host::SceneObject* o = rt->Find(path);
    return o ? o->GetComponent<widgets::Label>()->Shown() : "(none)";
  }
  int Level() const { return game::LevelManager::instance->level; }

  // The level's placement is on screen, with nothing over it.
  bool Placeable(int level) {
    return Until(
        [&] {
          GameManager* gm = GameManager::instance.Get();
          return gm && gm->Level() == level && !gm->unitNames.empty() && Shown(kStart) && !Shown(kLoading);
        },
        10);
  }
  // Picks each unit type by tapping its icon, places it, and presses Start. (A column takes its
  // unit through the controller: taps on columns are not wired to placement yet.)
  void Fight(int level, const std::vector<Placement>& army) {
    ASSERT_TRUE(Placeable(level));
    GameManager& gm = *GameManager::instance;
    for (const Placement& p : army) {
      auto it = std::find(gm.unitNames.begin(), gm.unitNames.end(), p.unit);
      ASSERT_NE(it, gm.unitNames.end()) << p.unit;
      const int index = static_cast<int>(it - gm.unitNames.begin());
      // The icon picked already: a tap again would open its information instead.
      if (gm.spawningUnit != index) {
        ASSERT_TRUE(Tap(std::string(kIcons) + "/" + std::to_string(index)));
        driver->RunFor(0.2);
      }
      ASSERT_EQ(gm.spawningUnit, index);
      ASSERT_NE(gm.SpawnUnit(gm.spawningUnit, p.column), nullptr);
    }
    ASSERT_TRUE(Tap(kStart));
    ASSERT_TRUE(Until([&] { return gm.Over(); }, 180));
  }
  // The end popup has opened with its interstitial over it; closes the advert.
  void CloseInterstitial(const char* hiddenButton) {
    ASSERT_TRUE(Until([&] { return Shown(kEndPopup); }, 2.5));
    ASSERT_TRUE(UntilAdvert([&] { return Shown(kInterstitial); }));
    // The advert covers the popup: its buttons take no tap.
    const int level = Level();
    ASSERT_TRUE(Tap(End(hiddenButton)));
    EXPECT_EQ(Level(), level);
    EXPECT_TRUE(Shown(kEndPopup));
    const std::string close = std::string(kInterstitial) + "/CloseBtn";
    EXPECT_FALSE(Shown(close));
    ASSERT_TRUE(Until([&] { return Shown(close); }, 3));
    ASSERT_TRUE(Tap(close));
    EXPECT_FALSE(Shown(kInterstitial));
  }

  widgets::LocalizationTable english;
};

// As shipped, the first levels end without a full-screen advert: the result and its buttons.
TEST_F(PopupLoopTest, TheFirstLevelsEndWithoutAnInterstitial) {
  game::AdmobManager::makeService = [](const ads::AdsConfig& config) {
    ads::HouseAdSettings s = config.SaneHouse();
    s.loadSeconds = 0;
    return std::make_shared<ads::HouseAdService>(s);
  };
  rt->Prefs().SetString(game::GameData::KEY, R"({"level":0,"tutorial":1000})");
  host::LogCapture log;
  Launch();
  ASSERT_TRUE(UntilAdvert([&] { return log.Contains("HandleInterstitialLoaded event received"); }));
  Fight(0, {{"Archer", 32}, {"Swordsman", 15}});
  ASSERT_TRUE(Until([&] { return Shown(kEndPopup); }, 2.5));
  for (int frame = 0; frame < 60; ++frame) {
    driver->Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(Shown(kInterstitial)) << "frame " << frame;
  }
  EXPECT_TRUE(log.Contains("Interstitial is not ready yet"));
  ASSERT_TRUE(Tap(End("NextBtn")));
  EXPECT_EQ(Level(), 1);
}

TEST_F(PopupLoopTest, WinNextLoseSkipAndRestart) {
  // A player who has been through the tutorial: its steps wait for taps on the battle screen.
  rt->Prefs().SetString(game::GameData::KEY, R"({"level":0,"tutorial":1000})");
  Launch();
  // The selected icon tapped again shows its unit type's card; its close button closes it.
  ASSERT_TRUE(Placeable(0));
  for (int tap = 0; tap < 2; ++tap) {
    ASSERT_TRUE(Tap(std::string(kIcons) + "/0"));
    driver->RunFor(0.2);
  }
  ASSERT_TRUE(Shown(kUnitInfo));
  const std::string picked = GameManager::instance->unitNames[0];
  EXPECT_EQ(Text(std::string(kUnitInfo) + "/Name"), english.Get("unit_name_" + picked, false));
  ASSERT_TRUE(Tap(std::string(kUnitInfo) + "/CloseBtn"));
  driver->RunFor(0.5);
  EXPECT_FALSE(Shown(kUnitInfo));

  // Level 1, won.
  Fight(0, {{"Archer", 32}, {"Swordsman", 15}});
  EXPECT_TRUE(GameManager::instance->Won());
  CloseInterstitial("NextBtn");
  EXPECT_EQ(Text(End("Title")), english.Get("result_title_win", false));
  EXPECT_FALSE(Shown(End("SkipBtn")));

  // Next: the loading popup with a tip while level 2 loads, gone once it is there.
  ASSERT_TRUE(Tap(End("NextBtn")));
  EXPECT_EQ(Level(), 1);
  ASSERT_TRUE(Until([&] { return Shown(kLoading); }, 1.2));
  const std::string tip = Text(std::string(kLoading) + "/Tip");
  bool known = false;
  for (const std::string& key : game::ConfigsManager::tips) known |= tip == english.Get(key, false);
  EXPECT_TRUE(known) << tip;
  ASSERT_TRUE(Until([&] { return !Shown(kLoading); }, 3));
  EXPECT_EQ(rt->ActiveSceneIndex(), 2);

  // Level 2, lost.
  Fight(1, {{"Archer", 30}, {"Archer", 31}, {"Archer", 32}});
  EXPECT_FALSE(GameManager::instance->Won());
  CloseInterstitial("SkipBtn");
  EXPECT_EQ(Text(End("Title")), english.Get("result_title_lose", false));
  EXPECT_FALSE(Shown(End("NextBtn")));

  // Skip, then close the video early: nothing happens.
  ASSERT_TRUE(Tap(End("SkipBtn")));
  ASSERT_TRUE(UntilAdvert([&] { return Shown(kVideo); }));
  driver->RunFor(2);  // two seconds of the five
  ASSERT_TRUE(Tap(std::string(kVideo) + "/CloseBtn"));
  EXPECT_FALSE(Shown(kVideo));
  driver->RunFor(1);
  EXPECT_EQ(Level(), 1);
  EXPECT_TRUE(Shown(kEndPopup));

  // Skip again and let the video run out: the next level loads.
  ASSERT_TRUE(Tap(End("SkipBtn")));
  ASSERT_TRUE(UntilAdvert([&] { return Shown(kVideo); }));
  ASSERT_TRUE(Until([&] { return !Shown(kVideo); }, 6));
  ASSERT_TRUE(UntilAdvert([&] { return Level() == 2; }));
  ASSERT_TRUE(Until([&] { return rt->ActiveSceneIndex() == 3 && !Shown(kEndPopup); }, 5));

  // A restart of the runtime comes back to the level reached.
  rt->Quit();
  Launch();
  ASSERT_TRUE(Until(
      [&] {
        GameManager* gm = GameManager::instance.Get();
        return gm && gm->Level() == 2;
      },
      10));
  EXPECT_EQ(rt->ActiveSceneIndex(), 3);
}

}  // namespace
