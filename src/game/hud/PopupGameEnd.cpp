/*
 * Fills the end-of-battle popup from the battle manager's figures and turns its buttons into level
 * loads. OnCreate settles win_ first, because the report, the hint offer and the sound branch on
 * it. ShowReport and ShowHintOffer then set the widgets and store tip_, starsShown_ and
 * hintOffered_ for the getters and for later clicks. Rewarded videos answer through a host::Ref
 * that is checked again when the reward arrives.
 */
#include "game/hud/PopupGameEnd.h"

#include <fmt/format.h>

#include <cmath>

#include "game/battle/GameManager.h"
#include "game/config/Campaign.h"
#include "game/config/ConfigsManager.h"
#include "game/config/GameData.h"
#include "game/hud/AdmobManager.h"
#include "game/hud/DefeatTip.h"
#include "game/hud/PlayAgain.h"
#include "game/levels/LevelManager.h"
#include "game/ui/LocalisedFormat.h"
#include "game/ui/PopupArgReader.h"
#include "platform/host/Audio.h"

namespace game {
namespace {

bool TutorialRunning() {
  const auto& script = ConfigsManager::tutorial;
  // The stored step equals steps.size() once the script is finished: with 5 steps, 4 still counts
  // as running and 5 does not.
  return script && GameData::Instance &&
         GameData::Instance->tutorial < static_cast<int>(script->steps.size());
}

// What the level's record says of its hint so far.
LevelBest RecordOf(int level) {
  // A default record stands in when there is no campaign, so callers need no null check.
  return Campaign::Instance ? Campaign::Instance->Of(level) : LevelBest{};
}

// Down, so a wounded army never reads as untouched.
int HealthPercent(double share) {
  // The small addend rescues products that land just under a whole number: 0.29 * 100 is
  // 28.999999999999996 as a double and still gives 29, while 0.999 gives 99.
  return static_cast<int>(std::floor(share * 100 + 1e-9));
}

}  // namespace

// A button's message finds its handler by this exact string, so a name changed here must change in
// the template too.
void PopupGameEnd::OnCreated() {
  OnMessage("OnPlayeAgainBtnClick", [this] { OnPlayeAgainBtnClick(); });
  OnMessage("OnSkipLevelBtnClick", [this] { OnSkipLevelBtnClick(); });
  OnMessage("OnNextLevelBtnClick", [this] { OnNextLevelBtnClick(); });
  OnMessage("OnHintBtnClick", [this] { OnHintBtnClick(); });
}

void PopupGameEnd::OnCreate(const PopupArgs& args) {
  {
    PopupArgReader read(CLASS_NAME, args, {"win: bool"}, 1);
    const bool* win = read.Get<bool>(0);
    win_ = win && *win;  // without a result it reads as a loss: the level can still be played again
  }
  host::SceneObject& self = Object();
  if (widgets::Label* title = titleLbl.Get(self))
    title->key = win_ ? "result_title_win" : "result_title_lose";
  if (widgets::Sprite* icon = resultIcon.Get(self)) icon->spriteName = win_ ? winSprite : loseSprite;
  if (widgets::Button* skip = skipBtn.Get(self)) skip->Object().SetActive(!win_);
  if (widgets::Button* next = nextBtn.Get(self)) next->Object().SetActive(win_);
  if (widgets::Button* again = playAgainBtn.Get(self); again && playAgainLossPosition) {
    host::SceneObject& o = again->Object();
    // Read before the first move. Read later, it could be the loss position, and a win would then
    // leave the button there.
    if (!playAgainWinPosition_) playAgainWinPosition_ = o.LocalPosition();
    o.SetLocalPosition(win_ ? *playAgainWinPosition_ : *playAgainLossPosition);
  }
  ShowReport();
  ShowHintOffer();
  if (const std::string& sound = win_ ? winSound : loseSound; !sound.empty()) host::Audio::Play(sound);
  if (AdmobManager* ads = AdmobManager::Instance.Get()) ads->ProcessShowInterstitial();
}

// A loss says how the battle went and what to try; a win needs neither.
void PopupGameEnd::ShowReport() {
  host::SceneObject& self = Object();
  GameManager* gm = GameManager::instance.Get();
  // Without a finished battle both report groups stay hidden and the icon keeps its template
  // place.
  const bool shown = gm && gm->Over();
  if (host::SceneObject* group = report.Get(self)) group->SetActive(shown && !win_);
  ShowWinReport(shown && win_);
  if (widgets::Sprite* icon = resultIcon.Get(self)) {
    host::SceneObject& o = icon->Object();
    if (!iconWinPosition_) iconWinPosition_ = o.LocalPosition();
    if (!iconWinSize_) iconWinSize_ = icon->size;
    // The loss place and size serve a win's report as well, since shown says nothing about the
    // result.
    o.SetLocalPosition(shown && resultIconLossPosition ? *resultIconLossPosition : *iconWinPosition_);
    icon->size = shown && resultIconLossSize ? *resultIconLossSize : *iconWinSize_;
  }
  // Cleared before the early return, so a popup reused for a win does not keep an earlier loss's
  // tip.
  tip_.clear();
  if (!shown || win_) return;
  if (widgets::Label* summary = summaryLbl.Get(self))
    summary->SetText(LocalisedFormat("result_summary", gm->Survivors(TeamEnum::Ally),
                                     gm->Fielded(TeamEnum::Ally).size(), gm->Survivors(TeamEnum::Enemy),
                                     gm->Fielded(TeamEnum::Enemy).size(), gm->turn));
  tip_ = ChooseDefeatTip(FactsOf(*gm));
  if (widgets::Label* tip = tipLbl.Get(self)) {
    tip->key = tip_;
    tip->Object().SetActive(!tip_.empty());
  }
}

void PopupGameEnd::ShowWinReport(bool shown) {
  host::SceneObject& self = Object();
  // Reset before the early return, which is what makes StarsShown() give 0 after a loss.
  starsShown_ = 0;
  if (host::SceneObject* group = winReport.Get(self)) group->SetActive(shown);
  if (!shown) return;
  // No null check is needed: ShowReport passes true only after it has found a battle manager.
  GameManager& gm = *GameManager::instance.Get();
  starsShown_ = gm.Stars();
  if (host::SceneObject* row = stars.Get(self)) {
    // Counts only children that have a Sprite, so other objects in the row use up no star. With 2
    // stars, sprites 0 and 1 turn white and the rest take starEmptyColor.
    int i = 0;
    for (host::SceneObject* slot : row->Children())
      if (auto* star = slot->GetComponent<widgets::Sprite>())
        star->color = i++ < starsShown_ ? host::Color::White() : starEmptyColor;
  }
  if (widgets::Label* best = bestLbl.Get(self)) {
    const int before = gm.BestStarsBefore();
    // An older best is named only when it beats this result: 3 before and 2 now shows it, while 2
    // and 2 leaves the label blank.
    if (gm.NewBest())
      best->key = "result_new_best";
    else if (before > starsShown_)
      best->SetText(LocalisedFormat("result_best", before));
    else
      best->SetText("");
  }
  const int earned = gm.CoinsEarned();
  if (host::SceneObject* group = coins.Get(self)) group->SetActive(earned > 0);
  if (widgets::Label* label = coinsLbl.Get(self); label && earned > 0)
    label->SetText(LocalisedFormat("result_coins", earned));
  if (widgets::Label* figures = figuresLbl.Get(self)) {
    // Rounds the whole time before splitting it, so the seconds part stays below 60: 119.6 becomes
    // 120 and reads as 2 and 00.
    const int seconds = static_cast<int>(gm.BattleSeconds() + 0.5);
    figures->SetText(LocalisedFormat("result_win_figures", gm.Survivors(TeamEnum::Ally),
                                     gm.Fielded(TeamEnum::Ally).size(),
                                     HealthPercent(gm.HealthLeft(TeamEnum::Ally)), gm.turn, seconds / 60,
                                     fmt::format("{:02}", seconds % 60)));
  }
}

// A popup on its way out takes no more clicks: a double tap must not load two levels.

void PopupGameEnd::OnPlayeAgainBtnClick() {
  if (destroyed) return;
  Dismiss();
  PlayLevelAgain();
}

void PopupGameEnd::OnNextLevelBtnClick() {
  if (destroyed) return;
  Dismiss();
  if (LevelManager* levels = LevelManager::instance.Get()) levels->LoadNextLevel();
}

void PopupGameEnd::OnSkipLevelBtnClick() {
  if (destroyed) return;
  AdmobManager* ads = AdmobManager::Instance.Get();
  // With no ads manager the click does nothing and the popup stays open.
  if (!ads) return;
  // The callback may run long after: the video loads late, the player has left this popup.
  host::Ref<PopupGameEnd> self(this);
  ads->ProcessShowRewardBasedVideo([self] {
    // Going through the click handler applies its destroyed check too, so a popup already closing
    // loads nothing.
    if (PopupGameEnd* p = self.Get()) p->OnNextLevelBtnClick();
  });
}

}  // namespace game

