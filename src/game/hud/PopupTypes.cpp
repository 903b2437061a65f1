/*
 * One call enters the popup classes in the component registry under their own CLASS_NAME, then
 * adds the advert types. It has to run before a template naming one of these types is built.
 */
#include "game/hud/PopupTypes.h"

#include "game/hud/PopupGameEnd.h"
#include "game/hud/PopupKeys.h"
#include "game/hud/PopupLevels.h"
#include "game/hud/PopupLoading.h"
#include "game/hud/PopupPause.h"
#include "game/hud/PopupSettings.h"
#include "game/hud/PopupUnitInfo.h"
#include "game/hud/UILevelNode.h"
#include "platform/ads/HouseAdPanel.h"
#include "platform/widgets/ComponentTypes.h"

namespace game {

void RegisterPopupTypes() {
  widgets::ComponentTypes::Register<PopupGameEnd>(PopupGameEnd::CLASS_NAME);
  widgets::ComponentTypes::Register<PopupLoading>(PopupLoading::CLASS_NAME);
  widgets::ComponentTypes::Register<PopupUnitInfo>(PopupUnitInfo::CLASS_NAME);
  widgets::ComponentTypes::Register<PopupSettings>(PopupSettings::CLASS_NAME);
  widgets::ComponentTypes::Register<PopupPause>(PopupPause::CLASS_NAME);
  widgets::ComponentTypes::Register<PopupLevels>(PopupLevels::CLASS_NAME);
  widgets::ComponentTypes::Register<PopupKeys>(PopupKeys::CLASS_NAME);
  // Not a popup but a node on the level map; its name is a literal here, so it must match the
  // templates' spelling.
  widgets::ComponentTypes::Register<UILevelNode>("UILevelNode");
  ads::RegisterHouseAdTypes();
}

}  // namespace game
