// The end of a sandbox battle: which side won and in how many turns, and what next — the same
// pair again, back to placing it, or saving it as a replay. Nothing of the player's progress
// moves: no level is won, no advert is shown.
#pragma once

#include "game/ui/PopupBase.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Link.h"

namespace game {

class PopupSandboxEnd : public PopupBase {
 public:
  static constexpr const char* CLASS_NAME = "PopupSandboxEnd";

  widgets::Link<widgets::Label> titleLbl;
  widgets::Link<widgets::Label> turnsLbl;
  widgets::Link<widgets::Label> statusLbl;  // where the replay went

  // Arguments: position 0, true when the player's side won. The turns and a stalemate are read
  // off the battle's controller.
  void OnCreate(const PopupArgs& args) override;
  void OnAgainBtnClick();
  void OnEditBtnClick();
  void OnSaveBtnClick();

  template <class V>
  void describe(V& v) {
    PopupBase::describe(v);
    v("titleLbl", titleLbl);
    v("turnsLbl", turnsLbl);
    v("statusLbl", statusLbl);
  }

 protected:
  void OnCreated() override;
};

}  // namespace game
