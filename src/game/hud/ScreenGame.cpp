/*
 * Keeps the battle screen in step with the battle controller. OnCreated binds the buttons'
 * messages; OnFirstFrame subscribes to the controller's events, then catches up with a level that
 * is already there. A level load rebuilds the icons and the placement controls, while spawn,
 * despawn and damage events take bars and texts from pools and hide them again. Clicks change the
 * battle through GameManager and the display follows its events. The managers are looked up afresh
 * on each call and may be absent, because the screen outlives levels.
 */
#include "game/hud/ScreenGame.h"

#include <fmt/core.h>

#include "game/battle/BattleSpeed.h"
#include "game/battle/GameManager.h"
#include "game/config/ConfigsManager.h"
#include "game/config/GameData.h"
#include "game/config/UnitsMet.h"
#include "game/hud/PopupUnitInfo.h"
#include "game/hud/PopupUnitInfoArgs.h"
#include "game/hud/UIDamageText.h"
#include "game/hud/UIFollowTarget.h"
#include "game/hud/UIHealthBar.h"
#include "game/hud/UIUnitIcon.h"
#include "game/hud/UnitIntro.h"
#include "game/levels/LevelManager.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PopupNames.h"
#include "game/units/Unit.h"
#include "platform/host/Tween.h"
#include "platform/widgets/Localization.h"

