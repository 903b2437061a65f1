// The level editor's interface, registered beside the game's: its screen, the play bar and the
// popups only the editor opens (the close question, the solver's progress).
#pragma once

namespace host {
class Runtime;
}

namespace game::editor {

// Where its interface template files are, below the resources (UI/, Screens/, Popups/ there).
constexpr const char* kEditorTemplateRoot = "Tools/Editor";

// The component types of those templates, process-wide; call before reading them.
void RegisterEditorTypes();

// The types and the template files, after the game's interface is registered.
void RegisterEditorInterface(host::Runtime& runtime);

}  // namespace game::editor
