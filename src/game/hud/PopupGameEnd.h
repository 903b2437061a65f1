// The end-of-battle popup: names the result, shows an interstitial, and offers to play the
// level again, to go on after a win, or to skip a lost level by watching a rewarded video.
#pragma once

#include <optional>
#include <string>

#include "game/ui/PopupBase.h"
#include "game/ui/PopupNames.h"
#include "platform/host/Math.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Link.h"
#include "platform/widgets/Sprite.h"

namespace game {

class PopupGameEnd : public PopupBase {
 public:
  static constexpr const char* CLASS_NAME = POPUP_GAME_END;

  widgets::Link<widgets::Label> titleLbl;
  widgets::Link<widgets::Button> skipBtn;
  widgets::Link<widgets::Button> nextBtn;
  widgets::Link<PopupBase> popup;  // not used
  // The picture beside the title, by result.
  widgets::Link<widgets::Sprite> resultIcon;
  std::string winSprite;
  std::string loseSprite;
  // Played as it opens, by result.
  std::string winSound;
  std::string loseSound;
  // After a loss Play again stands here (the template's place is a win's), so that no button of
  // a loss stands where Next stands after a win: a tap learnt on Next never starts a video.
  widgets::Link<widgets::Button> playAgainBtn;
  std::optional<host::Vec3> playAgainLossPosition;

  // Arguments: position 0, true for a win.
  void OnCreate(const PopupArgs& args) override;
  void OnPlayeAgainBtnClick();
  void OnSkipLevelBtnClick();
  void OnNextLevelBtnClick();
  bool Win() const { return win_; }

  template <class V>
  void describe(V& v) {
    PopupBase::describe(v);
    v("titleLbl", titleLbl);
    v("skipBtn", skipBtn);
    v("nextBtn", nextBtn);
    v("popup", popup);
    v("resultIcon", resultIcon);
    v("winSprite", winSprite);
    v("loseSprite", loseSprite);
    v("winSound", winSound);
    v("loseSound", loseSound);
    v("playAgainBtn", playAgainBtn);
    v("playAgainLossPosition", playAgainLossPosition);
  }

 protected:
  void OnCreated() override;

 private:
  bool win_ = false;
  std::optional<host::Vec3> playAgainWinPosition_;  // the template's, kept for a popup used again
};

}  // namespace game
