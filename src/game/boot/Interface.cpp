#include "game/boot/Interface.h"

#include "game/hud/HudTypes.h"
#include "game/hud/PopupTypes.h"
#include "game/ui/InterfaceTypes.h"
#include "platform/host/Runtime.h"
#include "platform/widgets/ComponentTypes.h"
#include "platform/widgets/InterfaceTemplate.h"

namespace game {

int RegisterInterface(host::Runtime& runtime) {
  widgets::RegisterToolkitTypes();
  RegisterUiTypes();
  RegisterPopupTypes();
  RegisterHudTypes();
  return widgets::RegisterTemplateFiles(runtime);
}

}  // namespace game
