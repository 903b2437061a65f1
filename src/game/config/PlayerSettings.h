// The player's settings a desktop game is expected to keep: sound on or off and its volume, full
// screen and the window's size, the language (and the high-contrast look, HighContrast). Each
// sits under its own key of the preference store, beside the progress record (whose saved form
// stays as it is), the battle speed (BattleSpeed, "battleSpeed") and the player's keys ("keys").
// A value that does not read falls back to its default.
#pragma once

#include <string>

namespace host {
class PreferenceStore;
class Runtime;
}  // namespace host

namespace game {

struct PlayerSettings {
  static constexpr const char* SOUND_KEY = "soundOn";           // "1" or "0"
  static constexpr const char* VOLUME_KEY = "soundVolume";      // 0 to 100
  static constexpr const char* FULL_SCREEN_KEY = "fullScreen";  // "1" or "0"
  static constexpr const char* WINDOW_SIZE_KEY = "windowSize";  // "1280x720"
  static constexpr const char* LANGUAGE_KEY = "language";       // "en"
  static constexpr const char* FALLBACK_LANGUAGE = "en";        // played in when another does not read
  static constexpr int VOLUME_STEP = 10;

  bool sound = true;
  int volume = 80;  // per cent
  bool fullScreen = false;
  int windowWidth = 0;  // 0: none saved
  int windowHeight = 0;
  std::string language;  // "": none chosen

  static PlayerSettings Load(const host::PreferenceStore& prefs);

  // Each saves its own key.
  static void SaveSound(host::PreferenceStore& prefs, bool on);
  static void SaveVolume(host::PreferenceStore& prefs, int percent);  // clamped to 0..100
  static void SaveFullScreen(host::PreferenceStore& prefs, bool on);
  static void SaveWindowSize(host::PreferenceStore& prefs, int width, int height);  // ignored unless sane
  static void SaveLanguage(host::PreferenceStore& prefs, const std::string& language);

  // Sound and full screen as saved, handed to the host (the front end follows them).
  static void ApplySaved(host::Runtime& runtime);
  // The player's own keys (host::KeyBindings, under its own key) into the host's input; a saved
  // text that does not read leaves the default keys, saying so in the log.
  static void ApplySavedKeys(host::Runtime& runtime);
  static void SaveKeys(host::Runtime& runtime);
};

// Installs the localisation table of `language` ("en", "de") for the whole interface, at once,
// falling back to English; false when not even that reads (texts then show their keys).
bool UseLanguage(const std::string& language);

}  // namespace game