namespace game {

void PopupGameEnd::ShowHintOffer() {
  host::SceneObject& self = Object();
  GameManager* gm = GameManager::instance.Get();
  hintOffered_ = false;
  // The range check on the level guards the index into ConfigsManager::levels below.
  if (!win_ && gm && gm->Over() && gm->Level() >= 0 &&
      gm->Level() < static_cast<int>(ConfigsManager::levels.size())) {
    const LevelBest record = RecordOf(gm->Level());
    const bool hasPar = ConfigsManager::levels[static_cast<size_t>(gm->Level())].par.has_value();
    // The game:: prefix is needed because the member HintOffered() would otherwise hide the free
    // function.
    hintOffered_ = game::HintOffered(record.losses, record.hintsBought, hasPar, TutorialRunning());
  }
  if (widgets::Button* hint = hintBtn.Get(self)) hint->Object().SetActive(hintOffered_);
  if (widgets::Button* skip = skipBtn.Get(self); skip && skipBesideHintPosition) {
    host::SceneObject& o = skip->Object();
    // Taken before the first move, for the same reason as the Play again position.
    if (!skipAlonePosition_) skipAlonePosition_ = o.LocalPosition();
    o.SetLocalPosition(hintOffered_ ? *skipBesideHintPosition : *skipAlonePosition_);
  }
  // Past this point gm is not null, since hintOffered_ becomes true only with a finished battle.
  if (!hintOffered_) return;
  const std::int64_t coin = GameData::Instance ? GameData::Instance->coin : 0;
  const HintPayment pay = HowToPayHint(RecordOf(gm->Level()).hintsBought, coin);
  if (host::SceneObject* icon = hintCoinIcon.Get(self)) icon->SetActive(pay == HintPayment::Coins);
  if (host::SceneObject* icon = hintVideoIcon.Get(self)) icon->SetActive(pay == HintPayment::Video);
  if (widgets::Label* price = hintPriceLbl.Get(self)) {
    if (pay == HintPayment::Coins)
      price->SetText(LocalisedFormat("hint_price", kHintPrice));
    else
      price->key = pay == HintPayment::Free ? "hint_bought" : "hint_video";
  }
}

void PopupGameEnd::OnHintBtnClick() {
  GameManager* gm = GameManager::instance.Get();
  if (destroyed || !hintOffered_ || !gm) return;
  // The payment is worked out again at the click, so it follows the coins held now and not those
  // held when the price was drawn.
  const std::int64_t coin = GameData::Instance ? GameData::Instance->coin : 0;
  switch (HowToPayHint(RecordOf(gm->Level()).hintsBought, coin)) {
    case HintPayment::Free:
      TakeHint(false);
      return;
    case HintPayment::Coins:
      // If the coins cannot be spent, no hint is given and the popup stays open.
      if (GameData::Instance && GameData::Instance->CheckAndSpendCoin(kHintPrice)) TakeHint(true);
      return;
    case HintPayment::Video:
      break;
  }
  AdmobManager* ads = AdmobManager::Instance.Get();
  if (!ads) return;
  // As Skip's: the reward may come after the player has left this popup, and then buys nothing.
  host::Ref<PopupGameEnd> self(this);
  ads->ProcessShowRewardBasedVideo([self] {
    // TakeHint does not look at destroyed itself, so the callback has to.
    if (PopupGameEnd* p = self.Get(); p && !p->destroyed) p->TakeHint(true);
  });
}

void PopupGameEnd::TakeHint(bool buying) {
  GameManager* gm = GameManager::instance.Get();
  if (!gm) return;
  const int level = gm->Level();
  if (buying && Campaign::Instance) {
    Campaign::Instance->BuyHint(level);
    Campaign::Save();  // paid for: kept at once, as the coins are
  }
  // Requested before ReloadLevel, so that the request is already in place when the level loads.
  RequestHint(level);
  Dismiss();
  // Placing is the player's own: the level comes back empty, the outlines show what to buy.
  if (LevelManager* levels = LevelManager::instance.Get()) levels->ReloadLevel();
}

}  // namespace game
