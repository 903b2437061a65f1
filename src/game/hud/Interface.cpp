#include "game/hud/Interface.h"

#include <fmt/core.h>

#include "game/editor/ScreenEditor.h"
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
struct Needed {
  std::string path;
  const char* what;
};

std::vector<Needed> NeededTemplates() {
  std::vector<Needed> out = {
      {"UI/UIRoot", "the interface root"},
      {"UI/Tutorial", "the tutorial's hand, mask and captions"},
      {"UI/SandboxBar", "the sandbox's bar"},
      {"UI/EditorRoot", "the level editor's interface root"},
  };
  for (const char* popup : {POPUP_GAME_END, POPUP_LOADING, POPUP_UNIT_INFO, POPUP_PROGRESS, POPUP_SANDBOX_END,
                            POPUP_SETTINGS, POPUP_QUESTION})
    out.push_back({std::string("Popups/") + popup, "a popup the game opens"});
  return out;
}

}  // namespace

widgets::TemplateReport RegisterInterface(host::Runtime& runtime) {
  widgets::RegisterToolkitTypes();
  RegisterUiTypes();
  RegisterPopupTypes();
  RegisterHudTypes();
  editor::RegisterEditorTypes();  // the level editor's templates sit beside the game's
  widgets::TemplateReport report = widgets::RegisterTemplateFiles(runtime);
  for (const Needed& n : NeededTemplates()) {
    if (runtime.GetTemplates().Has(n.path) || report.unusable.count(n.path)) continue;
    report.problems.push_back(fmt::format("{}.json: missing: {} is built from it", n.path, n.what));
    report.unusable.insert(n.path);
  }
  return report;
}

}  // namespace game
