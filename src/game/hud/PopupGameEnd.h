// The end-of-battle popup: names the result, shows an interstitial, and offers to play the
// level again, to go on after a win, or to skip a lost level by watching a rewarded video.
#pragma once

#include <optional>
#include <string>

#include "game/levels/Hints.h"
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
  // After a loss: how the battle went (survivors of each side, turns) and a tip that fits it,
  // in `report`; the result's picture moves aside for them.
  widgets::Link<host::SceneObject> report;
  widgets::Link<widgets::Label> summaryLbl;
  widgets::Link<widgets::Label> tipLbl;
  std::optional<host::Vec3> resultIconLossPosition;
  std::optional<host::Vec2> resultIconLossSize;
  // After a win: the stars earned (the children of `stars`, filled in order, the rest drawn in
  // `starEmptyColor`), the best kept for the level, and how the battle went, in `winReport`; the
  // result's picture moves aside for them as after a loss.
  widgets::Link<host::SceneObject> winReport;
  widgets::Link<host::SceneObject> stars;
  widgets::Link<widgets::Label> bestLbl;
  widgets::Link<widgets::Label> figuresLbl;
  host::Color starEmptyColor = host::Color::White();
  // After a win that gave stars the level had not given before: the coins they earned, in
  // `coinsLbl` under `coins` (hidden otherwise).
  widgets::Link<host::SceneObject> coins;
  widgets::Link<widgets::Label> coinsLbl;
  // After a loss on a level lost often enough (Hints.h), outside the tutorial: Hint, which loads
  // the level again with its par army drawn as outlines. `hintPriceLbl` says what it costs, beside
  // the coin (`hintCoinIcon`) or the video (`hintVideoIcon`) that pays it. Skip moves to
  // `skipBesideHintPosition` then, so the two share the row below the window, away from Next.
  widgets::Link<widgets::Button> hintBtn;
  widgets::Link<widgets::Label> hintPriceLbl;
  widgets::Link<host::SceneObject> hintCoinIcon;
  widgets::Link<host::SceneObject> hintVideoIcon;
  std::optional<host::Vec3> skipBesideHintPosition;

  // Arguments: position 0, true for a win.
  void OnCreate(const PopupArgs& args) override;
  void OnPlayeAgainBtnClick();
  void OnSkipLevelBtnClick();
  void OnNextLevelBtnClick();
  // Pays for the hint as the button says (coins, or a video watched to its reward; nothing once
  // bought), then loads the level again with the hint shown.
  void OnHintBtnClick();
  bool Win() const { return win_; }
  bool HintOffered() const { return hintOffered_; }
  // The tip key shown after this loss; "" after a win.
  const std::string& Tip() const { return tip_; }
  // The stars shown after this win; 0 after a loss.
  int StarsShown() const { return starsShown_; }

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
    v("report", report);
    v("summaryLbl", summaryLbl);
    v("tipLbl", tipLbl);
    v("resultIconLossPosition", resultIconLossPosition);
    v("resultIconLossSize", resultIconLossSize);
    v("winReport", winReport);
    v("stars", stars);
    v("bestLbl", bestLbl);
    v("figuresLbl", figuresLbl);
    v("starEmptyColor", starEmptyColor);
    v("coins", coins);
    v("coinsLbl", coinsLbl);
    v("hintBtn", hintBtn);
    v("hintPriceLbl", hintPriceLbl);
    v("hintCoinIcon", hintCoinIcon);
    v("hintVideoIcon", hintVideoIcon);
    v("skipBesideHintPosition", skipBesideHintPosition);
  }

 protected:
  void OnCreated() override;

 private:
  bool win_ = false;
  std::optional<host::Vec3> playAgainWinPosition_;  // the template's, kept for a popup used again
  std::optional<host::Vec3> iconWinPosition_;
  std::optional<host::Vec2> iconWinSize_;
  std::string tip_;
  int starsShown_ = 0;
  bool hintOffered_ = false;
  std::optional<host::Vec3> skipAlonePosition_;  // the template's

  void ShowReport();
  void ShowHintOffer();
  // The hint is paid for: kept as bought, then the level loads with it.
  void TakeHint(bool buying);
  void ShowWinReport(bool shown);
};

}  // namespace game
