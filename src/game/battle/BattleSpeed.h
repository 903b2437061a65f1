// How fast the battle plays: 1×, 2× or 4× game time, the player's choice, kept in the
// preference store under its own key (the saved progress record keeps its given form) and
// applied through the host's time scale. Keys 1, 2 and 3 choose it in the windowed game, Slower
// and Faster step it; a
// button on the battle screen may call Choose the same way.
#pragma once

#include <array>

#include "platform/host/Behaviour.h"
#include "platform/host/Event.h"

namespace host {
class PreferenceStore;
class Runtime;
}  // namespace host

namespace game {

class BattleSpeed : public host::Behaviour {
 public:
  static constexpr std::array<float, 3> FACTORS{1, 2, 4};
  static constexpr const char* PREF_KEY = "battleSpeed";

  // The saved factor; 1 when none is saved or the saved text is not one of FACTORS.
  static float Saved(const host::PreferenceStore& prefs);
  // Plays at `factor` (one of FACTORS; anything else is 1) from now on, and saves it.
  static void Choose(host::Runtime& runtime, float factor);
  // The factor after `factor` in FACTORS, round to the first: what a speed button steps to.
  static float Next(float factor);
  // The factor `by` steps up (or down) FACTORS from `factor`, held at the ends: what the
  // Slower and Faster keys (a gamepad's shoulders) choose.
  static float Step(float factor, int by);
  // Raised with the factor each time one is chosen (a key, the battle screen's button).
  static host::Event<float> OnChosen;

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnTick() override;
};

}  // namespace game
