// The level editor's interface, registered beside the game's: its screen, the play bar and the
// popups only the editor opens (the close question, the solver's progress).
#pragma once

#include "platform/widgets/InterfaceTemplate.h"

namespace game::editor {

// Where its interface template files are, below the resources (UI/, Screens/, Popups/ there).
constexpr const char* kEditorTemplateRoot = "Tools/Editor";

// The component types of those templates, process-wide; call before reading them.
void RegisterEditorTypes();

// The types and the template files, after the game's interface is registered; the report holds
// the templates that do not build and those built by name that are missing.
widgets::TemplateReport RegisterEditorInterface(host::Runtime& runtime);

}  // namespace game::editor
