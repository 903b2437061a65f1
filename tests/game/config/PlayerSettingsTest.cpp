// The player's settings read back from their keys; a value that does not read (an older build, a
// hand edit, a full disk mid-write) gives that setting's default, never a broken window or voice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/config/PlayerSettings.h"
#include "platform/host/Log.h"
#include "platform/host/PreferenceStore.h"

namespace {

using game::PlayerSettings;

TEST(PlayerSettingsTest, NothingSavedGivesTheDefaults) {
  // ":memory:" is SQLite's name for a database in memory, so the store starts empty and leaves no
  // file behind.
  host::PreferenceStore prefs(":memory:");
  PlayerSettings s = PlayerSettings::Load(prefs);
  EXPECT_TRUE(s.sound);
  EXPECT_EQ(s.volume, 80);
  EXPECT_FALSE(s.fullScreen);
  EXPECT_EQ(s.windowWidth, 0);
  EXPECT_EQ(s.language, "");
}

TEST(PlayerSettingsTest, SavedTextsReadOrFallBack) {
  // Each case saves one key but states every setting, so a value that does not read must also
  // leave the other settings at their defaults.
  struct Case {
    const char* key;
    const char* text;
    bool sound;
    int volume;
    bool fullScreen;
    int width, height;
    const char* language;
  };
  // A text counts whole or not at all: "50%" gives the default 80, not 50, and "1024x" drops the
  // width together with the missing height. Out of range is refused, not clamped, so 101 also
  // gives 80. "false" is not a way to say off; sound stays on.
  const Case cases[] = {
      {PlayerSettings::SOUND_KEY, "0", false, 80, false, 0, 0, ""},
      {PlayerSettings::SOUND_KEY, "false", true, 80, false, 0, 0, ""},
      {PlayerSettings::VOLUME_KEY, "35", true, 35, false, 0, 0, ""},
      {PlayerSettings::VOLUME_KEY, "101", true, 80, false, 0, 0, ""},
      {PlayerSettings::VOLUME_KEY, "-1", true, 80, false, 0, 0, ""},
      {PlayerSettings::VOLUME_KEY, "50%", true, 80, false, 0, 0, ""},
      {PlayerSettings::FULL_SCREEN_KEY, "1", true, 80, true, 0, 0, ""},
      {PlayerSettings::WINDOW_SIZE_KEY, "1024x600", true, 80, false, 1024, 600, ""},
      {PlayerSettings::WINDOW_SIZE_KEY, "10x10", true, 80, false, 0, 0, ""},
      {PlayerSettings::WINDOW_SIZE_KEY, "99999x600", true, 80, false, 0, 0, ""},
      {PlayerSettings::WINDOW_SIZE_KEY, "1024x", true, 80, false, 0, 0, ""},
      {PlayerSettings::WINDOW_SIZE_KEY, "1024 x 600", true, 80, false, 0, 0, ""},
      {PlayerSettings::LANGUAGE_KEY, "de", true, 80, false, 0, 0, "de"},
      {PlayerSettings::LANGUAGE_KEY, "../../etc/passwd", true, 80, false, 0, 0, ""},  // names a file
  };
  for (const Case& c : cases) {
    // A new store for each case, so that a key saved by an earlier one cannot show through.
    host::PreferenceStore prefs(":memory:");
    prefs.SetString(c.key, c.text);
    PlayerSettings s = PlayerSettings::Load(prefs);
    const std::string what = std::string(c.key) + "=" + c.text;
    EXPECT_EQ(s.sound, c.sound) << what;
    EXPECT_EQ(s.volume, c.volume) << what;
    EXPECT_EQ(s.fullScreen, c.fullScreen) << what;
    EXPECT_EQ(s.windowWidth, c.width) << what;
    EXPECT_EQ(s.windowHeight, c.height) << what;
    EXPECT_EQ(s.language, c.language) << what;
  }
}

TEST(PlayerSettingsTest, SavingKeepsOnlyWhatReadsBack) {
  host::PreferenceStore prefs(":memory:");
  // Saving clamps where loading refuses: 250 is stored as 100, while a stored 101 would read as
  // the default 80.
  PlayerSettings::SaveVolume(prefs, 250);
  PlayerSettings::SaveWindowSize(prefs, 1600, 900);
  PlayerSettings::SaveWindowSize(prefs, 0, 0);  // a minimised window's size is not kept
  PlayerSettings::SaveLanguage(prefs, "en/../../x");
  PlayerSettings s = PlayerSettings::Load(prefs);
  EXPECT_EQ(s.volume, 100);
  EXPECT_EQ(s.windowWidth, 1600);
  EXPECT_EQ(s.windowHeight, 900);
  // The key itself is checked, because Load would give an empty language for a stored bad name too
  // and could not show that nothing was written.
  EXPECT_FALSE(prefs.HasKey(PlayerSettings::LANGUAGE_KEY));
}

}  // namespace

// A language that cannot be used falls back to English and the log says why, whatever the name.
TEST(PlayerSettingsTest, ALanguageThatCannotBeUsedSaysWhyEnglishIsPlayed) {
  struct Case {
    const char* language;
    std::vector<std::string> errors;
  };
  // The whole list of errors is compared, in order. A malformed name gives one line, a well-formed
  // name without a table gives two, and a usable language gives none.
  const Case cases[] = {
      {"../x",
       {"\"../x\" is not a language name (up to 16 letters, digits, '-' and '_'): playing in English instead "
        "(languages: de, en)"}},
      {"fr",
       {"no localisation table Localization/fr.json", "playing in English instead (languages: de, en)"}},
      {"de", {}},
  };
  for (const Case& c : cases) {
    host::LogCapture log;
    // The result is true even when English steps in, so the log is what tells a fallback from a
    // success here.
    EXPECT_TRUE(game::UseLanguage(c.language)) << c.language;
    EXPECT_EQ(log.Errors(), c.errors) << c.language;
  }
  // The last case leaves German in use, and the language outlives this test, so English is put
  // back for those that follow.
  game::UseLanguage("en");
}
