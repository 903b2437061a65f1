// The settings popup, played by taps: the gear opens it, each button changes its setting at
// once and saves it, and resetting the progress asks first.
#include <gtest/gtest.h>

#include "game/battle/BattleSpeed.h"
#include "game/config/Campaign.h"
#include "game/config/GameData.h"
#include "game/config/HighContrast.h"
#include "game/config/PlayerSettings.h"
#include "platform/host/Audio.h"
#include "platform/widgets/Label.h"
#include "support/ShippedGame.h"

namespace {

using game::PlayerSettings;

const std::string kPopup = "PopupContainer/PopupSettings/";

class PopupSettingsTest : public testsupport::ShippedGameTest {
 protected:
  // Set in the constructor, which GoogleTest runs before SetUp(), so the flag is in place before
  // any set-up of the base fixture.
  PopupSettingsTest() { tutorialDone = true; }
  void TearDown() override {
    // The host's sound settings are the process's; the next test starts from the defaults.
    host::Audio::SetSoundOn(true);
    host::Audio::SetVolume(1);
    ShippedGameTest::TearDown();
  }
  // Returns void because the ASSERT macros need it. A failed assert ends only this helper, not the
  // test that called it.
  void OpenByGear() {
    ASSERT_TRUE(Tap("ScreenContainer/Game/SettingsBtn"));
    ASSERT_NE(Ui(kPopup + "Window"), nullptr) << "the gear opened no settings popup";
  }
  // The path is relative to the popup, without the kPopup prefix that Tap() and Ui() need.
  std::string Shown(const std::string& path) {
    host::SceneObject* o = Ui(kPopup + path);
    auto* label = o ? o->GetComponent<widgets::Label>() : nullptr;
    return label ? label->Shown() : "(no label at " + path + ")";
  }
  std::string Saved(const char* key) { return rt->Prefs().GetString(key, "(none)"); }
};

TEST_F(PopupSettingsTest, TheGearOpensItAndTapsTurnTheSoundOffAndOn) {
  OpenByGear();
  EXPECT_EQ(Shown("Sound/Btn/Label"), "On");
  ASSERT_TRUE(Tap(kPopup + "Sound/Btn"));
  EXPECT_FALSE(host::Audio::SoundOn());
  EXPECT_EQ(Saved(PlayerSettings::SOUND_KEY), "0");
  EXPECT_EQ(Shown("Sound/Btn/Label"), "Off");
  ASSERT_TRUE(Tap(kPopup + "Sound/Btn"));
  EXPECT_TRUE(host::Audio::SoundOn());
  EXPECT_EQ(Saved(PlayerSettings::SOUND_KEY), "1");
  EXPECT_EQ(Shown("Sound/Btn/Label"), "On");

  ASSERT_TRUE(Tap(kPopup + "CloseBtn"));
  driver->RunFor(0.5);
  EXPECT_EQ(Ui(kPopup + "Window"), nullptr) << "still open after the close button";
}

TEST_F(PopupSettingsTest, EachButtonSavesItsSettingAtOnce) {
  struct Case {
    const char* button;
    int taps;
    const char* key;
    const char* saved;
    const char* label;  // path of the label that shows it, "" for none
    const char* shown;
  };
  const Case cases[] = {
      {"Volume/DownBtn", 1, PlayerSettings::VOLUME_KEY, "70", "Volume/Value", "70%"},
      {"Volume/UpBtn", 5, PlayerSettings::VOLUME_KEY, "100", "Volume/Value", "100%"},  // stops at full
      {"Volume/DownBtn", 12, PlayerSettings::VOLUME_KEY, "0", "Volume/Value", "0%"},   // and at silence
      {"FullScreen/Btn", 1, PlayerSettings::FULL_SCREEN_KEY, "1", "FullScreen/Btn/Label", "On"},
      {"FullScreen/Btn", 1, PlayerSettings::FULL_SCREEN_KEY, "0", "FullScreen/Btn/Label", "Off"},
      {"Speed/Btn", 1, game::BattleSpeed::PREF_KEY, "2", "Speed/Btn/Label", "2\u00d7"},
      {"Speed/Btn", 2, game::BattleSpeed::PREF_KEY, "1", "Speed/Btn/Label", "1\u00d7"},  // 4×, then round
      // Through the shipped tables in order, and round; each shows its own name.
      {"Language/Btn", 1, PlayerSettings::LANGUAGE_KEY, "de", "Language/Btn/Label", "Deutsch"},
      {"Language/Btn", 1, PlayerSettings::LANGUAGE_KEY, "en", "Language/Btn/Label", "English"},
      {"Contrast/Btn", 1, game::HighContrast::KEY, "1", "Contrast/Btn/Label", "On"},
      {"Contrast/Btn", 1, game::HighContrast::KEY, "0", "Contrast/Btn/Label", "Off"},
  };
  OpenByGear();
  for (const Case& c : cases) {
    for (int i = 0; i < c.taps; ++i) ASSERT_TRUE(Tap(kPopup + c.button)) << c.button;
    EXPECT_EQ(Saved(c.key), c.saved) << c.button << " x" << c.taps;
    EXPECT_EQ(Shown(c.label), c.shown) << c.button << " x" << c.taps;
  }
  // What the host plays and shows follows the last of them.
  EXPECT_EQ(host::Audio::Volume(), 0.0f);
  EXPECT_FALSE(rt->Settings().fullScreen);
  EXPECT_FALSE(rt->Settings().highContrast);
  EXPECT_EQ(rt->GetTime().timeScale, 1.0f);
}

TEST_F(PopupSettingsTest, ResettingTheProgressAsksFirstAndKeepsTheSettings) {
  game::GameData::Instance->coin = 77;
  game::GameData::Save();
  ASSERT_TRUE(game::Campaign::Instance);
  game::Campaign::Instance->Improve(0, 3, 0.9);
  game::Campaign::Save();
  OpenByGear();
  ASSERT_TRUE(Tap(kPopup + "Sound/Btn"));  // a setting, which the reset must leave alone

  ASSERT_TRUE(Tap(kPopup + "ResetBtn"));
  EXPECT_NE(Ui(kPopup + "Confirm/YesBtn"), nullptr) << "no question asked";
  EXPECT_EQ(Ui(kPopup + "ResetBtn"), nullptr);
  ASSERT_TRUE(Tap(kPopup + "Confirm/NoBtn"));
  EXPECT_EQ(Ui(kPopup + "Confirm/YesBtn"), nullptr);
  EXPECT_EQ(game::GameData::Instance->coin, 77) << "cancel reset something";
  EXPECT_TRUE(game::Campaign::FromText(Saved(game::Campaign::KEY)).Best(0)) << "cancel forgot the stars";

  ASSERT_TRUE(Tap(kPopup + "ResetBtn"));
  ASSERT_TRUE(Tap(kPopup + "Confirm/YesBtn"));
  driver->RunFor(0.5);
  EXPECT_EQ(Ui(kPopup + "Window"), nullptr) << "the popup stays after the reset";
  ASSERT_TRUE(WaitForLevel());
  const game::GameData fresh = game::GameData::FromSavedText(Saved(game::GameData::KEY));
  EXPECT_EQ(fresh.coin, 0);
  EXPECT_EQ(fresh.level, 0);
  EXPECT_EQ(fresh.tutorial, 0) << "the tutorial comes back with the first level";
  EXPECT_FALSE(game::Campaign::FromText(Saved(game::Campaign::KEY)).Best(0))
      << "the stars stay after a reset";
  EXPECT_EQ(Saved(PlayerSettings::SOUND_KEY), "0");
}

// A browser leaves full screen by its own gesture and the window turns the host's setting off; the
// open popup's switch must not go on saying On.
TEST_F(PopupSettingsTest, TheFullScreenSwitchFollowsAScreenThatLeftFullScreen) {
  OpenByGear();
  ASSERT_TRUE(Tap(kPopup + "FullScreen/Btn"));
  EXPECT_EQ(Shown("FullScreen/Btn/Label"), "On");
  rt->Settings().fullScreen = false;
  driver->RunFor(0.1);
  EXPECT_EQ(Shown("FullScreen/Btn/Label"), "Off");
  ASSERT_TRUE(Tap(kPopup + "FullScreen/Btn"));
  EXPECT_TRUE(rt->Settings().fullScreen) << "the next tap asks for full screen again";
}

TEST_F(PopupSettingsTest, ATapBesideThePanelClosesIt) {
  OpenByGear();
  host::SceneObject* window = Ui(kPopup + "Window");
  const host::Camera* cam = testsupport::InterfaceCamera(*rt);
  // The rectangle's min corner is its lower left on screen, as screen y runs up. A corner at (300,
  // 100) gives a tap at (280, 90), just outside the panel on both axes.
  host::Vec3 corner = cam->WorldToScreen(window->GetComponent<widgets::Widget>()->GetWorldRect().min);
  driver->Tap({corner.x - 20, corner.y - 10});
  driver->RunFor(0.5);
  EXPECT_EQ(Ui(kPopup + "Window"), nullptr);
}

}  // namespace
