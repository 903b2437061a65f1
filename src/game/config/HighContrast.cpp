/*
 * Keeps the stored choice and the running host's flag in step: Set writes the preference, then the
 * flag, then raises the event, while ApplySaved fills the flag without raising it.
 */
#include "game/config/HighContrast.h"

#include "platform/host/PreferenceStore.h"
#include "platform/host/Runtime.h"

namespace game {

host::Event<> HighContrast::OnChanged;

bool HighContrast::On(const host::Runtime& runtime) {
  return runtime.Settings().highContrast;
}

void HighContrast::Set(host::Runtime& runtime, bool on) {
  runtime.Prefs().SetString(KEY, on ? "1" : "0");
  // Saved above even when the look already matches; listeners hear only of a real change.
  if (runtime.Settings().highContrast == on) return;
  runtime.Settings().highContrast = on;
  OnChanged.Raise();
}

void HighContrast::ApplySaved(host::Runtime& runtime) {
  // Anything but "1" is the ordinary look.
  runtime.Settings().highContrast = runtime.Prefs().GetString(KEY) == "1";
}

}  // namespace game
