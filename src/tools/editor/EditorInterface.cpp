#include "tools/editor/EditorInterface.h"

#include "platform/widgets/ComponentTypes.h"
#include "platform/widgets/InterfaceTemplate.h"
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

void RegisterEditorInterface(host::Runtime& runtime) {
  RegisterEditorTypes();
  widgets::RegisterTemplateFiles(runtime, kEditorTemplateRoot);
}

}  // namespace game::editor
