/*
 * Makes GUIManager available to interface templates under the name "GUIManager".
 */
#include "game/ui/InterfaceTypes.h"

#include "game/ui/GUIManager.h"
#include "platform/widgets/ComponentTypes.h"

namespace game {

void RegisterUiTypes() {
  widgets::ComponentTypes::Register<GUIManager>("GUIManager");
}

}  // namespace game