namespace game {

// Each name must match the message its sender uses, or the click or finished tween never reaches
// the handler.
void ScreenGame::OnCreated() {
  OnMessage("OnUnitIconClick", [this] { OnUnitIconClick(); });
  OnMessage("OnStartBtnClick", [this] { OnStartBtnClick(); });
  OnMessage("OnDelBtnClick", [this] { OnDelBtnClick(); });
  OnMessage("OnClearBtnClick", [this] { OnClearBtnClick(); });
  OnMessage("OnPauseBtnClick", [this] { OnPauseBtnClick(); });
  OnMessage("OnDamageFinishTween", [this] { OnDamageFinishTween(); });
  OnMessage("OnSpeedBtnClick", [this] { OnSpeedBtnClick(); });
  OnMessage("OnSettingsBtnClick", [this] { OnSettingsBtnClick(); });
}

void ScreenGame::OnFirstFrame() {
  ScreenBase::OnFirstFrame();
  // Scoped: the screen lives as long as the interface root, but a test or a second root may end
  // it first, and then nothing may call into it.
  spawned_ =
      host::Subscription<Unit*>(GameManager::OnUnitSpawned, [this](Unit* u) { OnCharacterSpawned(u); });
  despawned_ =
      host::Subscription<Unit*>(GameManager::OnUnitDespawned, [this](Unit* u) { OnCharacterDespawned(u); });
  tookDamage_ = host::Subscription<Unit*, int>(GameManager::OnUnitTakeDamage,
                                               [this](Unit* u, int d) { OnCharacterTakeDamage(u, d); });
  moneyChanged_ = host::Subscription<>(GameManager::OnMoneyChanged, [this] { UpdateMoney(); });
  levelLoaded_ = host::Subscription<>(GameManager::OnLevelLoaded, [this] { OnLevelLoaded(); });
  unitSelected_ = host::Subscription<>(GameManager::OnUnitSelected, [this] { OnUnitSelected(); });
  enemyTapped_ = host::Subscription<Unit*>(GameManager::OnEnemyTapped, [this](Unit* u) { OnEnemyTapped(u); });
  // However the battle is started (Start, the tutorial's click, a tool), placement is over.
  gameStarted_ = host::Subscription<>(GameManager::OnGameStarted, [this] { ShowPlacement(false); });
  speedChosen_ = host::Subscription<float>(BattleSpeed::OnChosen, [this](float f) { ShowSpeed(f); });
  // The label starts from the saved factor; after that OnChosen keeps it up to date.
  ShowSpeed(BattleSpeed::Saved(GetRuntime().Prefs()));
  ListenToField();
  if (GameManager* gm = GameManager::instance.Get()) {
    // The level may have been announced before the subscriptions above existed, so its handler is
    // run by hand.
    OnLevelLoaded();
    // Must come after OnLevelLoaded, which has just shown the placement controls: a battle already
    // running needs them hidden again.
    if (gm->Started()) ShowPlacement(false);
    // A controller that made the interface itself announced its level's units before this
    // screen existed: give them their bars now.
    for (Unit* u : gm->UnitsInScene())
      if (!HealthBarOf(*u)) OnCharacterSpawned(u);
  }
  // Gives Delete its first state, hidden when there is no controller or no selected unit.
  OnUnitSelected();
}

// ---- placement -------------------------------------------------------------------------------

void ScreenGame::OnLevelLoaded() {
  // The icons come first because MarkNewTypes goes through them.
  InitUnitIcons();
  // If an icon item is used again for the new level, an old reference to it would make the first
  // tap open its card instead of arming it.
  selectedUnitIcon.Reset();
  ShowPlacement(true);
  MarkNewTypes();
  UpdateMoney();
  // The tools run levels without a level manager; their controller knows its level.
  LevelManager* lm = LevelManager::instance.Get();
  GameManager* gm = GameManager::instance.Get();
  // Levels count from 0 and are shown from 1, so level 0 reads as 1. With neither manager the
  // level is -1 and the label keeps its text.
  const int level = lm ? lm->level : gm ? gm->Level() : -1;
  if (widgets::Label* label = levelLbl.Get(Object()); label && lm && lm->PlayingDaily()) {
    label->SetText(widgets::Localization::Current().Get("daily_lbl", true));
  } else if (label && level >= 0) {
    // The format comes from a translation and cannot be checked at compile time; fmt::runtime
    // moves the check to the call, where a bad format throws.
    std::string format = widgets::Localization::Current().Get("level_lbl", true);
    try {
      label->SetText(fmt::format(fmt::runtime(format), level + 1));
    } catch (const std::exception&) {
      label->SetText(format);  // a translation with a broken format still shows something
    }
  }
}

// Clear is not tied to `shown`: UpdateClear works it out from the controller's state and units.
void ScreenGame::ShowPlacement(bool shown) {
  if (host::SceneObject* group = spawnUnitGrp.Get(Object())) group->SetActive(shown);
  // A sandbox has no budget to show.
  GameManager* gm = GameManager::instance.Get();
  if (widgets::Label* money = moneyLbl.Get(Object()))
    money->Object().SetActive(shown && !(gm && gm->freePlacement));
  // Start has done its work once the battle runs; a second press would mean nothing.
  if (widgets::Button* start = startBtn.Get(Object())) start->Object().SetActive(shown);
  // Showing placement does not bring the introduction back; that is left to MarkNewTypes, which
  // knows whether there is anything to introduce.
  if (UnitIntro* intro = unitIntro.Get(Object()); intro && !shown) intro->Hide();
  if (widgets::FocusField* field = fieldFocus.Get(Object())) field->Object().SetActive(shown);
  UpdateClear();
}

// Clear shows while there is an army to take back, before the battle.
void ScreenGame::UpdateClear() {
  widgets::Button* clear = clearBtn.Get(Object());
  if (!clear) return;
  GameManager* gm = GameManager::instance.Get();
  bool any = false;
  // The list can hold references whose unit is gone, so its size proves nothing: one live
  // reference is needed for Clear to show.
  if (gm && !gm->Started())
    for (const host::Ref<Unit>& u : gm->units) any = any || u;
  clear->Object().SetActive(any);
}

void ScreenGame::InitUnitIcons() {
  GameManager* gm = GameManager::instance.Get();
  GUIManager* ui = GUIManager::instance.Get();
  widgets::Grid* grid = unitIconsContainer.Get(Object());
  if (!gm || !ui || !grid) return;
  const int count = static_cast<int>(gm->unitNames.size());
  // An icon's index is its type's position in unitNames, and the same number goes to
  // SetSpawningUnit when the icon is tapped. Three types give icons 0, 1 and 2.
  for (int i = 0; i < count; ++i) {
    UIUnitIcon* icon = ui->CreateGridViewItem<UIUnitIcon>(i, *grid);
    if (!icon) continue;
    icon->SetUnit(i, gm->unitNames[static_cast<size_t>(i)]);
    icon->SetSelected(false);
    icon->Object().SetName(fmt::format("{0}", i));
  }
  ui->ClearGridHidenChild(*grid, count);
}

void ScreenGame::MarkNewTypes() {
  GameManager* gm = GameManager::instance.Get();
  UnitIntro* intro = unitIntro.Get(Object());
  if (!gm || gm->freePlacement) {  // a sandbox offers every type and teaches none
    if (intro) intro->Hide();
    return;
  }
  // Meet remembers the types it reports, so asking twice for one controller could lose the marks.
  // The first answer stays in newTypes_ and a second pass only marks the rebuilt icons from it.
  const bool sameLevel = markedFor_.Get() == gm;
  if (!sameLevel) {
    markedFor_ = host::Ref<GameManager>(gm);
    newTypes_ = UnitsMet::Meet(GetRuntime().Prefs(), gm->unitNames);
  }
  widgets::Grid* grid = unitIconsContainer.Get(Object());
  if (grid)
    for (UIUnitIcon* icon : grid->Object().GetComponentsInChildren<UIUnitIcon>(false))
      icon->SetNew(std::find(newTypes_.begin(), newTypes_.end(), icon->unitName) != newTypes_.end());
  if (!intro || sameLevel) return;
  // The tutorial's captions introduce the types of the battles it guides.
  const bool inTutorial =
      ConfigsManager::tutorial && GameData::Instance &&
      GameData::Instance->tutorial < static_cast<int>(ConfigsManager::tutorial->steps.size());
  // In the tutorial only the introduction is emptied; the icons keep their marks.
  intro->Show(inTutorial ? std::vector<std::string>{} : newTypes_);
}

void ScreenGame::OnEnemyTapped(Unit* unit) {
  GUIManager* ui = GUIManager::instance.Get();
  // A tap that arrives while a popup is open is dropped, so cards do not pile up.
  if (!unit || !ui || ui->activedPopupCount > 0) return;
  ui->CreatePopup<PopupUnitInfo>(UnitInfoArgs(unit->unitName, true));
}

void ScreenGame::UpdateMoney() {
  GameManager* gm = GameManager::instance.Get();
  if (!gm) return;
  if (widgets::Label* money = moneyLbl.Get(Object())) money->SetText(fmt::format("{0}", gm->money));
  // Start opens once the money left buys no unit: with 30 left and the cheapest type at 50 it is
  // enabled, with 80 left it is not. A sandbox has no budget to spend, so there it is enabled
  // throughout.
  if (widgets::Button* start = startBtn.Get(Object()))
    start->SetIsEnabled(gm->freePlacement || !gm->CheckEnoughMoneyForAnyUnit());
  UpdateClear();
}

void ScreenGame::OnUnitSelected() {
  widgets::Button* del = delBtn.Get(Object());
  if (!del) return;
  GameManager* gm = GameManager::instance.Get();
  del->Object().SetActive(gm && gm->selectedUnit);
}

void ScreenGame::OnUnitIconClick() {
  // The message carries no sender, so the icon is found from the button being clicked, on its
  // object or one above it.
  widgets::Button* clicked = widgets::Button::current;
  if (!clicked) return;
  if (UIUnitIcon* icon = clicked->Object().GetComponentInParent<UIUnitIcon>()) SetSelectUnitIcon(*icon);
}

// The first tap on an icon arms its type and lowers the icon armed before; a tap on the armed icon
// opens its card and leaves it armed.
void ScreenGame::SetSelectUnitIcon(UIUnitIcon& icon) {
  // The player has found the icons: the introduction has done its work.
  if (UnitIntro* intro = unitIntro.Get(Object())) intro->Hide();
  UIUnitIcon* selected = selectedUnitIcon.Get();
  if (selected == &icon) {
    if (GUIManager* ui = GUIManager::instance.Get())
      ui->CreatePopup<PopupUnitInfo>(UnitInfoArgs(icon.unitName));
    return;
  }
  if (selected) {
    host::Vec3 p = selected->Object().LocalPosition();
    // Only the height is animated, with 0 as the resting height; x and z are read back from the
    // icon so that it keeps its place in the grid.
    host::TweenPosition::Begin(selected->Object(), 0.1f, {p.x, 0, p.z});
    selected->SetSelected(false);
  }
  selectedUnitIcon = host::Ref<UIUnitIcon>(&icon);
  host::Vec3 p = icon.Object().LocalPosition();
  host::TweenPosition::Begin(icon.Object(), 0.1f, {p.x, ICON_RAISE, p.z});
  icon.SetSelected(true);
  if (GameManager* gm = GameManager::instance.Get()) gm->SetSpawningUnit(icon.index);
}

void ScreenGame::OnStartBtnClick() {
  if (GameManager* gm = GameManager::instance.Get()) gm->StartGame();
  ShowPlacement(false);
}

void ScreenGame::OnSpeedBtnClick() {
  // The step is taken from the saved factor, not from the label, which follows through OnChosen.
  BattleSpeed::Choose(GetRuntime(), BattleSpeed::Next(BattleSpeed::Saved(GetRuntime().Prefs())));
}

void ScreenGame::OnSettingsBtnClick() {
  if (GUIManager* ui = GUIManager::instance.Get()) ui->CreatePopupOfClass(POPUP_SETTINGS);
}

void ScreenGame::ShowSpeed(float factor) {
  // The factor prints without needless decimals, so 2.0f reads as 2 before the multiplication
  // sign.
  if (widgets::Label* label = speedLbl.Get(Object())) label->SetText(fmt::format("{}\u00d7", factor));
}

// Neither this nor Clear touches the display: the money, the buttons and the bars follow the
// controller's events.
void ScreenGame::OnDelBtnClick() {
  if (GameManager* gm = GameManager::instance.Get()) gm->RecallUnit();
}

void ScreenGame::OnClearBtnClick() {
  if (GameManager* gm = GameManager::instance.Get()) gm->RecallAllUnits();
}

void ScreenGame::OnPauseBtnClick() {
  GUIManager* ui = GUIManager::instance.Get();
  // One menu at a time; the button is under every popup's backdrop anyway.
  if (ui && ui->activedPopupCount == 0) OnBackBtnClick();
}

void ScreenGame::OnBackBtnClick() {
  // Between levels (a load under way) there is no battle to pause.
  if (!GameManager::instance) return;
  if (GUIManager* ui = GUIManager::instance.Get()) ui->CreatePopupOfClass(POPUP_PAUSE);
}

// ---- health bars -----------------------------------------------------------------------------

UIHealthBar* ScreenGame::HealthBarOf(const Unit& unit) const {
  auto it = uiHealthBars.find(&unit);
  // An entry alone is not enough: it must have been made for this very unit, and its bar must
  // still exist, be active and follow the unit, since a pooled bar can pass to another.
  if (it == uiHealthBars.end() || it->second.unit.Get() != &unit) return nullptr;
  UIHealthBar* bar = it->second.bar.Get();
  return bar && bar->Object().ActiveSelf() && bar->Character() == &unit ? bar : nullptr;
}

// Without an interface manager, a pool or a bar to take, no entry is made and HealthBarOf gives
// nullptr for the unit.
void ScreenGame::OnCharacterSpawned(Unit* unit) {
  if (!unit) return;
  // Entries of units gone with an old scene are never looked up again; drop them, since a new
  // unit may be given a freed unit's address.
  std::erase_if(uiHealthBars, [](const auto& entry) { return !entry.second.unit; });
  if (UIHealthBar* bar = InitHealthBar(*unit))
    uiHealthBars[unit] = BarEntry{host::Ref<Unit>(unit), host::Ref<UIHealthBar>(bar)};
  UpdateClear();  // a placement is announced once the unit is in the controller's list
}

UIHealthBar* ScreenGame::InitHealthBar(Unit& unit) {
  GUIManager* ui = GUIManager::instance.Get();
  host::SceneObject* pool = hudContainer.Get(Object());
  if (!ui || !pool) return nullptr;
  UIHealthBar* bar = ui->GetObjectFromPool<UIHealthBar>(*pool);
  if (!bar) return nullptr;
  // Switched on at each use, since a pooled bar may come back with this part off.
  if (widgets::ProgressBar* progress = bar->progressBar.Get(bar->Object()))
    progress->Object().SetActive(true);
  bar->SetCharacter(&unit);
  return bar;
}

void ScreenGame::OnCharacterDespawned(Unit* unit) {
  // Comes before the lookup because a unit without an entry returns early, and Clear must follow
  // its going too.
  UpdateClear();
  auto it = uiHealthBars.find(unit);
  if (it == uiHealthBars.end()) return;
  // The bar is hidden only while it still follows this unit; one that has passed to another must
  // stay in view. The entry is erased either way.
  if (it->second.unit.Get() == unit)
    if (UIHealthBar* bar = it->second.bar.Get())
      if (bar->Character() == unit) bar->Object().SetActive(false);
  uiHealthBars.erase(it);
}

void ScreenGame::OnCharacterTakeDamage(Unit* unit, int damage) {
  if (unit) InitDamageText(damage, *unit);
}

// ---- floating texts --------------------------------------------------------------------------

UIFollowTarget* ScreenGame::InitFloatingText(const widgets::Link<host::SceneObject>& poolLink,
                                             const std::string& text) {
  GUIManager* ui = GUIManager::instance.Get();
  host::SceneObject* pool = poolLink.Get(Object());
  if (!ui || !pool) return nullptr;
  UIFollowTarget* item = ui->GetObjectFromPool<UIFollowTarget>(*pool);
  if (!item) return nullptr;
  widgets::Label* label = item->Object().GetComponentInChildren<widgets::Label>(true);
  // An item without a label is still returned, so the caller can place it.
  if (!label) return item;
  label->SetText(text);
  // A pooled item's tweens stand at their end after the last use; without the reset there would be
  // nothing left to play forward.
  for (host::Tween* tween : label->Object().GetComponentsInChildren<host::Tween>(true)) {
    tween->ResetToBeginning();
    tween->PlayForward();
  }
  return item;
}

void ScreenGame::InitDamageText(int damage, Unit& unit) {
  if (UIFollowTarget* item = InitFloatingText(damageTextContainer, fmt::format("{0}", damage))) {
    // The number gets a fixed point 3 units above where the unit is now and does not follow it: a
    // unit at (2, 0, 5) puts it at (2, 3, 5).
    item->SetTargetPos(unit.Object().Position() + host::Vec3{0, 3, 0});
    // Whose side took the blow, by colour and by mark.
    if (auto* look = item->Object().GetComponent<UIDamageText>()) look->ShowSide(unit.team);
  }
}

void ScreenGame::InitHealText(std::uint32_t hp, Unit& unit) {
  if (UIFollowTarget* item = InitFloatingText(healTextContainer, fmt::format("+{0}", hp)))
    item->SetTargetPos(unit.Object().Position() + host::Vec3{0, 3, 0});
}

void ScreenGame::InitEffectText(Unit& unit, const std::string& text) {
  // Unlike damage and heal numbers, this text is given the unit's object as its target, not a
  // point.
  if (UIFollowTarget* item = InitFloatingText(effectTextContainer, text)) item->SetTarget(&unit.Object());
}

void ScreenGame::OnCharacterHeal(Unit& unit, std::uint32_t hp) {
  InitHealText(hp, unit);
}

void ScreenGame::OnDamageFinishTween() {
  host::Tween* finished = host::Tween::current.Get();
  if (!finished) return;
  // The tweens sit on the label's object, so the pooled item to hide is its parent. This relies on
  // the label being a direct child of the item; any deeper and only the object between would be
  // hidden.
  if (host::SceneObject* item = finished->Object().Parent()) item->SetActive(false);
}

}  // namespace game
