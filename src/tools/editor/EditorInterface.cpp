/*
 * Registers the editor's component types, then its template files, then checks that the templates
 * built by name exist; one report runs through the last two steps and is returned.
 */
#include "tools/editor/EditorInterface.h"

#include "platform/widgets/ComponentTypes.h"
#include "tools/editor/PopupProgress.h"
#include "tools/editor/PopupQuestion.h"
#include "tools/editor/ScreenEditor.h"

namespace game::editor {

void RegisterEditorTypes() {
  widgets::ComponentTypes::Register<ScreenEditor>("ScreenEditor");
  widgets::ComponentTypes::Register<EditorPlayBar>("EditorPlayBar");
  widgets::ComponentTypes::Register<PopupQuestion>(PopupQuestion::CLASS_NAME);
  widgets::ComponentTypes::Register<PopupProgress>(PopupProgress::CLASS_NAME);
}

widgets::TemplateReport RegisterEditorInterface(host::Runtime& runtime) {
  RegisterEditorTypes();
  widgets::TemplateReport report = widgets::RegisterTemplateFiles(runtime, kEditorTemplateRoot);
  // Lists the templates that code asks for by name, so a missing one shows at registration and not
  // first when a popup is wanted.
  widgets::ReportMissingTemplates(runtime,
                                  {{"UI/EditorRoot", "the level editor's interface root"},
                                   {"Popups/PopupQuestion", "a popup the editor opens"},
                                   {"Popups/PopupProgress", "a popup the editor opens"}},
                                  report);
  return report;
}

}  // namespace game::editor
