/*
 * Ties the battle screen's component classes to the strings under which the widget toolkit's type
 * registry knows them. RegisterInterface runs this after the toolkit, UI and popup types, and
 * before it registers the template files.
 */
#include "game/hud/HudTypes.h"

#include "game/hud/BattleSounds.h"
#include "game/hud/HintOutlines.h"
#include "game/hud/LevelsEntry.h"
#include "game/hud/SaveWarning.h"
#include "game/hud/ScreenGame.h"
#include "game/hud/StartHint.h"
#include "game/hud/UIDamageText.h"
#include "game/hud/UIFollowTarget.h"
#include "game/hud/UIHealthBar.h"
#include "game/hud/UIHealthBarLayout.h"
#include "game/hud/UIUnitIcon.h"
#include "game/hud/UIUnitIconList.h"
#include "game/hud/UnitIntro.h"
#include "platform/widgets/ComponentTypes.h"

namespace game {

// The string is separate from the C++ type, so a class can be renamed in code while templates keep
// using the old string; a component left out here has no entry from this function.
void RegisterHudTypes() {
  widgets::ComponentTypes::Register<ScreenGame>("ScreenGame");
  widgets::ComponentTypes::Register<BattleSounds>("BattleSounds");
  widgets::ComponentTypes::Register<SaveWarning>("SaveWarning");
  widgets::ComponentTypes::Register<StartHint>("StartHint");
  widgets::ComponentTypes::Register<LevelsEntry>("LevelsEntry");
  widgets::ComponentTypes::Register<UIUnitIcon>("UIUnitIcon");
  widgets::ComponentTypes::Register<UIHealthBar>("UIHealthBar");
  widgets::ComponentTypes::Register<UIHealthBarLayout>("UIHealthBarLayout");
  widgets::ComponentTypes::Register<UIFollowTarget>("UIFollowTarget");
  widgets::ComponentTypes::Register<UIDamageText>("UIDamageText");
  widgets::ComponentTypes::Register<UIUnitIconList>("UIUnitIconList");
  widgets::ComponentTypes::Register<UnitIntro>("UnitIntro");
  widgets::ComponentTypes::Register<HintOutlines>("HintOutlines");
}

}  // namespace game
