/*
 * Keeps the chosen speed as text in the preferences, which are the only record of it here: no
 * member holds the current factor. The first frame puts the saved factor on the runtime's time
 * scale, and each tick turns key presses into calls to Choose.
 */
#include "game/battle/BattleSpeed.h"

#include <fmt/core.h>

#include <algorithm>

#include "game/battle/GameManager.h"
#include "platform/host/PreferenceStore.h"
#include "platform/host/Runtime.h"
#include "platform/host/SceneObject.h"

namespace game {
namespace {

// The exact float comparison works because 1, 2 and 4 have exact binary forms.
float Known(float factor) {
  return std::find(BattleSpeed::FACTORS.begin(), BattleSpeed::FACTORS.end(), factor) !=
                 BattleSpeed::FACTORS.end()
             ? factor
             : 1.0f;
}

}  // namespace

float BattleSpeed::Saved(const host::PreferenceStore& prefs) {
  // Matches only text formatted as Choose writes it, so "2" gives 2 but "3" or "2x" falls through
  // to 1.
  const std::string text = prefs.GetString(PREF_KEY, "1");
  for (float f : FACTORS)
    if (text == fmt::format("{}", f)) return f;
  return 1;
}

host::Event<float> BattleSpeed::OnChosen;

void BattleSpeed::Choose(host::Runtime& runtime, float factor) {
  factor = Known(factor);
  runtime.SetTimeScale(factor);
  runtime.Prefs().SetString(PREF_KEY, fmt::format("{}", factor));
  // Raised last, so listeners already find the new time scale and preference.
  OnChosen.Raise(factor);
}

float BattleSpeed::Next(float factor) {
  // Known guarantees a match, so the increment never starts from end().
  auto it = std::find(FACTORS.begin(), FACTORS.end(), Known(factor));
  return ++it == FACTORS.end() ? FACTORS.front() : *it;
}

float BattleSpeed::Step(float factor, int by) {
  const auto at = std::find(FACTORS.begin(), FACTORS.end(), Known(factor)) - FACTORS.begin();
  // From 4 with by = 1, index 2 + 1 is held at 2 and stays 4.
  const auto to = std::clamp<std::ptrdiff_t>(at + by, 0, static_cast<std::ptrdiff_t>(FACTORS.size()) - 1);
  return FACTORS[static_cast<size_t>(to)];
}

void BattleSpeed::OnCreated() {
  Object().KeepAcrossScenes();
}

void BattleSpeed::OnFirstFrame() {
  GetRuntime().SetTimeScale(Saved(GetRuntime().Prefs()));
}

void BattleSpeed::OnTick() {
  // During placement the number row arms unit types (the battle screen's); the speed keys are
  // the battle's.
  if (const GameManager* gm = GameManager::instance.Get(); gm && !gm->Started()) return;
  const host::InputSnapshot& input = GetRuntime().Input();
  // Paired with FACTORS by index; a new factor needs a key here too.
  const host::Key keys[] = {host::Key::Digit1, host::Key::Digit2, host::Key::Digit3};
  for (size_t i = 0; i < FACTORS.size(); ++i)
    if (input.KeyDown(keys[i])) Choose(GetRuntime(), FACTORS[i]);
  const int by = (input.KeyDown(host::Key::Faster) ? 1 : 0) - (input.KeyDown(host::Key::Slower) ? 1 : 0);
  if (by != 0) Choose(GetRuntime(), Step(Saved(GetRuntime().Prefs()), by));
}

}  // namespace game
