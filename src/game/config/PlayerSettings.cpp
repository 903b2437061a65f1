/*
 * Reads the player's settings from the preference store, writes them back one key at a time and
 * hands them to the running host. Reading and writing share the same range and name checks, so a
 * value that fails them is neither stored nor taken back, except that an out-of-range volume is
 * clamped on saving. Load touches only the store it is given; ApplySaved passes on sound, volume,
 * full screen and the high-contrast look, leaving window size and language to whoever calls Load.
 * Keys and the localisation table have their own functions.
 */
#include "game/config/PlayerSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "game/config/HighContrast.h"
#include "platform/host/Audio.h"
#include "platform/host/Log.h"
#include "platform/host/PreferenceStore.h"
#include "platform/host/Runtime.h"
#include "platform/widgets/LocalizationTable.h"

namespace game {
namespace {

// Large enough for any monitor, small enough that a mangled value opens no absurd window.
constexpr int kMinWindowSide = 200;
constexpr int kMaxWindowSide = 16384;

// The whole text must be a number: "80" reads, "80%" and "" do not. `out` may be changed even on
// failure ("80%" leaves 80 there), so use it only after true.
bool ParseInt(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && at == end && !text.empty();
}

bool ReadFlag(const host::PreferenceStore& prefs, const char* key, bool fallback) {
  auto v = prefs.Get(key);
  if (v == "1") return true;
  if (v == "0") return false;
  return fallback;
}

bool SaneSide(int side) {
  return side >= kMinWindowSide && side <= kMaxWindowSide;
}

// A language code names a file under Localization/: letters, digits, '-' and '_' only.
bool PlainLanguage(const std::string& language) {
  return !language.empty() && language.size() <= 16 &&
         std::all_of(language.begin(), language.end(), [](char c) {
           // The cast matters: a byte above 127 may be a negative char, which isalnum must not be
           // given.
           return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
         });
}

}  // namespace

PlayerSettings PlayerSettings::Load(const host::PreferenceStore& prefs) {
  PlayerSettings s;
  s.sound = ReadFlag(prefs, SOUND_KEY, s.sound);
  // "150" or "loud" leaves the default of 80 in place, since `v` is copied only once it has passed
  // the range check.
  if (int v = 0; ParseInt(prefs.GetString(VOLUME_KEY), v) && v >= 0 && v <= 100) s.volume = v;
  s.fullScreen = ReadFlag(prefs, FULL_SCREEN_KEY, s.fullScreen);
  std::string size = prefs.GetString(WINDOW_SIZE_KEY);
  if (auto x = size.find('x'); x != std::string::npos) {
    int w = 0, h = 0;
    // Both sides must pass before either is stored, so a size is never half taken: "1280x100"
    // fails on its height and leaves 0 and 0.
    if (ParseInt(std::string_view(size).substr(0, x), w) &&
        ParseInt(std::string_view(size).substr(x + 1), h) && SaneSide(w) && SaneSide(h)) {
      s.windowWidth = w;
      s.windowHeight = h;
    }
  }
  if (std::string lang = prefs.GetString(LANGUAGE_KEY); PlainLanguage(lang)) s.language = lang;
  return s;
}

void PlayerSettings::SaveSound(host::PreferenceStore& prefs, bool on) {
  prefs.SetString(SOUND_KEY, on ? "1" : "0");
}

void PlayerSettings::SaveVolume(host::PreferenceStore& prefs, int percent) {
  prefs.SetString(VOLUME_KEY, std::to_string(std::clamp(percent, 0, 100)));
}

void PlayerSettings::SaveFullScreen(host::PreferenceStore& prefs, bool on) {
  prefs.SetString(FULL_SCREEN_KEY, on ? "1" : "0");
}

void PlayerSettings::SaveWindowSize(host::PreferenceStore& prefs, int width, int height) {
  if (SaneSide(width) && SaneSide(height))
    prefs.SetString(WINDOW_SIZE_KEY, std::to_string(width) + "x" + std::to_string(height));
}

void PlayerSettings::SaveLanguage(host::PreferenceStore& prefs, const std::string& language) {
  if (PlainLanguage(language)) prefs.SetString(LANGUAGE_KEY, language);
}

void PlayerSettings::ApplySaved(host::Runtime& runtime) {
  PlayerSettings s = Load(runtime.Prefs());
  host::Audio::SetSoundOn(s.sound);
  // The store holds per cent, the host takes a fraction: 80 becomes 0.8.
  host::Audio::SetVolume(static_cast<float>(s.volume) / 100.0f);
  runtime.Settings().fullScreen = s.fullScreen;
  HighContrast::ApplySaved(runtime);
}

void PlayerSettings::ApplySavedKeys(host::Runtime& runtime) {
  host::KeyBindings& keys = runtime.InputEvents().Bindings();
  // Back to the defaults first, so that bindings changed earlier in the run do not linger beneath
  // the saved ones.
  keys.ResetAll();
  std::string why;
  if (!keys.Parse(runtime.Prefs().GetString(host::KeyBindings::PREF_KEY), why))
    host::Log::Error(fmt::format("the saved keys do not read ({}): playing with the default keys", why));
}

void PlayerSettings::SaveKeys(host::Runtime& runtime) {
  runtime.Prefs().SetString(host::KeyBindings::PREF_KEY, runtime.InputEvents().Bindings().Text());
}

bool UseLanguage(const std::string& language) {
  // Static because Install below is given its address: the table has to outlive this call.
  static widgets::LocalizationTable table;
  // The table's own error says why a plain name does not load; a name that is not one is
  // never looked for, so say that here.
  const bool plain = PlainLanguage(language);
  if (!plain || !table.Load(language)) {
    // When English itself was asked for and failed, it is not tried a second time. Returning here
    // skips Install.
    if (language == PlayerSettings::FALLBACK_LANGUAGE || !table.Load(PlayerSettings::FALLBACK_LANGUAGE))
      return false;
    std::string there;
    for (const std::string& l : widgets::AvailableLanguages()) there += (there.empty() ? "" : ", ") + l;
    const std::string why =
        plain ? ""
              : fmt::format("\"{}\" is not a language name (up to 16 letters, digits, '-' and '_'): ",
                            language);
    host::Log::Error(fmt::format("{}playing in English instead (languages: {})", why, there));
  }
  widgets::Localization::Install(&table);
  return true;
}

}  // namespace game
