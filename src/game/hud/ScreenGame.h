// The battle screen: during placement the level number, the money left, one icon per unit type
// on sale, Start and Delete; during the whole battle a health bar over every unit and a number
// rising where a unit is hit. The interface root outlives levels, so this one screen serves every
// level and rebuilds its placement part each time the battle controller announces a level.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/battle/GameManager.h"
#include "game/hud/UnitIntro.h"
#include "game/ui/ScreenBase.h"
#include "platform/host/Event.h"
#include "platform/host/Handle.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Focus.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/Link.h"

namespace game {

class Unit;
class UIHealthBar;
class UIUnitIcon;
class UIFollowTarget;

class ScreenGame : public ScreenBase {
 public:
  // How far an armed unit icon rises out of the bar (interface units).
  static constexpr float ICON_RAISE = 50;

  // Pools: each container's first child is the item template it copies.
  widgets::Link<host::SceneObject> hudContainer;
  widgets::Link<host::SceneObject> damageTextContainer;
  widgets::Link<host::SceneObject> getHitTextContainer;
  widgets::Link<host::SceneObject> healTextContainer;
  widgets::Link<host::SceneObject> effectTextContainer;

  widgets::Link<widgets::Grid> unitIconsContainer;
  widgets::Link<widgets::Label> moneyLbl;
  widgets::Link<widgets::Label> levelLbl;
  widgets::Link<widgets::Button> startBtn;
  widgets::Link<widgets::Button> delBtn;
  widgets::Link<widgets::Button> clearBtn;  // recalls the whole army; placement only
  widgets::Link<host::SceneObject> spawnUnitGrp;
  widgets::Link<widgets::Label> speedLbl;  // the battle speed button's "1×", "2×", "4×"
  widgets::Link<UnitIntro> unitIntro;      // introduces the types new to the player
  // The battlefield's stop of the keys' focus: the column cursor (ScreenGameKeys.cpp).
  widgets::Link<widgets::FocusField> fieldFocus;

  void OnUnitIconClick();
  void OnStartBtnClick();
  void OnDelBtnClick();
  void OnClearBtnClick();
  // The pause button, as the back key: the pause menu.
  void OnPauseBtnClick();
  // The back key with no popup open: the pause menu, while a level is loaded.
  void OnBackBtnClick() override;
  void OnDamageFinishTween();
  // Steps the battle speed to the next factor (1×, 2×, 4×, round again), saved as the keys do.
  void OnSpeedBtnClick();
  // The gear: opens the settings popup.
  void OnSettingsBtnClick();

  void InitUnitIcons();
  void SetSelectUnitIcon(UIUnitIcon& icon);
  UIHealthBar* InitHealthBar(Unit& unit);
  void InitDamageText(int damage, Unit& unit);
  void InitHealText(std::uint32_t hp, Unit& unit);
  void InitEffectText(Unit& unit, const std::string& text);
  void OnCharacterHeal(Unit& unit, std::uint32_t hp);

  UIUnitIcon* SelectedUnitIcon() const { return selectedUnitIcon.Get(); }
  // The live bar of `unit`; nullptr when it has none.
  UIHealthBar* HealthBarOf(const Unit& unit) const;
  // The controls that take touches (the children with a collider) where they stand once shown,
  // and every unit icon as high as it rises.
  void AddFieldBlocks(std::vector<widgets::WorldRect>& out) const override;

  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<ScreenGame>(*this); }

  template <class V>
  void describe(V& v) {
    ScreenBase::describe(v);
    v("hudContainer", hudContainer);
    v("damageTextContainer", damageTextContainer);
    v("getHitTextContainer", getHitTextContainer);
    v("healTextContainer", healTextContainer);
    v("effectTextContainer", effectTextContainer);
    v("unitIconsContainer", unitIconsContainer);
    v("moneyLbl", moneyLbl);
    v("levelLbl", levelLbl);
    v("startBtn", startBtn);
    v("delBtn", delBtn);
    v("clearBtn", clearBtn);
    v("spawnUnitGrp", spawnUnitGrp);
    v("speedLbl", speedLbl);
    v("unitIntro", unitIntro);
    v("fieldFocus", fieldFocus);
  }

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  // During placement, with no popup open: the number row arms the unit types in the bar's
  // order, S presses Start, Delete (or Backspace) presses Delete, each as a tap would.
  void OnTick() override;

 private:
  void OnCharacterSpawned(Unit* unit);
  void OnCharacterDespawned(Unit* unit);
  void OnCharacterTakeDamage(Unit* unit, int damage);
  void UpdateMoney();
  void UpdateClear();
  void OnLevelLoaded();
  void OnUnitSelected();
  // Marks the icons of the types this level offers the player first, remembers them as met and
  // introduces them (once a level: a screen made by the level's controller hears it twice).
  void MarkNewTypes();
  // A tap on an enemy during placement: its card, marked as the enemy's.
  void OnEnemyTapped(Unit* unit);
  // The placement part (icons, money, Start) shown or hidden.
  void ShowPlacement(bool shown);
  void ShowSpeed(float factor);
  // The keys' column cursor: on when the field takes the focus, moved by the arrows along
  // the screen, used by Enter.
  void ListenToField();
  void FieldFocused(bool focused);
  void MoveFieldCursor(host::Vec2 direction);
  // A free item of `pool` with its text set and its tweens played from the start.
  UIFollowTarget* InitFloatingText(const widgets::Link<host::SceneObject>& pool, const std::string& text);

  struct BarEntry {
    host::Ref<Unit> unit;  // the unit the entry was made for: an address can be reused
    host::Ref<UIHealthBar> bar;
  };
  std::map<const Unit*, BarEntry> uiHealthBars;
  host::Ref<UIUnitIcon> selectedUnitIcon;
  host::Ref<GameManager> markedFor_;  // the controller whose level the marks are for
  std::vector<std::string> newTypes_;

  host::Subscription<Unit*> spawned_, despawned_, enemyTapped_;
  host::Subscription<Unit*, int> tookDamage_;
  host::Subscription<> moneyChanged_, levelLoaded_, unitSelected_, gameStarted_;
  host::Subscription<float> speedChosen_;
  host::Subscription<host::Vec2> fieldMoved_;
  host::Subscription<> fieldUsed_;
  host::Subscription<bool> fieldFocused_;
};

}  // namespace game
