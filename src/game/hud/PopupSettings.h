// The settings popup, opened from the gear on the battle screen: sound on or off and its
// volume, full screen, the language, the battle speed, the keys (PopupKeys), the high-contrast
// look, and resetting the progress behind a confirmation. Every change applies at once and is
// saved (PlayerSettings, BattleSpeed).
#pragma once

#include "game/ui/PopupBase.h"
#include "game/ui/PopupNames.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Link.h"

namespace game {

class PopupSettings : public PopupBase {
 public:
  static constexpr const char* CLASS_NAME = POPUP_SETTINGS;

  widgets::Link<widgets::Label> soundLbl;
  widgets::Link<widgets::Label> volumeLbl;
  widgets::Link<widgets::Label> fullScreenLbl;
  widgets::Link<widgets::Label> languageLbl;
  widgets::Link<widgets::Label> speedLbl;
  widgets::Link<widgets::Label> contrastLbl;
  widgets::Link<host::SceneObject> resetBtn;
  widgets::Link<host::SceneObject> confirmGroup;  // "start again?" with yes and no, hidden at first

  void OnCreate(const PopupArgs& args) override;
  void OnCloseBtnClick();
  void OnSoundBtnClick();
  void OnVolumeDownBtnClick();
  void OnVolumeUpBtnClick();
  void OnFullScreenBtnClick();
  void OnLanguageBtnClick();
  void OnSpeedBtnClick();
  void OnContrastBtnClick();
  void OnKeysBtnClick();
  void OnResetBtnClick();
  void OnResetConfirmBtnClick();
  void OnResetCancelBtnClick();

  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<PopupSettings>(*this); }

  template <class V>
  void describe(V& v) {
    PopupBase::describe(v);
    v("soundLbl", soundLbl);
    v("volumeLbl", volumeLbl);
    v("fullScreenLbl", fullScreenLbl);
    v("languageLbl", languageLbl);
    v("speedLbl", speedLbl);
    v("contrastLbl", contrastLbl);
    v("resetBtn", resetBtn);
    v("confirmGroup", confirmGroup);
  }

 protected:
  void OnCreated() override;
  // The screen may leave full screen by itself (a browser's own gesture): the switch follows.
  void OnTick() override;

 private:
  void Refresh();
  void Confirming(bool shown);
  void StepVolume(int by);

  bool fullScreenShown_ = false;
};

}  // namespace game
