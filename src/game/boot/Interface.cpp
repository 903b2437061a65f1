#include "game/boot/Interface.h"

#include "game/hud/HudTypes.h"
#include "game/hud/PopupTypes.h"
#include "game/ui/InterfaceTypes.h"
#include "game/ui/PopupNames.h"
#include "platform/host/Runtime.h"
#include "platform/widgets/ComponentTypes.h"

namespace game {
namespace {

// The templates code creates by name, with what each is for. A screen is named by its root's
// manager (`defaultScreen`), which is checked where it is written.
std::vector<widgets::NeededTemplate> NeededTemplates() {
  std::vector<widgets::NeededTemplate> out = {
      {"UI/UIRoot", "the interface root"},
      {"UI/Tutorial", "the tutorial's hand, mask and captions"},
  };
  for (const char* popup : {POPUP_GAME_END, POPUP_LOADING, POPUP_UNIT_INFO, POPUP_SETTINGS, POPUP_PAUSE,
                            POPUP_LEVELS, POPUP_KEYS})
    out.push_back({std::string("Popups/") + popup, "a popup the game opens"});
  return out;
}

}  // namespace

widgets::TemplateReport RegisterInterface(host::Runtime& runtime) {
  widgets::RegisterToolkitTypes();
  RegisterUiTypes();
  RegisterPopupTypes();
  RegisterHudTypes();
  widgets::TemplateReport report = widgets::RegisterTemplateFiles(runtime);
  widgets::ReportMissingTemplates(runtime, NeededTemplates(), report);
  return report;
}

}  // namespace game
