/*
 * Handlers that change a setting apply it to the running game, save it and finish in Refresh,
 * which fills the labels again from the live and saved values, so no handler writes a label
 * itself. The popup remembers only the full-screen state it last showed, which OnTick compares
 * with the running one. A reset takes two presses: the first only swaps the reset button for the
 * confirmation, the second replaces the progress and reloads the level.
 */
#include "game/hud/PopupSettings.h"

#include <fmt/core.h>

#include <algorithm>

#include "game/battle/BattleSpeed.h"
#include "game/config/Campaign.h"
#include "game/config/GameData.h"
#include "game/config/HighContrast.h"
#include "game/config/PlayerSettings.h"
#include "game/config/UnitsMet.h"
#include "game/levels/LevelManager.h"
#include "game/ui/GUIManager.h"
#include "platform/host/Audio.h"
#include "platform/host/Log.h"
#include "platform/host/Runtime.h"
#include "platform/widgets/Localization.h"
#include "platform/widgets/LocalizationTable.h"

namespace game {
namespace {

void ShowKey(widgets::Label* label, const char* key) {
  if (label) label->key = key;
}

const char* OnOff(bool on) {
  return on ? "settings_on" : "settings_off";
}

}  // namespace

// Messages are matched by text, which the compiler cannot check, so a name changed here must
// change wherever it is sent.
void PopupSettings::OnCreated() {
  OnMessage("OnCloseBtnClick", [this] { OnCloseBtnClick(); });
  OnMessage("OnSoundBtnClick", [this] { OnSoundBtnClick(); });
  OnMessage("OnVolumeDownBtnClick", [this] { OnVolumeDownBtnClick(); });
  OnMessage("OnVolumeUpBtnClick", [this] { OnVolumeUpBtnClick(); });
  OnMessage("OnFullScreenBtnClick", [this] { OnFullScreenBtnClick(); });
  OnMessage("OnLanguageBtnClick", [this] { OnLanguageBtnClick(); });
  OnMessage("OnSpeedBtnClick", [this] { OnSpeedBtnClick(); });
  OnMessage("OnContrastBtnClick", [this] { OnContrastBtnClick(); });
  OnMessage("OnKeysBtnClick", [this] { OnKeysBtnClick(); });
  OnMessage("OnResetBtnClick", [this] { OnResetBtnClick(); });
  OnMessage("OnResetConfirmBtnClick", [this] { OnResetConfirmBtnClick(); });
  OnMessage("OnResetCancelBtnClick", [this] { OnResetCancelBtnClick(); });
}

void PopupSettings::OnCreate(const PopupArgs& /*args*/) {
  // The confirmation starts hidden whatever state the template left it in.
  Confirming(false);
  Refresh();
}

// Sound and full screen are read from the running state, volume and speed from the saved
// preferences. A handler must therefore save before it calls Refresh, or the label would show the
// old number.
void PopupSettings::Refresh() {
  host::SceneObject& self = Object();
  const host::PreferenceStore& prefs = GetRuntime().Prefs();
  PlayerSettings s = PlayerSettings::Load(prefs);
  ShowKey(soundLbl.Get(self), OnOff(host::Audio::SoundOn()));
  if (widgets::Label* l = volumeLbl.Get(self)) l->SetText(fmt::format("{}%", s.volume));
  fullScreenShown_ = GetRuntime().Settings().fullScreen;
  ShowKey(fullScreenLbl.Get(self), OnOff(fullScreenShown_));
  // Each table names its own language.
  ShowKey(languageLbl.Get(self), "language_name");
  if (widgets::Label* l = speedLbl.Get(self)) l->SetText(fmt::format("{}\u00d7", BattleSpeed::Saved(prefs)));
  ShowKey(contrastLbl.Get(self), OnOff(HighContrast::On(GetRuntime())));
}

void PopupSettings::OnTick() {
  // Refresh stores the new state in fullScreenShown_, so one change causes one refresh, not one
  // every tick.
  if (GetRuntime().Settings().fullScreen != fullScreenShown_) Refresh();
}

// The reset button and the confirmation take turns, so the two are not offered together.
void PopupSettings::Confirming(bool shown) {
  if (host::SceneObject* o = confirmGroup.Get(Object())) o->SetActive(shown);
  if (host::SceneObject* o = resetBtn.Get(Object())) o->SetActive(!shown);
}

void PopupSettings::OnCloseBtnClick() {
  if (!destroyed) Dismiss();
}

void PopupSettings::OnSoundBtnClick() {
  const bool on = !host::Audio::SoundOn();
  host::Audio::SetSoundOn(on);
  PlayerSettings::SaveSound(GetRuntime().Prefs(), on);
  Refresh();
}

// Steps start from the saved volume and stay within 0 to 100: a saved 95 raised by 10 stops at 100
// and reaches the audio as 1.0.
void PopupSettings::StepVolume(int by) {
  int volume = PlayerSettings::Load(GetRuntime().Prefs()).volume;
  volume = std::clamp(volume + by, 0, 100);
  host::Audio::SetVolume(static_cast<float>(volume) / 100.0f);
  PlayerSettings::SaveVolume(GetRuntime().Prefs(), volume);
  Refresh();
}

void PopupSettings::OnVolumeDownBtnClick() {
  StepVolume(-PlayerSettings::VOLUME_STEP);
}

void PopupSettings::OnVolumeUpBtnClick() {
  StepVolume(PlayerSettings::VOLUME_STEP);
}

void PopupSettings::OnFullScreenBtnClick() {
  // The reference matters: flipping a copy would save the new state but leave the running settings
  // as they were.
  bool& full = GetRuntime().Settings().fullScreen;
  full = !full;
  PlayerSettings::SaveFullScreen(GetRuntime().Prefs(), full);
  Refresh();
}

void PopupSettings::OnLanguageBtnClick() {
  std::vector<std::string> languages = widgets::AvailableLanguages();
  if (languages.empty()) return;
  std::string current = PlayerSettings::Load(GetRuntime().Prefs()).language;
  // An empty saved language counts as English when looking for the place in the list.
  auto at = std::find(languages.begin(), languages.end(), current.empty() ? "en" : current);
  // The last language wraps to the first, and so does one that is not listed: with en, de and fr,
  // fr leads to en.
  std::string next = at == languages.end() || at + 1 == languages.end() ? languages.front() : *(at + 1);
  // A language that fails to load is not saved, so the earlier choice stays in the preferences.
  if (UseLanguage(next)) PlayerSettings::SaveLanguage(GetRuntime().Prefs(), next);
  Refresh();
}

void PopupSettings::OnSpeedBtnClick() {
  BattleSpeed::Choose(GetRuntime(), BattleSpeed::Next(BattleSpeed::Saved(GetRuntime().Prefs())));
  Refresh();
}

void PopupSettings::OnContrastBtnClick() {
  HighContrast::Set(GetRuntime(), !HighContrast::On(GetRuntime()));
  Refresh();
}

void PopupSettings::OnKeysBtnClick() {
  if (destroyed) return;
  // Over the settings, which stay: closing the keys comes back to them.
  if (GUIManager* ui = GUIManager::instance.Get()) ui->CreatePopupOfClass(POPUP_KEYS);
}

void PopupSettings::OnResetBtnClick() {
  Confirming(true);
}

void PopupSettings::OnResetCancelBtnClick() {
  Confirming(false);
}

void PopupSettings::OnResetConfirmBtnClick() {
  // A new record from the first level and the tutorial's start; the settings keep their keys.
  GameData::Instance = std::make_unique<GameData>();
  // Saved at once, so that the old progress does not come back at the next start.
  GameData::Save();
  // The stars go with the progress they were won in.
  Campaign::Instance = std::make_unique<Campaign>();
  Campaign::Save();
  UnitsMet::Forget(GetRuntime().Prefs());
  host::Log::Info("progress reset by the player");
  if (!destroyed) Dismiss();
  if (LevelManager* lm = LevelManager::instance.Get()) {
    // ReloadLevel takes no level number, so the index has to be back at 0 before the call. With no
    // LevelManager the records are still reset and nothing is reloaded.
    lm->level = 0;
    lm->ReloadLevel();
  }
}

}  // namespace game
