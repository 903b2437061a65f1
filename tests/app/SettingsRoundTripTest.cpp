// Settings chosen by taps in one run are the next run's: the game started again on the same
// preference store opens as the player left it, unless the command line says otherwise.
#include <gtest/gtest.h>

#include "app/Show.h"
#include "app/Startup.h"
#include "game/battle/BattleSpeed.h"
#include "platform/host/Audio.h"
#include "support/ShippedGame.h"

namespace {

class SettingsRoundTripTest : public testsupport::ShippedGameTest {
 protected:
  SettingsRoundTripTest() { tutorialDone = true; }
  void TearDown() override {
    ResetProcessSound();
    ShippedGameTest::TearDown();
  }
  // What a new process starts with, before the saved settings are applied.
  static void ResetProcessSound() {
    host::Audio::SetSoundOn(true);
    host::Audio::SetVolume(1);
  }
  void TapAll(std::initializer_list<const char*> paths) {
    for (const char* p : paths) ASSERT_TRUE(Tap(p)) << p;
  }
};

TEST_F(SettingsRoundTripTest, ChosenByTapsThenRestartedOnTheSameStore) {
  const std::string popup = "PopupContainer/PopupSettings/";
  TapAll({"ScreenContainer/Game/SettingsBtn"});
  for (const char* button : {"Sound/Btn", "Volume/UpBtn", "FullScreen/Btn", "Speed/Btn", "Contrast/Btn"})
    TapAll({(popup + button).c_str()});
  app::KeepWindowSettings(*rt, 1100, 700, rt->Settings().fullScreen);  // as the window does on closing

  RestartGame();
  ResetProcessSound();
  app::ScreenOptions options;  // nothing on the command line
  app::UseSavedSettings(*rt, options);
  EXPECT_FALSE(host::Audio::SoundOn());
  EXPECT_FLOAT_EQ(host::Audio::Volume(), 0.9f);
  EXPECT_TRUE(options.fullscreen);
  EXPECT_TRUE(rt->Settings().fullScreen);
  EXPECT_EQ(options.width, 1100);
  EXPECT_EQ(options.height, 700);
  EXPECT_EQ(options.language, "en");
  EXPECT_EQ(game::BattleSpeed::Saved(rt->Prefs()), 2.0f);
  EXPECT_TRUE(rt->Settings().highContrast);

  // The popup of the new run shows the same.
  TapAll({"ScreenContainer/Game/SettingsBtn"});
  auto shown = [&](const std::string& path) {
    return Ui(popup + path)->GetComponent<widgets::Label>()->Shown();
  };
  EXPECT_EQ(shown("Sound/Btn/Label"), "Off");
  EXPECT_EQ(shown("Volume/Value"), "90%");
  EXPECT_EQ(shown("FullScreen/Btn/Label"), "On");
  EXPECT_EQ(shown("Speed/Btn/Label"), "2\u00d7");
  EXPECT_EQ(shown("Contrast/Btn/Label"), "On");
}

TEST_F(SettingsRoundTripTest, TheCommandLineWinsOverWhatWasSaved) {
  app::KeepWindowSettings(*rt, 1100, 700, true);
  app::ScreenOptions options;
  options.sizeGiven = options.fullscreenGiven = true;  // --size 1280x720 --windowed
  options.width = 1280;
  options.height = 720;
  options.fullscreen = false;
  app::UseSavedSettings(*rt, options);
  EXPECT_EQ(options.width, 1280);
  EXPECT_FALSE(options.fullscreen);
  EXPECT_FALSE(rt->Settings().fullScreen);
}

}  // namespace
