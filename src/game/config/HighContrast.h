// The high-contrast look, for players who need marks and text to stand out more: the front end
// draws every text of the interface with a stronger dark edge and the field without fog
// (host::HostSettings::highContrast); the game widens the dark rim round each unit's disc and
// makes the health bars' backs opaque. Kept under its own preference key, beside the progress.
#pragma once

#include "platform/host/Event.h"

namespace host {
class Runtime;
}  // namespace host

namespace game {

struct HighContrast {
  static constexpr const char* KEY = "highContrast";  // "1" or "0"

  // Raised when the look changes while the game runs: what the game draws follows at once.
  static host::Event<> OnChanged;

  static bool On(const host::Runtime& runtime);
  // Turns it on or off at once, saves it and tells OnChanged.
  static void Set(host::Runtime& runtime, bool on);
  // The saved choice, handed to the host at start-up.
  static void ApplySaved(host::Runtime& runtime);
};

}  // namespace game
